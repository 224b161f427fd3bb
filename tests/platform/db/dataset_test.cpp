// Dataset: parameters, navigation, client-side filters, write-through, and the grid model.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/db/datasetmodel.h"
#include "platform/db/filter.h"
#include "support/tempdb.h"

using testsupport::TempDb;

namespace {

// Tests a dataset against a small member table built from this script in a fresh temporary
// database. The fixture owns the database and one dataset over the members. The tests move, filter
// and edit through the dataset, then read the table directly on the connection to see what was
// really stored. Names hold a quote, a percent sign, an underscore and a star on purpose, because
// those characters could be taken for syntax or wildcards in a filter. Expected counts follow from
// the six balances 10, 20.5, 0, 7, 3 and 1, so changing a row here changes them.
const char* kSchema =
    "create table [会员信息]([编号] INTEGER PRIMARY KEY AUTOINCREMENT,"
    " [会员编号] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE,"
    " [余额] REAL, [停用] INTEGER NOT NULL DEFAULT 0);"
    "create table [等级]([会员编号] TEXT COLLATE NOCASE, [等级] TEXT COLLATE NOCASE);"
    "insert into [会员信息]([会员编号],[会员姓名],[余额]) values"
    " ('001','O''Brien',10),('002','50%',20.5),('003','a_b',0),('004','x*y',7),"
    " ('005','plain',3),('006','Plain Two',1);";

class DatasetTest : public ::testing::Test {
protected:
    TempDb t{QString::fromUtf8(kSchema)};
    // Declared after t because it takes the address of t.conn: members are built in declaration
    // order and destroyed in reverse. It starts closed, so a test calls Open first.
    db::Dataset members{&t.conn, QStringLiteral("select * from [会员信息] order by [会员编号]")};
    // Walks the visible rows, so an active filter narrows the list. The cursor is left at the end.
    QStringList Names() {
        QStringList out;
        for (members.First(); !members.Eof(); members.Next())
            out << members.FieldByName("会员姓名").AsString();
        return out;
    }
    // Asks the table itself, so neither the dataset's filter nor an unposted edit affects the
    // number.
    qint64 Count(const char* table) {
        return t.conn.Scalar(QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(table)))
            .toLongLong();
    }
};

TEST_F(DatasetTest, NavigationAndLocate) {
    members.Open();
    EXPECT_EQ(members.RecordCount(), 6);
    EXPECT_TRUE(members.Bof());
    EXPECT_FALSE(members.Eof());
    EXPECT_EQ(members.RecNo(), 1);
    members.Prior();
    EXPECT_TRUE(members.Bof());
    EXPECT_EQ(members.RecNo(), 1);
    members.Last();
    EXPECT_EQ(members.RecNo(), 6);
    // Stepping past the last row raises Eof but keeps row 6 current, which is why its fields can
    // still be read.
    members.Next();
    EXPECT_TRUE(members.Eof());
    EXPECT_EQ(members.FieldByName("会员编号").AsString(), QStringLiteral("006"));
    // Row 5 is found from row 6, so the search is not limited to the rows after the cursor. It
    // takes the whole value: "Plain Two" in row 6 does not match.
    EXPECT_TRUE(members.Locate(QStringLiteral("会员姓名"), QStringLiteral("PLAIN")))
        << "text is found without regard to case";
    EXPECT_EQ(members.RecNo(), 5);
    // Codes are compared as text, so "5" does not find "005".
    EXPECT_FALSE(members.Locate(QStringLiteral("会员编号"), QStringLiteral("5")));
    EXPECT_EQ(members.RecNo(), 5) << "a failed locate stays put";
    // With the third argument true, a leading part is enough. All six codes begin with "00", and
    // the first row wins even though the cursor was on row 5.
    EXPECT_TRUE(members.Locate(QStringLiteral("会员编号"), QStringLiteral("00"), true));
    EXPECT_EQ(members.RecNo(), 1);
    EXPECT_EQ(members.Fields(1).Name(), QStringLiteral("会员编号"));
    EXPECT_THROW(members.FieldByName(QStringLiteral("没有")), db::Error);
}

