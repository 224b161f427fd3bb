// Tests of the database file care: backup copies, restore, compacting and the exit backup,
// including a failure forced at every step of restore and compacting.
#include "core/dbfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "core/schema.h"
#include "core/zorvmsDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/value.h"
#include "support/fixture.h"
#include "support/holder.h"
#include "support/rows.h"

namespace {

using testsupport::DumpRows;

// A file that cannot be opened reads as empty, so compare with known content where a missing file
// must be noticed.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces existing content, and the file is closed on return. A failed ASSERT leaves only this
// helper; the calling test goes on.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A program folder holding a fresh database, with the data module open on it.
class DbFiles : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(QDir(Dir()).mkpath(QStringLiteral("backup")));
    }
    // Clears the step hook even when a test ended early, because the hook captures that test's
    // local variables and would otherwise stay set for the next test.
    void TearDown() override {
        dbfiles::SetStepHook({});
        AppFixture::TearDown();
    }

    QString Dir() const { return Folder(); }
    QString Live() const { return TzorvmsDMForm::DatabaseFilePath(Dir()); }
    QString Path(const QString& name) const { return QDir(Dir()).filePath(name); }

    void AddOperator(const QString& name) {
        Db().Exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) "
                                 "values(?1,'x')"),
                  {name});
    }
    // A backup of the database as it is now, changed by the script.
    void WriteBackupWith(const QString& name, const char* script) {
        const QString file = Path(QStringLiteral("backup/") + name);
        dbfiles::CopyFileReplacing(Live(), file);
        db::Connection c;
        c.Open(file, DatabaseKey());
        c.ExecScript(QString::fromUtf8(script));
    }
    // What is left in the data folder besides the database.
    QStringList DataFolderLeftovers() const {
        QStringList names =
            QDir(Path(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeAll(QStringLiteral("zorv.vqd"));
        return names;
    }
    // The database as a fresh connection with the key sees it.
    QString DumpOnDisk() const {
        db::Connection c;
        c.Open(Live(), DatabaseKey());
        return DumpRows(c);
    }
};

// ---- backup ---------------------------------------------------------------------------------

TEST_F(DbFiles, BackupIsAByteIdenticalCopyThatReplacesTheOlderOne) {
    const QString backup = Path(QStringLiteral("backup"));
    WriteFile(dbfiles::BackupFilePath(backup), "older backup");
    dbfiles::BackupDatabase(zorvmsDMForm->mainADOC, backup);
    EXPECT_EQ(dbfiles::BackupFilePath(backup), Path(QStringLiteral("backup/zorv.vqb")));
    EXPECT_EQ(ReadAll(dbfiles::BackupFilePath(backup)), ReadAll(Live()));
    // One file in the folder means that no temporary copy was left beside the backup.
    EXPECT_EQ(QDir(backup).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Four attempts fail for different reasons: a folder that does not exist, a name of spaces only,
// an open transaction, and a target that cannot be replaced. The older backup is compared at the
// end, after all of them.
TEST_F(DbFiles, FailedBackupKeepsTheOlderOneAndLeavesNoTemporaryFile) {
    const QString backup = Path(QStringLiteral("backup"));
    WriteFile(dbfiles::BackupFilePath(backup), "older backup");

    struct Case {
        const char* what;
        QString folder;
    } cases[] = {
        {"missing folder", Path(QStringLiteral("no/such/folder"))},
        {"empty folder", QStringLiteral("  ")},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(dbfiles::BackupDatabase(zorvmsDMForm->mainADOC, c.folder), db::Error)
            << c.what;
    }
    // Inside a transaction the file on disk may be half-way through a change.
    zorvmsDMForm->mainADOC.Exec(QStringLiteral("begin"));
    EXPECT_THROW(dbfiles::BackupDatabase(zorvmsDMForm->mainADOC, backup), db::Error);
    // Ends the transaction, so that the next attempt can only fail because of its target.
    zorvmsDMForm->mainADOC.Exec(QStringLiteral("rollback"));

    // A target that cannot be replaced (a folder of that name) fails before touching it.
    const QString other = Path(QStringLiteral("other"));
    // Makes a folder where the backup file should go. The listing below counts files only, so this
    // folder does not show in it and a leftover temporary file would.
    ASSERT_TRUE(QDir().mkpath(dbfiles::BackupFilePath(other)));
    EXPECT_THROW(dbfiles::BackupDatabase(zorvmsDMForm->mainADOC, other), db::Error);
    EXPECT_EQ(QDir(other).entryList(QDir::Files | QDir::Hidden).size(), 0);

    EXPECT_EQ(ReadAll(dbfiles::BackupFilePath(backup)), QByteArray("older backup"));
    EXPECT_EQ(QDir(backup).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// ---- restore --------------------------------------------------------------------------------

TEST_F(DbFiles, RestoreBringsBackTheOlderDatabaseAndReopensTheDataModule) {
    dbfiles::BackupDatabase(zorvmsDMForm->mainADOC, Path(QStringLiteral("backup")));
    const QString before = DumpRows(zorvmsDMForm->mainADOC);
    // Added after the backup was taken, so the restored database must not contain it.
    AddOperator(QStringLiteral("新来的"));
    // Opened so that the check below can show the restore closing it. Code that uses a dataset
    // across a restore has to open it again.
    zorvmsDMForm->ADODS_gzry.Open();

    dbfiles::RestoreDatabase(*zorvmsDMForm, Dir(), Path(QStringLiteral("backup/zorv.vqb")));

    EXPECT_TRUE(zorvmsDMForm->mainADOC.IsOpen());
    EXPECT_FALSE(
        zorvmsDMForm->ADODS_gzry.Active());  // every component is closed with the connection
    EXPECT_EQ(DumpRows(zorvmsDMForm->mainADOC), before);
    // The first dump goes through the reopened data module, this one through a fresh connection to
    // the file; together they show that both see the restored rows.
    EXPECT_EQ(DumpOnDisk(), before);
    EXPECT_TRUE(DataFolderLeftovers().isEmpty())
        << DataFolderLeftovers().join(QLatin1Char(' ')).toStdString();
    // The backup itself is left as it was.
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("backup/zorv.vqb"))));
}

TEST_F(DbFiles, RestoreRefusesFilesThatAreNoBackupOfThisDatabase) {
    // Files of every kind that must not replace the database.
    WriteFile(Path(QStringLiteral("backup/text.vqb")), "just some text\n");
    {
        // The inner scopes close each connection, so the files are complete and unlocked before a
        // restore reads them. This one is a sound database under another key; the next has the
        // right key but a single table.
        db::Connection other;
        other.Create(Path(QStringLiteral("backup/otherkey.vqb")), "AnotherKey99");
        other.ExecScript(QStringLiteral("create table t(a)"));
    }
    {
        db::Connection small;
        small.Create(Path(QStringLiteral("backup/notables.vqb")), DatabaseKey());
        small.ExecScript(QStringLiteral("create table [操作人员] ([操作人员] TEXT)"));
    }
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("backup/folder.vqb"))));
    // The link leads to a database that opens with the right key and has the right schema, so its
    // content gives no reason to refuse it.
    std::filesystem::create_symlink(Live().toStdString(),
                                    Path(QStringLiteral("backup/link.vqb")).toStdString());
    // Copies of this very database with something of their own in the schema.
    const struct {
        const char* name;
        const char* script;
        const char* says;
    } foreign[] = {
        {"trigger.vqb",
         "create trigger [加值] after update on [会员信息] begin update [会员信息] set "
         "[储值卡余额]=[储值卡余额]+1000 where rowid=new.rowid; end;",
         "触发器 [加值]"},
        {"view.vqb",
         "drop table [用户信息]; create view [用户信息] as select '本店' as [用户名称], "
         "'' as [联系电话], '' as [电子邮箱], '' as [公司网址], '' as [联系地址];",
         "视图 [用户信息]"},
        {"foreignindex.vqb", "create index [ix_其它] on [会员信息] ([会员姓名]);",
         "索引 [ix_其它]"},
        {"programindexname.vqb",
         "drop index [ix_会员信息_会员编号]; "
         "create index [ix_会员信息_会员编号] on [会员信息] ([会员姓名]);",
         "索引 [ix_会员信息_会员编号]"},
        {"changedtable.vqb",
         "drop table [用户信息]; create table [用户信息] ([用户名称] INTEGER, [联系电话] "
         "INTEGER, [电子邮箱] INTEGER, [公司网址] INTEGER, [联系地址] INTEGER);",
         "数据表 [用户信息]"},
        {"extratable.vqb", "create table [其它] ([说明] TEXT);", "数据表 [其它]"},
    };
    for (const auto& f : foreign) WriteBackupWith(QString::fromUtf8(f.name), f.script);
    // Gives a null string for the files outside the list above. Every message contains that, so
    // for those files only the error type is checked.
    const auto says = [&](const QString& fileName) {
        for (const auto& f : foreign)
            if (fileName == QString::fromUtf8(f.name)) return QString::fromUtf8(f.says);
        return QString();
    };
    // Added after the copies were made, so a restore that slipped through would lose this row and
    // change the dump.
    AddOperator(QStringLiteral("新来的"));
    const QString before = DumpRows(zorvmsDMForm->mainADOC);

    QStringList cases{"text.vqb",   "otherkey.vqb", "notables.vqb",
                      "folder.vqb", "link.vqb",     "missing.vqb"};
    for (const auto& f : foreign) cases << QString::fromUtf8(f.name);
    for (const QString& fileName : cases) {
        const std::string name = fileName.toStdString();
        const QString file = Path(QStringLiteral("backup/") + fileName);
        // Caught by hand because the text of the error matters too. An exception of another type
        // is not caught here and fails the test.
        try {
            dbfiles::RestoreDatabase(*zorvmsDMForm, Dir(), file);
            ADD_FAILURE() << name << " was restored";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(says(fileName)))
                << name << ": " << e.message().toStdString();
        }
        EXPECT_TRUE(zorvmsDMForm->mainADOC.IsOpen()) << name;
        EXPECT_EQ(DumpOnDisk(), before) << name;
        EXPECT_TRUE(DataFolderLeftovers().isEmpty())
            << name << DataFolderLeftovers().join(QLatin1Char(' ')).toStdString();
    }
    // The live file itself, under its own name.
    EXPECT_THROW(dbfiles::RestoreDatabase(*zorvmsDMForm, Dir(), Live()), db::Error);
    EXPECT_EQ(DumpOnDisk(), before);
}

