// Running one bound statement: rows changed, one value read, parameters by name.
#include "platform/db/run.h"

#include <gtest/gtest.h>

#include <QDate>

#include "platform/db/dataset.h"
#include "support/tempdb.h"

using testsupport::TempDb;

namespace {

// Checks the helpers that bind named values to one SQL statement and run it: one returns the
// number of changed rows, others read a single value or a column of texts, and one reopens a
// dataset with new values. Each test builds its own database from this script, so the expected
// numbers start from two bills of 10 and 20.
const char* kSchema =
    "create table [结帐单]([帐单号] TEXT COLLATE NOCASE, [收款日期] TEXT COLLATE NOCASE,"
    " [实收金额] REAL);"
    "insert into [结帐单] values('ZD1', '2024-03-01', 10), ('ZD2', '2024-03-02', 20);";

TEST(Run, ChangesRowsByNamedParametersAndCountsThem) {
    TempDb t(QString::fromUtf8(kSchema));
    // A value with quotes stays data, and values the statement does not name are unused.
    const QString odd = QStringLiteral("ZD1' or '1'='1");
    // Spliced into the statement, this text would make the condition true for both bills. Bound,
    // it is a bill number nobody has, so 0 rows change.
    EXPECT_EQ(
        db::Run(t.conn, QStringLiteral("update [结帐单] set [实收金额]=:je where [帐单号]=:zdh"),
                {{"je", 5.5}, {"zdh", odd}, {"unused", 1}}),
        0);
    EXPECT_EQ(db::Run(t.conn, QStringLiteral("insert into [结帐单] values(:zdh,:skrq,:je)"),
                      {{"zdh", QStringLiteral("ZD3")}, {"skrq", QDate(2024, 3, 3)}, {"je", 30}}),
              1);
    // The date was bound as a QDate and is stored as year-month-day text. The lower-case zd3 finds
    // ZD3 because the column is NOCASE.
    EXPECT_EQ(
        db::ReadValue(t.conn, QStringLiteral("select [收款日期] from [结帐单] where [帐单号]=:zdh"),
                      {{"zdh", QStringLiteral("zd3")}})
            .toString(),
        QStringLiteral("2024-03-03"));
    // The amounts are now 10, 20 and 30, and two of them lie below 25.
    EXPECT_EQ(
        db::Run(t.conn, QStringLiteral("delete from [结帐单] where [实收金额]<:je"), {{"je", 25}}),
        2);
}

TEST(Run, ReadsNullWhenThereIsNoRow) {
    TempDb t(QString::fromUtf8(kSchema));
    const QVariant none =
        db::ReadValue(t.conn, QStringLiteral("select [实收金额] from [结帐单] where [帐单号]=:zdh"),
                      {{"zdh", QStringLiteral("ZD9")}});
    EXPECT_TRUE(db::IsNull(none));
    EXPECT_EQ(
        db::AsFloat(db::ReadValue(t.conn, QStringLiteral("select sum([实收金额]) from [结帐单]"))),
        30.0);
}

TEST(Run, AParameterWithoutValueIsRefusedAndWritesNothing) {
    TempDb t(QString::fromUtf8(kSchema));
    // Unneeded values are ignored, but a needed one that is absent is an error: bjh does not stand
    // in for zdh.
    EXPECT_THROW(db::Run(t.conn, QStringLiteral("delete from [结帐单] where [帐单号]=:zdh"),
                         {{"bjh", QStringLiteral("ZD1")}}),
                 db::Error);
    // A numbered placeholder left without a value is refused as well.
    EXPECT_THROW(db::ReadValue(t.conn, QStringLiteral("select * from [结帐单] where [帐单号]=?1")),
                 db::Error);
    EXPECT_EQ(db::AsInteger(t.conn.Scalar(QStringLiteral("select count(*) from [结帐单]"))), 2);
}

TEST(Run, ReadsAColumnInTableOrder) {
    TempDb t(QString::fromUtf8(kSchema));
    // ZD0 is inserted last but sorts first, so reading through the index would put it at the
    // front.
    t.conn.ExecScript(
        QStringLiteral("create index [ix_帐单号] on [结帐单]([帐单号]);"
                       "insert into [结帐单] values('ZD0', '2024-03-01', 5);"));
    EXPECT_EQ(db::ReadTexts(t.conn, QStringLiteral("select [帐单号] from [结帐单]")),
              (QStringList{QStringLiteral("ZD1"), QStringLiteral("ZD2"), QStringLiteral("ZD0")}));
    // The bound date has to equal the stored text for these two rows to match.
    EXPECT_EQ(db::ReadTexts(t.conn,
                            QStringLiteral("select [帐单号] from [结帐单] where [收款日期]=:skrq"),
                            {{"skrq", QDate(2024, 3, 1)}}),
              (QStringList{QStringLiteral("ZD1"), QStringLiteral("ZD0")}));
    // No rows give an empty list, not an error.
    EXPECT_TRUE(
        db::ReadTexts(t.conn, QStringLiteral("select [帐单号] from [结帐单] where 0")).isEmpty());
}

TEST(Run, ReopenOpensTheDatasetsOwnStatementWithNewValues) {
    TempDb t(QString::fromUtf8(kSchema));
    db::Dataset q(&t.conn, QStringLiteral("select * from [结帐单] where [帐单号]=:zdh"));
    // Reopen hands back the dataset, so a field can be read in the same expression.
    EXPECT_EQ(db::Reopen(q, {{"zdh", QStringLiteral("ZD1")}})
                  .FieldByName(QStringLiteral("实收金额"))
                  .AsFloat(),
              10.0);
    // The dataset is still open from the call before; the caller need not close it.
    EXPECT_EQ(db::Reopen(q, {{"zdh", QStringLiteral("ZD2")}})
                  .FieldByName(QStringLiteral("实收金额"))
                  .AsFloat(),
              20.0);
    EXPECT_TRUE(db::Reopen(q, {{"zdh", QStringLiteral("ZD9")}}).IsEmpty());
}

}  // namespace
