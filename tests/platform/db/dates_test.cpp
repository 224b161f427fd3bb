// Reading stored date and time texts back: the shapes the program writes, the other shapes it
// accepts, texts it refuses, and local times around a clock change.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <ctime>

#include "platform/db/value.h"
#include "support/qt_print.h"

namespace {

struct DateCase {
    const char* text;
    QDateTime expected;  // invalid: the text is refused
};

const QDateTime kRefused;

TEST(StoredDates, ShapesAreReadAndOtherTextsRefused) {
    const QDate day(2024, 5, 17);
    const DateCase cases[] = {
        {"2024-05-17 13:45:10", QDateTime(day, QTime(13, 45, 10))},
        {"2024-05-17 00:00:00", QDateTime(day, QTime(0, 0))},
        {"2024-12-31 23:59:59", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))},
        {"2024-05-17", QDateTime(day, QTime(0, 0))},
        {"13:45:10", QDateTime(QDate(1899, 12, 30), QTime(13, 45, 10))},
        {"2024-02-29 12:00:00", QDateTime(QDate(2024, 2, 29), QTime(12, 0))},
        {"2024-02-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"2000-02-29", QDateTime(QDate(2000, 2, 29), QTime(0, 0))},
        // Shapes the program does not write but accepts.
        {" 2024-05-17 13:45:10 ", QDateTime(day, QTime(13, 45, 10))},
        {"2024-05-17 9:05:00", QDateTime(day, QTime(9, 5))},
        {"2024-05-17 13:45", QDateTime(day, QTime(13, 45))},
        // Days and times that do not exist, other shapes, and blanks.
        {"2023-02-29 12:00:00", kRefused},
        {"2023-02-29", kRefused},
        {"1900-02-29", kRefused},
        {"2024-04-31", kRefused},
        {"2024-13-01 00:00:00", kRefused},
        {"2024-00-10", kRefused},
        {"2024-05-17 24:00:00", kRefused},
        {"2024-05-17 12:60:00", kRefused},
        {"25:00:00", kRefused},
        {"2024-05-17T13:45:10", kRefused},
        {"2024/05/17", kRefused},
        {"2024-05-17 13:45:1x", kRefused},
        {"2024-5-17 13:45:10x", kRefused},
        {"XXXYYYZZZ", kRefused},
        {"12345678", kRefused},
        {"", kRefused},
        {"   ", kRefused},
    };
    for (const DateCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QDateTime got = db::ParseDateTime(text);
        EXPECT_EQ(got.isValid(), c.expected.isValid()) << c.text;
        if (c.expected.isValid()) {
            EXPECT_EQ(got, c.expected) << c.text;
            EXPECT_EQ(got.date(), c.expected.date()) << c.text;
            EXPECT_EQ(got.time(), c.expected.time()) << c.text;
            EXPECT_EQ(got.timeSpec(), Qt::LocalTime) << c.text;
        }
        EXPECT_EQ(db::AsDateTime(QVariant(text)), got) << c.text;
    }
    EXPECT_FALSE(db::AsDateTime(QVariant()).isValid());
    EXPECT_FALSE(db::AsDateTime(QVariant(qint64(20240517))).isValid());
}

// Runs the body with the local zone set to a zone that changes its clocks, then puts the
// process's zone back.
class ClockChangeZone {
public:
    explicit ClockChangeZone(const char* zone) : wasSet_(qEnvironmentVariableIsSet("TZ")) {
        old_ = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
    }
    ~ClockChangeZone() {
        if (wasSet_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool wasSet_;
    QByteArray old_;
};

TEST(StoredDates, LocalTimesAroundAClockChange) {
    if (!QFileInfo::exists(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin")))
        GTEST_SKIP() << "no zone data on this machine";
    ClockChangeZone berlin("Europe/Berlin");
    struct Case {
        const char* text;
        bool valid;
        const char* utc;    // the moment, in UTC
        const char* later;  // for the hour that comes twice: its second passing
    };
    const Case cases[] = {
        // 31 March 2024: the clocks go from 02:00 to 03:00.
        {"2024-03-31 01:59:59", true, "2024-03-31 00:59:59", ""},
        {"2024-03-31 02:30:00", false, "", ""},
        {"2024-03-31 03:00:00", true, "2024-03-31 01:00:00", ""},
        {"2024-03-31", true, "2024-03-30 23:00:00", ""},
        // 27 October 2024: the clocks go from 03:00 back to 02:00. The C library picks one
        // passing of the hour that comes twice; either reads back as the same local time.
        {"2024-10-27 02:30:00", true, "2024-10-27 00:30:00", "2024-10-27 01:30:00"},
        {"2024-10-27 03:00:00", true, "2024-10-27 02:00:00", ""},
        {"2024-02-29 12:00:00", true, "2024-02-29 11:00:00", ""},
    };
    for (const Case& c : cases) {
        const QDateTime got = db::ParseDateTime(QString::fromUtf8(c.text));
        EXPECT_EQ(got.isValid(), c.valid) << c.text;
        if (!c.valid) continue;
        const QString utc = got.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_TRUE(utc == QString::fromUtf8(c.utc) || utc == QString::fromUtf8(c.later))
            << c.text << " read as " << utc.toStdString();
        EXPECT_TRUE(db::DateTimeText(got).startsWith(QString::fromUtf8(c.text)))
            << "written back as it was read: " << c.text;
    }
}

}  // namespace