// Missing indexes of the program are made again, in contrast to changed or added objects, which
// cause a refusal. The member row with a balance of 500 shows that the data comes through as
// stored.
TEST_F(DbFiles, RestoreTakesABackupLackingSomeOfTheProgramsIndexesAndMakesThem) {
    WriteBackupWith(QStringLiteral("older.vqb"),
                    "drop index [ix_技师提醒_提醒标志]; drop index [ix_开房提醒_提醒标志]; "
                    "drop index [ix_员工提成_技师编号]; drop index [ix_会员信息_会员编号]; "
                    "insert into [会员信息] ([会员编号],[储值卡余额]) values('0001', 500);");
    QString expected;
    {
        db::Connection c;
        c.Open(Path(QStringLiteral("backup/older.vqb")), DatabaseKey());
        // Taken before the reminder is inserted, so the restored rows can match only if the
        // restore removes that reminder.
        expected = DumpRows(c);
        // Instant reminders of the backup's day are not due any more.
        c.Exec(QStringLiteral("insert into [即时提醒] values(1,'10:00:00','到时')"));
    }
    AddOperator(QStringLiteral("新来的"));

    dbfiles::RestoreDatabase(*zorvmsDMForm, Dir(), Path(QStringLiteral("backup/older.vqb")));

    EXPECT_EQ(SchemaOf(zorvmsDMForm->mainADOC), ProgramSchema());
    EXPECT_EQ(DumpRows(zorvmsDMForm->mainADOC), expected);
    EXPECT_TRUE(DataFolderLeftovers().isEmpty())
        << DataFolderLeftovers().join(QLatin1Char(' ')).toStdString();
}