TEST_F(DatasetTest, EmptyResultAndClosedDataset) {
    db::Dataset q(&t.conn, QStringLiteral("select * from [会员信息] where [会员编号]=:hybh"));
    EXPECT_THROW(q.Open(), db::Error) << "an unset parameter is an error";
    // The name is given with its colon here and without it in other tests; both forms reach the
    // same parameter.
    q.SetParam(QStringLiteral(":hybh"), QStringLiteral("XXXYYYZZZ"));
    q.Open();
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecordCount(), 0);
    // An open dataset without rows still knows its columns and reads them as null. Once closed,
    // the same call throws.
    EXPECT_TRUE(q.FieldByName("余额").IsNull());
    q.Close();
    EXPECT_THROW(q.FieldByName("余额"), db::Error);
    // Changing the statement keeps parameters the new one still names.
    q.SetSQL(QStringLiteral("select count(*) from [会员信息] where [会员编号]<>:hybh"));
    q.Open();
    // No member has the code XXXYYYZZZ, so all six differ from it. Had the value been lost with
    // the old statement, Open would have thrown.
    EXPECT_EQ(q.Fields(0).AsInteger(), 6);
}

TEST_F(DatasetTest, SameParameterTwiceAndExecSqlCounts) {
    // One SetParam serves both places that name :je. Balances 10, 20.5 and 7 reach 5, which gives
    // three changed rows.
    db::Dataset upd(&t.conn, QStringLiteral("update [会员信息] set [余额]=[余额]+:je where [余额]>=:je"));
    upd.SetParam("je", 5.0);
    EXPECT_EQ(upd.ExecSQL(), 3);
    EXPECT_EQ(upd.RowsAffected(), 3);
}

TEST_F(DatasetTest, TypedFilterTextIsAlwaysData) {
    // The star is the wildcard of the filter language, as in like 'O*', while the percent sign and
    // underscore are those of SQL. Typed by a user, each has to match only itself. An empty text
    // restricts nothing.
    struct Case {
        QString typed;
        QStringList expect;
    } cases[] = {
        {QStringLiteral("'"), {QStringLiteral("O'Brien")}},
        {QStringLiteral("%"), {QStringLiteral("50%")}},
        {QStringLiteral("_"), {QStringLiteral("a_b")}},
        {QStringLiteral("*"), {QStringLiteral("x*y")}},
        {QStringLiteral("plain"), {QStringLiteral("plain"), QStringLiteral("Plain Two")}},
        {QStringLiteral("' or 1=1 or '"), {}},
        {QStringLiteral("') or ([会员编号] like '*"), {}},
        {QStringLiteral(""), {QStringLiteral("O'Brien"), QStringLiteral("50%"), QStringLiteral("a_b"),
                              QStringLiteral("x*y"), QStringLiteral("plain"), QStringLiteral("Plain Two")}},
    };
    members.Open();
    members.SetFiltered(true);
    for (const auto& c : cases) {
        members.SetFilter(db::FilterContains(QStringLiteral("会员姓名"), c.typed));
        EXPECT_EQ(Names(), c.expect) << c.typed.toStdString();
    }
    // The quote inside the value must neither end the literal nor cause a parse error; the filter
    // just matches no row.
    members.SetFilter(db::FilterEquals(QStringLiteral("会员编号"), QStringLiteral("00'1")));
    EXPECT_EQ(members.RecordCount(), 0);
    EXPECT_EQ(Count("会员信息"), 6) << "filtering never touches the table";
    members.SetFiltered(false);
    EXPECT_EQ(members.RecordCount(), 6);
}

