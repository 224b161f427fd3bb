// The connection's prepared statements, kept by their text: each text is prepared once and a
// table's columns are read once, while every use still binds its own values, two users of one
// text each get their own statement, a schema change (through the connection or another one)
// is seen, a failure leaves nothing behind, and injected failures still count every write.
#include "platform/db/statementcache.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include "platform/db/dataset.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "support/tempdb.h"

using testsupport::TempDb;

namespace {

const char* kSchema =
    "create table [商品]([编码] TEXT COLLATE NOCASE, [名称] TEXT COLLATE NOCASE, [数量] INTEGER);"
    "insert into [商品] values('A1','茶',1),('A2','酒',-9223372036854775808),('A3','水',3);";

class StatementCacheTest : public ::testing::Test {
protected:
    TempDb t{QString::fromUtf8(kSchema)};

    // The statements prepared on the connection that hold this text.
    int Prepared(const QString& sql) {
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(t.conn.Handle(), nullptr); s;
             s = sqlite3_next_stmt(t.conn.Handle(), s))
            if (QString::fromUtf8(sqlite3_sql(s)) == sql) ++n;
        return n;
    }
    // Records the text of every statement the connection runs from now on.
    QStringList& Trace() {
        sqlite3_trace_v2(
            t.conn.Handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* log, void* stmt, void*) {
                static_cast<QStringList*>(log)->append(
                    QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))));
                return 0;
            },
            &trace_);
        return trace_;
    }
    void TearDown() override { sqlite3_trace_v2(t.conn.Handle(), 0, nullptr, nullptr); }
    qint64 Count() {
        return db::AsInteger(t.conn.Scalar(QStringLiteral("select count(*) from [商品]")));
    }

private:
    QStringList trace_;
};

TEST_F(StatementCacheTest, EachTextIsPreparedOnceAndEachUseBindsOnlyItsOwnValues) {
    const QString read = QStringLiteral("select [名称] from [商品] where [编码]=:bm");
    const QString insert = QStringLiteral("insert into [商品] values(?1,?2,?3)");
    const QStringList& trace = Trace();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(db::AsString(db::ReadValue(t.conn, read, {{"bm", QStringLiteral("a3")}})),
                  QStringLiteral("水"));
    EXPECT_EQ(Prepared(QStringLiteral("select rowid as __zrowid, [名称] from [商品] where "
                                      "[编码]=:bm")),
              1);
    // The table's columns were read once for the twenty reads.
    EXPECT_EQ(trace.filter(QStringLiteral("table_info")).size(), 1);

    // A value bound by the last use is not left for the next one.
    t.conn.Exec(insert, {QStringLiteral("B1"), QStringLiteral("糖"), 5});
    t.conn.Exec(insert, {QStringLiteral("B2")});
    EXPECT_EQ(Prepared(insert), 1);
    EXPECT_TRUE(db::IsNull(t.conn.Scalar(
        QStringLiteral("select [名称] from [商品] where [编码]=?1"), {QStringLiteral("B2")})));
    EXPECT_EQ(db::AsInteger(t.conn.Scalar(QStringLiteral("select ?1"), {7})), 7);
    EXPECT_TRUE(db::IsNull(t.conn.Scalar(QStringLiteral("select ?1"))));
}

TEST_F(StatementCacheTest, KeepsTheStatementsUsedLastWhenThereAreTooMany) {
    const auto text = [](int i) { return QStringLiteral("select %1").arg(i); };
    const int many = db::StatementCache::kMaxIdle + 20;
    for (int i = 0; i < many; ++i) EXPECT_EQ(db::AsInteger(t.conn.Scalar(text(i))), i);
    // The first one again: prepared anew, it stays with the last ones.
    EXPECT_EQ(db::AsInteger(t.conn.Scalar(text(0))), 0);
    int kept = 0;
    for (int i = 0; i < many; ++i) kept += Prepared(text(i));
    EXPECT_EQ(kept, db::StatementCache::kMaxIdle);
    EXPECT_EQ(Prepared(text(0)), 1);
    EXPECT_EQ(Prepared(text(1)), 0);
    EXPECT_EQ(Prepared(text(20)), 0);
    EXPECT_EQ(Prepared(text(21)), 1);
    EXPECT_EQ(Prepared(text(many - 1)), 1);
}

TEST_F(StatementCacheTest, TwoUsersOfOneTextEachStepTheirOwnStatement) {
    const QString all = QStringLiteral("select [编码] from [商品] where [数量]>=:least");
    db::StatementLease a = t.conn.Prepare(all);
    db::StatementLease b = t.conn.Prepare(all);
    ASSERT_NE(a->get(), b->get());
    sqlite3_bind_int(a->get(), 1, 2);
    sqlite3_bind_int(b->get(), 1, 0);
    ASSERT_TRUE(a->Step());
    ASSERT_TRUE(b->Step());
    EXPECT_EQ(db::AsString(db::ColumnValue(a->get(), 0)), QStringLiteral("A3"));
    EXPECT_EQ(db::AsString(db::ColumnValue(b->get(), 0)), QStringLiteral("A1"));
    EXPECT_FALSE(a->Step());
    ASSERT_TRUE(b->Step());
    EXPECT_EQ(db::AsString(db::ColumnValue(b->get(), 0)), QStringLiteral("A3"));
    a.Release();
    b.Release();
    EXPECT_EQ(Prepared(all), 2) << "both kept for the next users";

    // Datasets of one text, open together, each read with their own values.
    db::Dataset low(&t.conn, all), high(&t.conn, all);
    db::Reopen(low, {{"least", 0}});
    db::Reopen(high, {{"least", 2}});
    low.Refresh();
    EXPECT_EQ(low.RecordCount(), 2);
    EXPECT_EQ(high.RecordCount(), 1);
}