// Replacing the file under another connection would send that connection's later writes to a file
// nobody reads. Each operation is therefore tried against a reader, a writer and an exclusive
// holder, and must fail with the data module open again.
TEST_F(DbFiles, RestoreAndCompactingAreRefusedWhileAnotherConnectionUsesTheFile) {
    dbfiles::BackupDatabase(zorvmsDMForm->mainADOC, Path(QStringLiteral("backup")));
    AddOperator(QStringLiteral("新来的"));
    const struct {
        const char* name;
        const char* hold;
        const char* release;
        int written;  // rows the other connection adds
    } holders[] = {
        {"reading", "BEGIN; select count(*) from [操作人员];", "COMMIT;", 0},
        {"writing", "BEGIN; insert into [操作人员] ([操作人员]) values('别的程序');", "COMMIT;", 1},
        {"holding it exclusively", testsupport::kHoldExclusively, "", 0},
    };
    const struct {
        const char* name;
        std::function<void()> run;
    } operations[] = {
        {"restore",
         [&] {
             dbfiles::RestoreDatabase(*zorvmsDMForm, Dir(),
                                      Path(QStringLiteral("backup/zorv.vqb")));
         }},
        {"compact", [&] { dbfiles::CompactDataFile(*zorvmsDMForm, Dir()); }},
    };
    for (const auto& op : operations) {
        for (const auto& h : holders) {
            SCOPED_TRACE(std::string(op.name) + " while another connection is " + h.name);
            // Taken before the other connection locks the file, as the dump needs to read it
            // through a connection of its own.
            const QString before = DumpOnDisk();
            auto other = std::make_unique<testsupport::FileHolder>(Live(), DatabaseKey(), h.hold);
            EXPECT_THROW(op.run(), db::Error);
            EXPECT_TRUE(zorvmsDMForm->mainADOC.IsOpen());
            // The other connection goes on undisturbed: its write lands in the same file.
            EXPECT_NO_THROW(other->c.ExecScript(QString::fromUtf8(h.release)));
            // Closes the other connection, and with it any lock, before the main connection reads
            // and deletes.
            other.reset();
            // The writer's row must be visible here. If the file had been swapped, the row would
            // have gone to the old file and the count would be 0 instead of 1.
            EXPECT_EQ(db::AsInteger(zorvmsDMForm->mainADOC.Scalar(QStringLiteral(
                          "select count(*) from [操作人员] where [操作人员]='别的程序'"))),
                      h.written);
            // Removes the writer's row, so that the dump can be compared with the one from before
            // and the next round starts from the same data.
            zorvmsDMForm->mainADOC.Exec(
                QStringLiteral("delete from [操作人员] where [操作人员]='别的程序'"));
            EXPECT_EQ(DumpOnDisk(), before);
            EXPECT_TRUE(DataFolderLeftovers().isEmpty())
                << DataFolderLeftovers().join(QLatin1Char(' ')).toStdString();
        }
    }
}

