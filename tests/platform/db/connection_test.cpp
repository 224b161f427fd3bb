// Connection: opening with the key, clear errors, and transactions that leave nothing behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/ui/shell.h"
#include "support/holder.h"
#include "support/readonly.h"
#include "support/tempdb.h"

using testsupport::TempDb;

namespace {

// Runs db::Connection and db::Transaction against encrypted temporary files, with a fresh TempDb
// for each test, built from this schema of one table and one row (001, quantity 10). The
// connection tests close the fixture's own connection before they open the file by another route
// or change its access, and OpenError turns each attempt into a text they can compare. The
// transaction tests write through datasets and plain statements, then judge a commit or rollback
// by the row count and the sum of quantities.
const char* kSchema =
    "create table [商品库存]([项目编码] TEXT COLLATE NOCASE, [数量] REAL);"
    "insert into [商品库存] values('001', 10);";

// Gives the error's message, or an empty string when the file opened. An error without a text
// would therefore look like success, which is why the table of bad files also requires a message
// that is not empty. Every refused opening is checked here to leave the connection closed.
QString OpenError(const QString& path, const QByteArray& key) {
    db::Connection c;
    try {
        c.Open(path, key);
    } catch (const db::Error& e) {
        EXPECT_FALSE(c.IsOpen());
        return e.message();
    }
    return {};
}

TEST(Connection, OpensOnlyAnExistingFileWithItsKey) {
    TempDb t(QString::fromUtf8(kSchema));
    t.conn.Close();
    const QString missing = t.Dir() + QStringLiteral("/none.vqd");
    const QString text = t.Dir() + QStringLiteral("/notes.txt");
    {
        // The inner scope ends before the file is tried as a database: QFile writes out its buffer
        // and closes in its destructor. The content matters too, since SQLite takes a file of zero
        // bytes for a new, empty database.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    struct Case {
        const char* name;
        QString path;
        QByteArray key;
    } cases[] = {
        {"missing file", missing, TempDb::Key()},
        {"wrong key", t.Path(), QByteArrayLiteral("WrongKey0000")},
        {"no key", t.Path(), QByteArray()},
        {"not a database", text, TempDb::Key()},
        {"a folder", t.Dir(), TempDb::Key()},
    };
    for (const auto& c : cases) {
        const QString msg = OpenError(c.path, c.key);
        EXPECT_FALSE(msg.isEmpty()) << c.name;
        // The operator must learn which file was refused, while the key of the test file must not
        // reach a message.
        EXPECT_TRUE(msg.contains(c.path)) << c.name << ": " << msg.toStdString();
        EXPECT_FALSE(msg.contains(QString::fromLatin1(TempDb::Key()))) << c.name;
    }
    EXPECT_FALSE(QFile::exists(missing)) << "opening never creates a file";

    // Two of the refused attempts were on this very file, so reading the 10 back also shows that
    // they did not harm it.
    db::Connection good;
    good.Open(t.Path(), TempDb::Key());
    EXPECT_EQ(good.Scalar(QStringLiteral("select [数量] from [商品库存]")).toDouble(), 10.0);
    EXPECT_EQ(good.Scalar(QStringLiteral("PRAGMA synchronous")).toLongLong(), 2) << "FULL";
    EXPECT_EQ(good.Scalar(QStringLiteral("PRAGMA journal_mode")).toString(),
              QStringLiteral("delete"));
    EXPECT_FALSE(good.Scalar(QStringLiteral("PRAGMA cipher_version")).toString().isEmpty());

    db::Connection again;
    EXPECT_THROW(again.Create(t.Path(), TempDb::Key()), db::Error) << "never overwrites a file";
}

TEST(Connection, FileIsEncryptedOnDisk) {
    TempDb t(QString::fromUtf8(kSchema));
    t.conn.Close();
    QFile f(t.Path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // An unencrypted SQLite file starts with this header and keeps its table names as readable
    // text, so either match would mean plain pages on disk.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains(QStringLiteral("商品库存").toUtf8()));
}

TEST(Connection, SqliteErrorsCarryTheirMessage) {
    TempDb t(QString::fromUtf8(kSchema));
    try {
        // Square brackets always make this a column name. SQLite may take an unknown name in
        // double quotes for a string, and then no error would come.
        t.conn.Exec(QStringLiteral("select [没有这列] from [商品库存]"));
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("没有这列"))) << e.message().toStdString();
    }
}

using testsupport::kHoldExclusively;
using testsupport::kHoldForWriting;