TEST_F(DatasetTest, FilterExpressions) {
    members.Open();
    members.SetFiltered(true);
    // For the third case, balances 0 and 1 belong to 003 and 006, and excluding 003 leaves one
    // row. The last case shows that false equals the stored default 0.
    struct Case {
        const char* filter;
        int count;
    } cases[] = {
        {"[余额]>=7", 3},
        {"[余额]>5 and [会员姓名] like 'O*'", 1},
        {"([余额]=0 or [余额]=1) and not [会员编号]='003'", 1},
        {"[会员编号]<>'001'", 5},
        {"[余额] is not null", 6},
        {"[停用]=false", 6},
    };
    for (const auto& c : cases) {
        members.SetFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(members.RecordCount(), c.count) << c.filter;
    }
    // A missing operand, a like without text, an open string and an open bracket are refused by
    // SetFilter itself, not later while rows are read.
    for (const char* bad : {"[余额]>", "[余额] like 3", "[会员编号]='unterminated", "([余额]=1"})
        EXPECT_THROW(members.SetFilter(QString::fromUtf8(bad)), db::Error) << bad;
    // Well formed, but the column is not in the result.
    EXPECT_THROW(members.SetFilter(QStringLiteral("[没有]=1")), db::Error);
}

TEST_F(DatasetTest, EditInsertAppendDeleteWriteThrough) {
    members.Open();
    ASSERT_TRUE(members.CanModify());
    members.Locate(QStringLiteral("会员编号"), QStringLiteral("002"));
    members.Edit();
    members.FieldByName("余额").SetValue(99.5);
    EXPECT_DOUBLE_EQ(members.FieldByName("余额").AsFloat(), 99.5) << "the edit buffer is read";
    members.Post();
    EXPECT_DOUBLE_EQ(t.conn.Scalar("select [余额] from [会员信息] where [会员编号]='002'").toDouble(), 99.5);

    members.Append();
    members.FieldByName("会员编号").SetValue(QStringLiteral("007"));
    members.Post();
    EXPECT_EQ(members.FieldByName("会员编号").AsString(), QStringLiteral("007"));
    // The script used keys 1 to 6, so the database assigns 7. It was never set here, so Post must
    // have fetched it.
    EXPECT_EQ(members.FieldByName("编号").AsInteger(), 7) << "the new key is read back";
    EXPECT_EQ(members.FieldByName("停用").AsInteger(), 0) << "defaults are read back";
    EXPECT_EQ(Count("会员信息"), 7);

    members.First();
    members.Insert();
    members.FieldByName("会员姓名").SetValue(QStringLiteral("Cancelled"));
    // Cancel drops the inserted row before anything reaches the table, so the count stays at 7.
    members.Cancel();
    EXPECT_EQ(Count("会员信息"), 7);

    members.Locate(QStringLiteral("会员编号"), QStringLiteral("001"));
    members.Delete();
    EXPECT_EQ(Count("会员信息"), 6);
    EXPECT_EQ(members.RecordCount(), 6);
    // After a delete, the row that followed becomes current.
    EXPECT_EQ(members.FieldByName("会员编号").AsString(), QStringLiteral("002"));

    // Moving on while editing posts the change, as the grid does.
    members.Edit();
    members.FieldByName("会员姓名").SetValue(QStringLiteral("moved"));
    members.Next();
    EXPECT_EQ(t.conn.Scalar("select [会员姓名] from [会员信息] where [会员编号]='002'").toString(),
              QStringLiteral("moved"));
}

TEST_F(DatasetTest, OnlySingleTableSelectsAreWritable) {
    db::Dataset join(&t.conn, QStringLiteral("select [会员信息].[会员编号],[等级] from [会员信息],[等级]"
                                             " where [会员信息].[会员编号]=[等级].[会员编号]"));
    join.Open();
    EXPECT_FALSE(join.CanModify());
    EXPECT_THROW(join.Edit(), db::Error);

    db::Dataset computed(&t.conn, QStringLiteral("select [会员编号],([余额]*2) as [双倍] from [会员信息]"));
    computed.Open();
    ASSERT_TRUE(computed.CanModify());
    computed.Edit();
    // The buffer accepts the value; the refusal comes only at Post.
    computed.FieldByName("双倍").SetValue(1.0);
    EXPECT_THROW(computed.Post(), db::Error) << "a computed column has no table column";
    // The failed Post is followed by Cancel so that the next edit starts without the refused
    // value.
    computed.Cancel();
    computed.Edit();
    computed.FieldByName("会员编号").SetValue(QStringLiteral("101"));
    computed.Post();
    // Only the code was changed, yet the doubled balance is there again: 10 * 2 = 20.
    EXPECT_DOUBLE_EQ(computed.FieldByName("双倍").AsFloat(), 20.0) << "the row is read back whole";
}