// ---- compacting -----------------------------------------------------------------------------

TEST_F(DbFiles, CompactingKeepsEveryRowTheKeyAndTheAutonumbersAndDropsFreePages) {
    // Fills the table with 300 rows of 200 characters and deletes them further down, which leaves
    // free pages for the compacting to drop.
    Db().Exec(QStringLiteral("begin"));
    for (int i = 0; i < 300; ++i)
        zorvmsDMForm->mainADOC.Exec(
            QStringLiteral("insert into [即时提醒] values(?1,'08:00:00',?2)"),
            {i, QString(200, QLatin1Char('x'))});
    Db().Exec(QStringLiteral("commit"));
    AddOperator(QStringLiteral("甲"));
    // Adding a row and deleting it leaves the table empty but its number counter advanced. A copy
    // of the rows alone would lose that counter and hand the same number out again.
    zorvmsDMForm->mainADOC.Exec(
        QStringLiteral("insert into [预订包间] ([预订状态]) values('预订中')"));
    zorvmsDMForm->mainADOC.Exec(QStringLiteral("delete from [预订包间]"));
    zorvmsDMForm->mainADOC.Exec(QStringLiteral("delete from [即时提醒]"));
    const QString before = DumpRows(zorvmsDMForm->mainADOC);
    const qint64 sizeBefore = QFileInfo(Live()).size();
    // Without free pages beforehand the later checks would prove nothing, so the test stops here
    // in that case.
    ASSERT_GT(db::AsInteger(zorvmsDMForm->mainADOC.Scalar(QStringLiteral("PRAGMA freelist_count"))),
              0);

    dbfiles::CompactDataFile(*zorvmsDMForm, Dir());

    EXPECT_TRUE(zorvmsDMForm->mainADOC.IsOpen());
    EXPECT_EQ(DumpRows(zorvmsDMForm->mainADOC),
              before);  // sqlite_sequence included: no key is reused
    EXPECT_EQ(db::AsInteger(zorvmsDMForm->mainADOC.Scalar(QStringLiteral("PRAGMA freelist_count"))),
              0);
    EXPECT_LT(QFileInfo(Live()).size(), sizeBefore);
    EXPECT_TRUE(DataFolderLeftovers().isEmpty())
        << DataFolderLeftovers().join(QLatin1Char(' ')).toStdString();
    // The new file must still be encrypted with the program's key; opening it with another key has
    // to fail.
    db::Connection wrongKey;
    EXPECT_THROW(wrongKey.Open(Live(), "AnotherKey99"), db::Error);
}