// Another connection holding the test file.
struct Holder : testsupport::FileHolder {
    Holder(const QString& path, const char* script) : FileHolder(path, TempDb::Key(), script) {}
};

TEST(Connection, OpenTellsAFileThatCannotBeWrittenNow) {
    TempDb t(QString::fromUtf8(kSchema));
    t.conn.Close();
    const QString unavailable = QStringLiteral("数据库文件只读或被其它程序占用：") + t.Path();
    {
        Holder other(t.Path(), kHoldExclusively);
        EXPECT_EQ(OpenError(t.Path(), TempDb::Key()), unavailable);
    }
    // Both causes give the same text, so this opening in between proves that the holder's lock is
    // gone and that the next refusal comes from the read-only file alone.
    EXPECT_EQ(OpenError(t.Path(), TempDb::Key()), QString());

    testsupport::ReadOnlyFile readOnly(t.Path());
    if (!readOnly.Effective()) GTEST_SKIP() << "this process can write any file";
    EXPECT_EQ(OpenError(t.Path(), TempDb::Key()), unavailable);
}

// SQLite makes its rollback journal beside the file at every write: a folder that takes no
// new file is refused at the opening, naming the folder, though the file itself is writable.
TEST(Connection, OpenRefusesAFolderThatTakesNoNewFileAndLeavesNothingInIt) {
    TempDb t(QString::fromUtf8(kSchema));
    t.conn.Close();
    // Listed once the connection is closed, hidden entries included, so that anything an opening
    // leaves behind shows up as a difference, after a success as well as after a refusal.
    const QStringList files = QDir(t.Dir()).entryList(QDir::AllEntries | QDir::Hidden);
    EXPECT_EQ(OpenError(t.Path(), TempDb::Key()), QString());
    EXPECT_EQ(QDir(t.Dir()).entryList(QDir::AllEntries | QDir::Hidden), files);

    testsupport::ReadOnlyFile readOnly(t.Dir());
    if (!readOnly.Effective()) GTEST_SKIP() << "this process can write in any folder";
    EXPECT_EQ(OpenError(t.Path(), TempDb::Key()),
              QStringLiteral("数据库文件所在的文件夹只读或没有写入权限：") + t.Dir());
    EXPECT_EQ(QDir(t.Dir()).entryList(QDir::AllEntries | QDir::Hidden), files);
}

TEST(Connection, FailuresTheOperatorCanActOnAreReportedInChineseBeforeSqlitesText) {
    TempDb t(QString::fromUtf8(kSchema));
    // Lives outside the table because one case's arrange step fills it and its undo step empties
    // it; the lock has to last through the insert between the two.
    std::unique_ptr<Holder> other;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
        QString report;
    } cases[] = {
        {"disk full",
         [&] {
             // Caps the file at its present size. The insert's blob of 200000 bytes would need
             // about 49 more pages at 4096 bytes each, so SQLite reports a full disk without one
             // being filled.
             const qint64 pages = t.conn.Scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
             t.conn.Scalar(QStringLiteral("PRAGMA max_page_count=%1").arg(pages));
         },
         [&] { t.conn.Scalar(QStringLiteral("PRAGMA max_page_count=1000000")); },
         QStringLiteral("磁盘空间已满，本次操作没有完成。\ndatabase or disk is full")},
        {"read-only", [&] { t.conn.ExecScript(QStringLiteral("PRAGMA query_only=1")); },
         [&] { t.conn.ExecScript(QStringLiteral("PRAGMA query_only=0")); },
         QStringLiteral(
             "数据库文件只读，本次操作没有完成。\nattempt to write a readonly database")},
        {"held by another connection",
         [&] { other = std::make_unique<Holder>(t.Path(), kHoldForWriting); },
         [&] { other.reset(); },
         QStringLiteral("数据库文件被其它程序占用，本次操作没有完成，请稍后再试。\n"
                        "database is locked")},
    };
    QStringList reports;
    // The script holds a reference to the local list above, so it has to be taken out again before
    // this test returns.
    ui::SetMessageScript([&](const ui::MessageRecord& m) {
        reports << m.text;
        return true;
    });
    for (const Case& c : cases) {
        reports.clear();
        c.arrange();
        EXPECT_FALSE(ui::Guard([&] {
            t.conn.Exec(QStringLiteral("insert into [商品库存] values('002', zeroblob(200000))"));
        })) << c.name;
        // Undone before the next case starts, or that insert could fail for this case's reason.
        c.undo();
        // Comparing whole lists also demands exactly one report for each failure.
        EXPECT_EQ(reports, QStringList{c.report}) << c.name;
    }
    // Other failures keep SQLite's text as it is.
    reports.clear();
    ui::Guard([&] { t.conn.Exec(QStringLiteral("insert into [没有的表] values(1)")); });
    EXPECT_EQ(reports, QStringList{QStringLiteral("no such table: 没有的表")});
    ui::SetMessageScript({});
    // Still the schema's single row: none of the refused inserts left anything.
    EXPECT_EQ(t.conn.Scalar(QStringLiteral("select count(*) from [商品库存]")).toLongLong(), 1);
}