TEST_F(StatementCacheTest, ASchemaChangeBetweenUsesIsSeen) {
    db::Dataset goods(&t.conn, QStringLiteral("select * from [商品]"));
    goods.Open();
    EXPECT_EQ(goods.FieldCount(), 3);
    const QStringList& trace = Trace();

    // Through the connection: a column added is read, written through and read back.
    db::Run(t.conn, QStringLiteral("alter table [商品] add column [单位] TEXT COLLATE NOCASE"));
    goods.Close();
    goods.Open();
    ASSERT_EQ(goods.FieldCount(), 4);
    goods.Edit();
    goods.FieldByName(QStringLiteral("单位")).SetValue(QStringLiteral("杯"));
    goods.Post();
    EXPECT_EQ(db::AsString(db::ReadValue(t.conn, QStringLiteral("select [单位] from [商品] where "
                                                                "[编码]='A1'"))),
              QStringLiteral("杯"));

    // A table dropped and made again with other columns, the same texts read it.
    const QString names = QStringLiteral("select [名称] from [商品]");
    EXPECT_EQ(db::ReadTexts(t.conn, names).size(), 3);
    t.conn.ExecScript(
        QStringLiteral("drop table [商品]; create table [商品]([名称] TEXT, [价] REAL);"
                       "insert into [商品] values('盐', 2);"));
    EXPECT_EQ(db::ReadTexts(t.conn, names), QStringList{QStringLiteral("盐")});
    db::Dataset again(&t.conn, QStringLiteral("select * from [商品]"));
    again.Open();
    again.Edit();
    again.FieldByName(QStringLiteral("价")).SetValue(3.5);
    again.Post();
    EXPECT_DOUBLE_EQ(again.FieldByName(QStringLiteral("价")).AsFloat(), 3.5);
    EXPECT_EQ(trace.filter(QStringLiteral("table_info")).size(), 2);

    // By another connection to the file.
    {
        db::Connection other;
        other.Open(t.Path(), TempDb::Key());
        other.ExecScript(QStringLiteral("alter table [商品] add column [备注] TEXT"));
    }
    db::Dataset third(&t.conn, QStringLiteral("select * from [商品]"));
    third.Open();
    ASSERT_EQ(third.FieldCount(), 3);
    third.Edit();
    third.FieldByName(QStringLiteral("备注")).SetValue(QStringLiteral("粗"));
    third.Post();
    EXPECT_EQ(db::AsString(db::ReadValue(t.conn, QStringLiteral("select [备注] from [商品]"))),
              QStringLiteral("粗"));
}

TEST_F(StatementCacheTest, AStatementThatFailedIsReusedCleanly) {
    // abs() of the smallest integer fails on the second row, after one row was read.
    const QString sql = QStringLiteral("select abs([数量]) from [商品] where [数量]<=:most");
    db::Dataset q(&t.conn, sql);
    q.SetParam(QStringLiteral("most"), 5);
    EXPECT_THROW(q.Open(), db::Error);
    EXPECT_THROW(db::ReadTexts(t.conn, sql, {{"most", 5}}), db::Error);
    // Nothing of the failed reads holds the file: another connection writes.
    {
        db::Connection other;
        other.Open(t.Path(), TempDb::Key());
        EXPECT_EQ(other.Exec(QStringLiteral("update [商品] set [数量]=2 where [编码]='A2'")), 1);
    }
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(db::ReadTexts(t.conn, sql, {{"most", 2}}),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // A write refused half way through its rows, run again with values it takes.
    t.conn.ExecScript(
        QStringLiteral("create table [单] ([号] TEXT NOT NULL); insert into [单] values('x');"));
    const QString copy = QStringLiteral(
        "insert into [单] select [编码] from [商品] where [数量]>=:least "
        "union all select :tail");
    EXPECT_THROW(db::Run(t.conn, copy, {{"least", 0}, {"tail", QVariant()}}), db::Error);
    EXPECT_EQ(db::Run(t.conn, copy, {{"least", 3}, {"tail", QStringLiteral("y")}}), 2);
    EXPECT_EQ(db::ReadTexts(t.conn, QStringLiteral("select [号] from [单]")),
              (QStringList{QStringLiteral("x"), QStringLiteral("A3"), QStringLiteral("y")}));
}

TEST_F(StatementCacheTest, InjectedFailuresCountEveryRunOfAKeptStatement) {
    const QString insert = QStringLiteral("insert into [商品] values(:bm,'盐',1)");
    for (int failAt = 1; failAt <= 3; ++failAt) {
        t.conn.FailAfterWrites(failAt);
        try {
            db::Transaction tx(t.conn);
            for (int i = 0; i < 3; ++i) db::Run(t.conn, insert, {{"bm", QString::number(i)}});
            tx.Commit();
            FAIL() << failAt;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("injected at write %1").arg(failAt)));
        }
        EXPECT_EQ(Count(), 3) << failAt;
    }
    t.conn.FailAfterWrites(0);
    db::Run(t.conn, insert, {{"bm", QStringLiteral("C")}});
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(t.conn.WriteCount(), 1);
}

TEST_F(StatementCacheTest, ADatasetOutlivesItsConnectionsClose) {
    auto q = std::make_unique<db::Dataset>(&t.conn, QStringLiteral("select * from [商品]"));
    q->Open();
    q->Close();
    t.conn.Close();
    EXPECT_THROW(q->Open(), db::Error);
    t.conn.Open(t.Path(), TempDb::Key());
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
    t.conn.Close();
    q.reset();  // its statement belonged to the closed connection
    t.conn.Open(t.Path(), TempDb::Key());
    EXPECT_EQ(Count(), 3);
}

}  // namespace