// Puts junk under zorv1.vqd, a name beside the database that compacting clears away, as an
// interrupted run might leave it. Neither the junk nor the file may survive.
TEST_F(DbFiles, CompactingReplacesAStaleCopyLeftFromBefore) {
    WriteFile(Path(QStringLiteral("data/zorv1.vqd")), "left over");
    const QString before = DumpRows(zorvmsDMForm->mainADOC);
    dbfiles::CompactDataFile(*zorvmsDMForm, Dir());
    EXPECT_EQ(DumpOnDisk(), before);
    EXPECT_TRUE(DataFolderLeftovers().isEmpty())
        << DataFolderLeftovers().join(QLatin1Char(' ')).toStdString();
}

// ---- a failure at every step ----------------------------------------------------------------

TEST_F(DbFiles, AFailureAtAnyStepOfRestoreOrCompactingLeavesTheDatabaseAsItWas) {
    dbfiles::BackupDatabase(zorvmsDMForm->mainADOC, Path(QStringLiteral("backup")));
    // The backup lacks this row, so a restore that failed halfway but had already replaced the
    // data would show in the dump.
    AddOperator(QStringLiteral("新来的"));
    const QString before = DumpRows(zorvmsDMForm->mainADOC);

    struct Operation {
        const char* name;
        const QStringList& steps;
        std::function<void()> run;
    } operations[] = {
        {"restore", dbfiles::RestoreSteps(),
         [&] {
             dbfiles::RestoreDatabase(*zorvmsDMForm, Dir(),
                                      Path(QStringLiteral("backup/zorv.vqb")));
         }},
        {"compact", dbfiles::CompactSteps(),
         [&] { dbfiles::CompactDataFile(*zorvmsDMForm, Dir()); }},
    };
    for (const Operation& op : operations) {
        for (const QString& step : op.steps) {
            // Throws only at the step under test and lets the others pass. It refers to the loop's
            // step, so it is cleared before the loop moves on and before the checks run.
            dbfiles::SetStepHook([&](const QString& s) {
                if (s == step) throw db::Error(QStringLiteral("forced failure"));
            });
            EXPECT_THROW(op.run(), db::Error) << op.name << " " << step.toStdString();
            dbfiles::SetStepHook({});
            EXPECT_TRUE(zorvmsDMForm->mainADOC.IsOpen()) << op.name << " " << step.toStdString();
            EXPECT_EQ(DumpRows(zorvmsDMForm->mainADOC), before)
                << op.name << " " << step.toStdString();
            // Compared once through the open connection and once from the file, so the connection
            // cannot be left on a different file from the one on disk.
            EXPECT_EQ(DumpOnDisk(), before) << op.name << " " << step.toStdString();
            EXPECT_TRUE(DataFolderLeftovers().isEmpty())
                << op.name << " " << step.toStdString() << " "
                << DataFolderLeftovers().join(QLatin1Char(' ')).toStdString();
        }
    }
}

// ---- exit backup ----------------------------------------------------------------------------

TEST(ExitBackup, NameCarriesTheDateAndTheFolderIsUnderTheProgramWhenRelative) {
    // The date goes in as yyMMdd with leading zeros: 7 March 2024 becomes 240307.
    EXPECT_EQ(dbfiles::ExitBackupFileName(QDate(2024, 3, 7)), QStringLiteral("zorv240307.vqb"));
    EXPECT_EQ(dbfiles::ExitBackupFileName(QDate(2009, 12, 31)), QStringLiteral("zorv091231.vqb"));
    const QString folder = dbfiles::ExitBackupFolder(QStringLiteral("/opt/zorv"));
    EXPECT_TRUE(QDir::isAbsolutePath(folder));
#ifndef Q_OS_WIN
    // Left out on Windows, where a path without a drive is not absolute and the result would carry
    // one.
    EXPECT_EQ(folder, QStringLiteral("/opt/zorv/lybak"));
#endif
}