class TransactionTest : public ::testing::Test {
protected:
    TempDb t{QString::fromUtf8(kSchema)};
    double Stock() {
        return t.conn.Scalar(QStringLiteral("select sum([数量]) from [商品库存]")).toDouble();
    }
    qint64 Rows() {
        return t.conn.Scalar(QStringLiteral("select count(*) from [商品库存]")).toLongLong();
    }
    // Writes through a dataset with a bound parameter, so the transactions are tested with this
    // route as well as with Exec on the connection.
    void Write(double qty) {
        db::Dataset ins(&t.conn, QStringLiteral("insert into [商品库存] values('002', :sl)"));
        ins.SetParam("sl", qty);
        ins.ExecSQL();
    }
};

TEST_F(TransactionTest, CommitKeepsEverything) {
    {
        db::Transaction tr(t.conn);
        Write(1);
        Write(2);
        tr.Commit();
    }
    EXPECT_EQ(Rows(), 3);
    EXPECT_FALSE(t.conn.InTransaction());
}

TEST_F(TransactionTest, FailingStatementLeavesTheFileAsBefore) {
    // The exception destroys the transaction before the handler runs, so the checks below see the
    // file after the rollback. Until then there were two rows, with a sum of 15 after the insert
    // and 13 after the update; both must go back to 1 and 10.
    try {
        db::Transaction tr(t.conn);
        Write(5);
        t.conn.Exec(QStringLiteral("update [商品库存] set [数量]=[数量]-1"));
        t.conn.Exec(QStringLiteral("insert into [没有的表] values(1)"));
        tr.Commit();
        FAIL();
    } catch (const db::Error&) {
    }
    EXPECT_EQ(Rows(), 1);
    EXPECT_DOUBLE_EQ(Stock(), 10);
    EXPECT_FALSE(t.conn.InTransaction());
    // And the same after reopening the file.
    t.conn.Close();
    // A new opening reads from the file, not from what the old connection still had in memory.
    t.conn.Open(t.Path(), TempDb::Key());
    EXPECT_EQ(Rows(), 1);
}

TEST_F(TransactionTest, NestedGuardIsASavepointOfTheOuterOne) {
    {
        // Rows seen along the way: 1 at the start, 2 after the outer write, 3 and back to 2 with
        // the first inner guard, 3 with the second, and 1 once the outer guard ends without a
        // commit.
        db::Transaction outer(t.conn);
        Write(1);
        {
            db::Transaction inner(t.conn);
            EXPECT_TRUE(inner.Nested());
            Write(2);
        }  // rolled back alone
        EXPECT_EQ(Rows(), 2);
        {
            db::Transaction inner(t.conn);
            Write(3);
            inner.Commit();
        }
        EXPECT_TRUE(t.conn.InTransaction()) << "the inner commit does not end the outer one";
    }  // outer rolled back: the inner commit goes with it
    EXPECT_EQ(Rows(), 1);
}

TEST_F(TransactionTest, InjectedFailureAtEachWrite) {
    for (int failAt = 1; failAt <= 3; ++failAt) {
        // Set anew in each pass. The two inserts are writes 1 and 2 and the update is write 3, so
        // the three passes fail at each statement in turn.
        t.conn.FailAfterWrites(failAt);
        try {
            db::Transaction tr(t.conn);
            Write(1);
            Write(2);
            t.conn.Exec(QStringLiteral("update [商品库存] set [数量]=0"));
            tr.Commit();
            FAIL() << failAt;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("injected")));
        }
        EXPECT_EQ(Rows(), 1) << failAt;
        // The row count alone would miss an update that stayed behind, since that changes
        // quantities and not rows.
        EXPECT_DOUBLE_EQ(Stock(), 10) << failAt;
    }
    // Zero switches the injection off, and the connection must then take an ordinary write, here
    // outside any transaction.
    t.conn.FailAfterWrites(0);
    Write(1);
    EXPECT_EQ(Rows(), 2);
}

}  // namespace
