// Stored shapes of bound values, date comparisons as text, and money rounding.
#include <gtest/gtest.h>

#include <QPoint>

#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "support/tempdb.h"

using testsupport::TempDb;

namespace {

// Pushes values through db::Dataset into a TempDb database and lets SQLite itself report what was
// stored, then reads columns back through the typed field accessors. The binding tests come first
// because the later window queries rest on them: dates compare correctly only if columns and
// bounds are bound in the same text shape. Each test that needs tables builds its own database, so
// no rows pass between tests. The money tests use no database and compare money::Round, Format and
// Parse with known results.
struct BindCase {
    const char* name;
    QVariant value;
    const char* type;   // typeof() of the stored value
    const char* quoted; // quote() of the stored value
};

TEST(Values, EachTypeIsStoredInItsCanonicalShape) {
    // The column has no declared type, so SQLite applies no conversion on insert. An INTEGER
    // column would turn '001' into 1 and hide what the binding did.
    TempDb t(QStringLiteral("create table t(v);"));
    const BindCase cases[] = {
        {"text keeps leading zeros", QString("001"), "text", "'001'"},
        {"integer", 42, "integer", "42"},
        {"64-bit integer", qint64(1) << 40, "integer", "1099511627776"},
        {"real", 12.5, "real", "12.5"},
        {"true", true, "integer", "1"},
        {"false", false, "integer", "0"},
        {"date", QDate(2024, 1, 2), "text", "'2024-01-02'"},
        {"date-time drops milliseconds and T",
         QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678)), "text", "'2024-01-02 03:04:05'"},
        {"afternoon is 24-hour", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), "text",
         "'2024-12-31 23:59:59'"},
        {"time", QTime(7, 8, 9), "text", "'07:08:09'"},
        {"null", QVariant(), "null", "NULL"},
        {"invalid date is null", QDate(), "null", "NULL"},
        {"blob", QByteArray("\x01\x02", 2), "blob", "X'0102'"},
    };
    for (const auto& c : cases) {
        db::Dataset ins(&t.conn, QStringLiteral("insert into t(v) values(:v)"));
        ins.SetParam(QStringLiteral("v"), c.value);
        ins.ExecSQL();
        // typeof and quote are evaluated inside SQLite, so the check sees the storage class and
        // not a conversion made while reading. Rows pile up over the loop, hence the lookup by the
        // rowid just inserted.
        db::Dataset q(&t.conn, QStringLiteral("select typeof(v), quote(v) from t where rowid=:id"));
        q.SetParam(QStringLiteral("id"), t.conn.LastInsertRowId());
        q.Open();
        EXPECT_EQ(q.Fields(0).AsString(), QString::fromLatin1(c.type)) << c.name;
        EXPECT_EQ(q.Fields(1).AsString(), QString::fromLatin1(c.quoted)) << c.name;
    }
}

TEST(Values, UnknownTypeIsRefusedNotConverted) {
    // No connection is given: the refusal has to come from SetParam itself, before a statement is
    // run.
    db::Dataset d;
    EXPECT_THROW(d.SetParam(QStringLiteral("p"), QPoint(1, 2)), db::Error);
}