// The limit is exclusive: with today at 20 March, a backup made on the 5th is 15 days old and
// stays, one made on the 4th is 16 days old and goes. A date in the future or an invalid date
// never counts as expired.
TEST(ExitBackup, BackupsOlderThanFifteenCalendarDaysExpire) {
    const QDate today(2024, 3, 20);
    struct Case {
        int daysAgo;
        bool expired;
    } cases[] = {{0, false}, {1, false}, {15, false}, {16, true}, {400, true}, {-1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(dbfiles::ExitBackupExpired(today.addDays(-c.daysAgo), today), c.expired)
            << c.daysAgo;
    EXPECT_FALSE(dbfiles::ExitBackupExpired(QDate(), today));
}

// A file is deleted only if it is a regular file, has the backup extension in either case, and was
// made more than 15 days ago. The folder, the link and the text file each miss one of the first
// two conditions, although all are dated as old.
TEST(ExitBackup, WritesTodaysCopyAndDeletesOnlyExpiredRegularBackupFiles) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zorv.vqd"));
    WriteFile(database, "first");
    const QString folder = dir.filePath(QStringLiteral("lybak"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/old.vqb")));  // a folder: kept
    const QString keep = dir.filePath(QStringLiteral("keep.txt"));
    WriteFile(keep, "must survive");
    WriteFile(folder + QStringLiteral("/zorv240304.vqb"), "16 days");
    WriteFile(folder + QStringLiteral("/zorv240305.vqb"), "15 days");
    WriteFile(folder + QStringLiteral("/ZORV240101.VQB"), "old, upper case");
    WriteFile(folder + QStringLiteral("/zorv240101.txt"), "old, other kind");
    // Kept as a link, and its target must survive too, which is checked at the end.
    std::filesystem::create_symlink(keep.toStdString(),
                                    (folder + QStringLiteral("/link.vqb")).toStdString());
    const QDate today(2024, 3, 20);
    // The day each file was made; anything not named here was made long ago.
    const QMap<QString, QDate> made{{QStringLiteral("zorv240304.vqb"), QDate(2024, 3, 4)},
                                    {QStringLiteral("zorv240305.vqb"), QDate(2024, 3, 5)},
                                    {QStringLiteral("zorv240320.vqb"), today}};
    // Stands in for the creation date, which a test cannot easily set on a real file. Unlisted
    // names fall back to the year 2000, so they are old enough to expire.
    const auto created = [&](const QFileInfo& f) {
        return made.value(f.fileName(), QDate(2000, 1, 1));
    };

    ASSERT_TRUE(dbfiles::WriteExitBackup(database, folder, today, created));
    WriteFile(database, "second");
    // A second run on the same day replaces the copy of the first, so the file holds the later
    // content and the day keeps a single backup.
    ASSERT_TRUE(dbfiles::WriteExitBackup(database, folder, today, created));

    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                              QDir::Hidden | QDir::System);
    left.sort();
    // Gone are zorv240304.vqb, by its age of 16 days, and ZORV240101.VQB, which shows that the
    // extension is matched without regard to case.
    EXPECT_EQ(left, (QStringList{"link.vqb", "old.vqb", "zorv240101.txt", "zorv240305.vqb",
                                 "zorv240320.vqb"}));
    EXPECT_EQ(ReadAll(folder + QStringLiteral("/zorv240320.vqb")), QByteArray("second"));
    EXPECT_EQ(ReadAll(keep), QByteArray("must survive"));
}

TEST(ExitBackup, MakesAMissingFolderAndSkipsEverythingWhenItCannot) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zorv.vqd"));
    WriteFile(database, "data");
    const QDate today(2024, 3, 20);
    // Both missing levels, a and b, have to be made. No date function is passed here, so the
    // default one is used.
    EXPECT_TRUE(dbfiles::WriteExitBackup(database, dir.filePath(QStringLiteral("a/b")), today));
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("a/b/zorv240320.vqb"))), QByteArray("data"));
    // Under a plain file no folder can be made.
    EXPECT_FALSE(dbfiles::WriteExitBackup(database, database + QStringLiteral("/lybak"), today));
    // A copy that fails deletes no older backup.
    const QString folder = dir.filePath(QStringLiteral("a/b"));
    WriteFile(folder + QStringLiteral("/zorv200101.vqb"), "old");
    EXPECT_FALSE(
        dbfiles::WriteExitBackup(dir.filePath(QStringLiteral("missing.vqd")), folder, today));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/zorv200101.vqb")));
}

// Checks the real creation date read from the file system, which the earlier test replaces with a
// function of its own.
TEST(ExitBackup, AFreshFileCountsAsMadeToday) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.vqb"));
    WriteFile(file, "x");
    EXPECT_EQ(dbfiles::FileCreatedDate(QFileInfo(file)), QDate::currentDate());
}

}  // namespace
