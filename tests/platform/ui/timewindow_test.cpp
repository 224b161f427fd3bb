// Date and time fields and the time windows read from them.
#include "platform/ui/timewindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "support/dialogs.h"
#include "support/qt_print.h"

namespace {

// Holds the four fields of a time window, set up as date and time fields in a shown dialog, and a
// fifth plain field that serves as a place for the focus outside them.
class TimeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::MakeDateField(startDate);
        ui::MakeDateField(endDate);
        ui::MakeTimeField(startTime);
        ui::MakeTimeField(endTime);
        // The focus checks need the fields on screen; if showing them fails, the test body does
        // not run.
        ASSERT_TRUE(
            testsupport::ShowFields(&dialog, {startDate, startTime, endDate, endTime, other}));
    }

    QDialog dialog;
    QLineEdit* startDate = new QLineEdit(&dialog);
    QLineEdit* startTime = new QLineEdit(&dialog);
    QLineEdit* endDate = new QLineEdit(&dialog);
    QLineEdit* endTime = new QLineEdit(&dialog);
    QLineEdit* other = new QLineEdit(&dialog);
    // Has to be declared before messages, which refers to its list.
    testsupport::MessageLog log;
    QStringList& messages = log.texts;
};

TEST_F(TimeWindowTest, TheMasksTakeDigitsIntoTheirPlaces) {
    startDate->setFocus();
    // The "a" has no place in a digit position and is dropped, and the typed digits pass over the
    // fixed dashes: 2024, 03 and 10 land in their parts although no dash was typed.
    QTest::keyClicks(startDate, QStringLiteral("2024a0310"));
    EXPECT_EQ(startDate->text(), QStringLiteral("2024-03-10"));
    startTime->setFocus();
    QTest::keyClicks(startTime, QStringLiteral("093000"));
    EXPECT_EQ(startTime->text(), QStringLiteral("09:30:00"));
    EXPECT_EQ(ui::DateOf(startDate->text()), QDate(2024, 3, 10));
    EXPECT_EQ(ui::TimeOf(startTime->text()), QTime(9, 30, 0));
}

// Goes round in a circle: the day is written into the fields, checked as text and read back as two
// date-times, so showing and reading must agree on the bounds.
TEST_F(TimeWindowTest, AWholeDayIsShownAndReadBackFromItsFirstToItsLastSecond) {
    const QDate day(2024, 3, 10);
    ui::ShowWholeDay(day, startDate, startTime, endDate, endTime);
    EXPECT_EQ(startDate->text(), QStringLiteral("2024-03-10"));
    EXPECT_EQ(endDate->text(), QStringLiteral("2024-03-10"));
    EXPECT_EQ(startTime->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(endTime->text(), QStringLiteral("23:59:59"));
    QDateTime from, to;
    // Stops on failure, since from and to would hold nothing worth comparing.
    ASSERT_TRUE(ui::ReadTimeWindow(startDate, startTime, endDate, endTime, &from, &to));
    EXPECT_EQ(from, ui::DayStart(day));
    EXPECT_EQ(to, ui::DayEnd(day));
    // The end is the start of the last second, 23:59:59 with no milliseconds, and not midnight of
    // the next day.
    EXPECT_EQ(to, QDateTime(day, QTime(23, 59, 59)));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TimeWindowTest, ADateWindowRunsOverWholeDaysAndABadDateIsRefused) {
    // An invalid from marks a case that must be refused; message and focus are filled in just for
    // those. The dates go through the same masked fields, so 2024-02-30 fits the mask and fails on
    // the calendar, as February 2024 has 29 days.
    const struct {
        const char* start;
        const char* end;
        QDateTime from;  // invalid: refused
        QDateTime to;
        const char* message;
        QLineEdit* focus;
    } cases[] = {
        {"2024-03-01", "2024-03-10", QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0)),
         QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59)), nullptr, nullptr},
        // Start after end is a window that holds nothing, not a fault.
        {"2010-02-01", "2010-01-01", QDateTime(QDate(2010, 2, 1), QTime(0, 0, 0)),
         QDateTime(QDate(2010, 1, 1), QTime(23, 59, 59)), nullptr, nullptr},
        {"2024-02-30", "2024-03-10", {}, {}, "起始日期不是有效的日期，请重新输入！", startDate},
        {"2024-03-01", "", {}, {}, "终止日期不是有效的日期，请重新输入！", endDate},
    };
    for (const auto& c : cases) {
        // The fields and the log are shared by the cases, so what the previous case left has to
        // go.
        messages.clear();
        // The focus is moved away first; otherwise a refused field could seem to have been given
        // the focus when it merely kept it.
        other->setFocus();
        startDate->setText(QString::fromLatin1(c.start));
        endDate->setText(QString::fromLatin1(c.end));
        QDateTime from, to;
        const bool read = ui::ReadDateWindow(startDate, endDate, &from, &to);
        // A window that runs backwards still reads as true: from is 2010-02-01 00:00:00 and to is
        // 2010-01-01 23:59:59, with no message.
        EXPECT_EQ(read, c.from.isValid()) << c.start;
        if (read) {
            EXPECT_EQ(from, c.from) << c.start;
            EXPECT_EQ(to, c.to) << c.start;
            EXPECT_TRUE(messages.isEmpty());
        } else {
            EXPECT_EQ(messages, QStringList(QString::fromUtf8(c.message))) << c.start;
            // The focus goes to the field at fault, which is the end date when the start date was
            // good.
            EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.start;
        }
    }
}

}  // namespace

// A date or time field whose layout gives it less room than its text needs in the field's own
// font (a larger desktop font, a narrow layout) is widened, so "2025-03-09" never shows as
// "5-03-09".
TEST(DateAndTimeFields, ShowTheirWholeTextWhereTheLayoutIsTooNarrow) {
    struct Case {
        const char* name;
        void (*make)(QLineEdit*);
        QString text;
    };
    const Case cases[] = {{"date", ui::MakeDateField, QStringLiteral("2025-03-09")},
                          {"time", ui::MakeTimeField, QStringLiteral("23:59:59")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        QFont font = dialog.font();
        font.setPointSize(16);
        dialog.setFont(font);
        auto* field = new QLineEdit(&dialog);
        field->setMaximumWidth(40);
        c.make(field);
        ASSERT_TRUE(testsupport::ShowFields(&dialog, {field}));
        field->setText(c.text);
        // The field scrolls its text as it paints, so each cursor place is read after a paint.
        field->setCursorPosition(0);
        field->grab();
        const int start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        field->setCursorPosition(c.text.size());
        field->grab();
        const int end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        EXPECT_GE(end - start, QFontMetrics(field->font()).horizontalAdvance(c.text) - 1);
    }
}