TEST(Values, ReadBackShapes) {
    // The second insert names only column a, so f takes its default of 0 while n and r stay null.
    TempDb t(QStringLiteral("create table t(a TEXT COLLATE NOCASE, n INTEGER, r REAL, f INTEGER NOT NULL DEFAULT 0);"
                            "insert into t values('2024-01-02 03:04:05', 7, 2.5, 1);"
                            "insert into t(a) values(null);"));
    db::Dataset q(&t.conn, QStringLiteral("select * from t order by rowid"));
    q.Open();
    EXPECT_EQ(q.FieldByName("a").AsDateTime(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(q.FieldByName("n").AsInteger(), 7);
    EXPECT_DOUBLE_EQ(q.FieldByName("r").AsFloat(), 2.5);
    EXPECT_TRUE(q.FieldByName("f").AsBoolean());
    q.Next();
    EXPECT_TRUE(q.FieldByName("a").IsNull());
    // QString treats null and empty as equal, so only the IsNull check above tells a null from an
    // empty text.
    EXPECT_EQ(q.FieldByName("a").AsString(), QString());
    EXPECT_FALSE(q.FieldByName("f").AsBoolean()) << "flags default to 0";
}

TEST(Values, DateTimeWindowsCompareAsText) {
    TempDb t(QStringLiteral("create table v(ts TEXT COLLATE NOCASE, d TEXT COLLATE NOCASE);"));
    // The first and fifth times lie one second outside 2 January at either end; the second and
    // fourth are exactly its bounds.
    const QDateTime times[] = {
        QDateTime(QDate(2024, 1, 1), QTime(23, 59, 59)), QDateTime(QDate(2024, 1, 2), QTime(0, 0, 0)),
        QDateTime(QDate(2024, 1, 2), QTime(9, 30, 0)), QDateTime(QDate(2024, 1, 2), QTime(23, 59, 59)),
        QDateTime(QDate(2024, 1, 3), QTime(0, 0, 0)), QDateTime(QDate(2024, 1, 10), QTime(8, 0, 0))};
    for (const auto& ts : times) {
        db::Dataset ins(&t.conn, QStringLiteral("insert into v values(:ts,:d)"));
        ins.SetParam("ts", ts);
        ins.SetParam("d", ts.date());
        ins.ExecSQL();
    }
    db::Dataset q(&t.conn,
                  QStringLiteral("select count(*) from v where ts>=:begintime and ts<=:endtime"));
    q.SetParam("begintime", QDateTime(QDate(2024, 1, 2), QTime(0, 0, 0)));
    q.SetParam("endtime", QDateTime(QDate(2024, 1, 2), QTime(23, 59, 59)));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 3) << "a whole day holds both of its bounds";

    db::Dataset days(&t.conn, QStringLiteral("select count(*) from v where d>=:d1 and d<=:d2"));
    days.SetParam("d1", QDate(2024, 1, 2));
    days.SetParam("d2", QDate(2024, 1, 3));
    days.Open();
    // Three rows fall on 2 January and one on 3 January; the row of 10 January stays out.
    EXPECT_EQ(days.Fields(0).AsInteger(), 4);

    // Ten days later sorts after two days later: the canonical shape has fixed widths.
    db::Dataset last(&t.conn, QStringLiteral("select max(ts) from v"));
    last.Open();
    EXPECT_EQ(last.Fields(0).AsString(), QStringLiteral("2024-01-10 08:00:00"));

    // The trap the canonical shapes guard against: a date bound on a date-time column.
    const QVariant trap = t.conn.Scalar(QStringLiteral("select '2024-01-02' < '2024-01-02 00:00:00'"));
    // A text that is a prefix of another sorts first, so an upper bound of '2024-01-02' would lose
    // even the midnight row of that day.
    EXPECT_EQ(trap.toLongLong(), 1);
}

struct RoundCase {
    double in;
    double out;
    const char* text;
};

TEST(Money, RoundsHalvesToEvenOnTheDecimalValue) {
    // Halves are judged on the decimal as written, not on the binary value: 2.675 is stored
    // slightly below the half yet goes to the even 2.68, while 1.005 goes to 1.00. The -0.001 case
    // also requires that Format prints no minus sign for zero.
    const RoundCase cases[] = {
        {0.01 + 4.14 + 0.85, 5.00, "5.00"},
        {0.125, 0.12, "0.12"},
        {0.135, 0.14, "0.14"},
        {-0.125, -0.12, "-0.12"},
        {0.375, 0.38, "0.38"},
        {12.50 * 0.85, 10.62, "10.62"},
        {33.33 * 1.2, 40.00, "40.00"},
        {2.675, 2.68, "2.68"},
        {1.005, 1.00, "1.00"},
        {0.1 + 0.2, 0.30, "0.30"},
        {-0.001, 0, "0.00"},
        {123456.785, 123456.78, "123456.78"},
        {0, 0, "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(money::Round(c.in), c.out) << c.in;
        EXPECT_EQ(money::Format(c.in), QString::fromLatin1(c.text)) << c.in;
    }
}

TEST(Money, RoundsEveryAmountOfThreeDecimalsHalfToEven) {
    // i/1000 stands for the decimal i/1000 exactly in 15 digits, so its cents are known in
    // whole numbers: a half goes to the even cent. Amounts from a few cents to millions, and
    // the same amounts reached through a product.
    for (const qint64 scale : {qint64(1), qint64(1000), qint64(1000000)}) {
        for (qint64 i = -3000; i <= 3000; ++i) {
            // With the scales of 1000 and a million, an odd i ends in 5 and makes a half, and the
            // i % 7 term varies the cents between odd and even. For i = 3 and scale 1000 this
            // gives 3035: cents 303, rest 5, odd, so 304 and an expected 3.04.
            const qint64 thousandths = i * scale + (i % 7) * 10 + 5 * (i % 2);
            qint64 cents = thousandths / 10;
            const qint64 rest = std::abs(thousandths % 10);
            // Division truncates toward zero and the remainder keeps the sign, so negative amounts
            // step by -1, and an odd negative cent count gives -1, which is why the test is
            // against 0.
            if (rest > 5 || (rest == 5 && cents % 2 != 0)) cents += thousandths < 0 ? -1 : 1;
            const double x = double(thousandths) / 1000;
            ASSERT_EQ(money::Round(x), double(cents) / 100) << thousandths;
            // Multiplying and dividing by 3 may disturb the last bits of x; the result must still
            // be the same cents.
            ASSERT_EQ(money::Round(x * 3 / 3), double(cents) / 100) << thousandths;
        }
    }
    // Prices times quantities, ratios and rates as the commission and the takings make them.
    EXPECT_EQ(money::Round(25 * 1 * 0.9 * 0.05), 1.12);
    EXPECT_EQ(money::Round(88 * 1 * 0.9 * 0.15), 11.88);
    // The product is 9.975 in decimal, a half after the odd cent 7, so it goes up to 9.98.
    EXPECT_EQ(money::Round(35 * 3 * 0.95 * 0.1), 9.98);
    // Doubles near 1e12 are about 0.0001 apart, so .125 is held exactly and this is a true half
    // even at that size.
    EXPECT_EQ(money::Round(1e12 + 0.125), 1e12 + 0.12);
}

TEST(Money, ParseRefusesMalformedText) {
    double v = -1;
    EXPECT_TRUE(money::Parse(QStringLiteral(" 12.5 "), &v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    // Exponents and decimal commas are refused along with text that holds no digits; only blanks
    // around a number are accepted, as above.
    for (const char* bad : {"", " ", ".", "1.2.3", "abc", "1e5", "12,5"})
        EXPECT_FALSE(money::Parse(QString::fromLatin1(bad), &v)) << bad;
}

}  // namespace