// A query opened again and again keeps its prepared statement: each open still binds the
// current parameters, reads the rows as they are now and leaves no read lock behind.
TEST_F(DatasetTest, ReopeningAQueryReadsTheCurrentRowsWithTheCurrentParameters) {
    db::Dataset byNumber(&t.conn,
                         QStringLiteral("select * from [会员信息] where [会员编号]=:hybh"));
    db::Connection other;
    other.Open(t.Path(), TempDb::Key());
    // 999 has no row, and 004 comes twice to show that an empty result in between does no harm.
    for (const char* number : {"001", "004", "999", "004"}) {
        SCOPED_TRACE(number);
        byNumber.Close();
        byNumber.SetParam(QStringLiteral("hybh"), QString::fromUtf8(number));
        byNumber.Open();
        EXPECT_EQ(byNumber.RecordCount(), QLatin1String(number) == "999" ? 0 : 1);
        if (!byNumber.IsEmpty()) {
            EXPECT_EQ(byNumber.FieldByName("会员编号").AsString(), QString::fromUtf8(number));
        }
        // Another connection can write while the dataset is open.
        EXPECT_EQ(other.Exec(QStringLiteral(
                      "update [会员信息] set [余额]=[余额]+1 where [会员编号]='004'")),
                  1);
    }
    byNumber.Close();
    byNumber.Open();
    // The fourth open still read 10, because its pass adds 1 only afterwards. Four passes make 7 +
    // 4 = 11, and only a new open shows it.
    EXPECT_DOUBLE_EQ(byNumber.FieldByName("余额").AsFloat(), 11) << "the rows as they are now";
    byNumber.Edit();
    byNumber.FieldByName("余额").SetValue(1.0);
    byNumber.Post();
    EXPECT_DOUBLE_EQ(
        t.conn.Scalar(QStringLiteral("select [余额] from [会员信息] where [会员编号]='004'"))
            .toDouble(),
        1);

    // A failed open (a parameter without a value) leaves it closed and the next open works.
    byNumber.Close();
    byNumber.ClearParams();
    EXPECT_THROW(byNumber.Open(), db::Error);
    EXPECT_FALSE(byNumber.Active());
    byNumber.SetParam(QStringLiteral("hybh"), QStringLiteral("002"));
    byNumber.Open();
    EXPECT_EQ(byNumber.FieldByName("会员姓名").AsString(), QStringLiteral("50%"));

    // A new statement, and the connection opened anew, are prepared again.
    byNumber.SetSQL(QStringLiteral("select [会员姓名] from [会员信息] where [会员编号]=:hybh"));
    byNumber.Open();
    // One column instead of five: the field list comes from the new statement.
    EXPECT_EQ(byNumber.FieldCount(), 1);
    byNumber.Close();
    // The dataset keeps pointing to the same connection object, so it can be opened again once the
    // connection is. Its parameter 002 survives too.
    t.conn.Close();
    t.conn.Open(t.Path(), TempDb::Key());
    byNumber.Open();
    EXPECT_EQ(byNumber.Fields(0).AsString(), QStringLiteral("50%"));
}

TEST_F(DatasetTest, ModelFollowsTheDataset) {
    db::DatasetModel model(&members);
    // Column 3 is the balance, counted from 0. The format is set before the dataset opens and
    // still applies afterwards.
    model.SetColumnFormat(3, QStringLiteral("0.00"));
    EXPECT_EQ(model.rowCount(), 0);
    members.Open();
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("会员编号"));
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), QStringLiteral("20.50"));
    // Attached after Open, so it counts only what the edit below causes.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // RecNo counts from 1 and model rows from 0, so this is model row 1.
    members.SetRecNo(2);
    members.Edit();
    members.FieldByName("余额").SetValue(3.456);
    members.Post();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), QStringLiteral("3.46"));
    members.SetFiltered(true);
    members.SetFilter(QStringLiteral("[余额]>5"));
    // The edit lowered 20.5 to 3.456, so only 10 and 7 still exceed 5.
    EXPECT_EQ(model.rowCount(), 2);
    members.Close();
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
