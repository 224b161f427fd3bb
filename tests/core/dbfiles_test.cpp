// Tests of the database file care: backup copies, restore, compacting and the exit backup,
// including a failure forced at every step of restore and compacting.
#include "core/dbfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <filesystem>
#include <stdexcept>

#include "core/schema.h"
#include "core/zorvmsDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/value.h"
#include "support/fixture.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every row of every table, in table and rowid order, as one text.
QString Dump(db::Connection& c) {
    db::Dataset tables(&c, QStringLiteral("select name from sqlite_master where type='table' "
                                          "order by name"));
    tables.Open();
    QStringList out;
    for (tables.First(); !tables.Eof(); tables.Next()) {
        const QString name = tables.Fields(0).AsString();
        db::Dataset rows(&c, QStringLiteral("select * from \"%1\" order by rowid").arg(name));
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QStringList cells{name};
            for (int i = 0; i < rows.FieldCount(); ++i) cells << rows.Fields(i).AsString();
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out.join(QLatin1Char('\n'));
}

// A program folder holding a fresh database, with the data module open on it.
class DbFiles : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(QDir(Dir()).mkpath(QStringLiteral("backup")));
    }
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
        return Dump(c);
    }
};

// ---- backup ---------------------------------------------------------------------------------

TEST_F(DbFiles, BackupIsAByteIdenticalCopyThatReplacesTheOlderOne) {
    const QString backup = Path(QStringLiteral("backup"));
    WriteFile(dbfiles::BackupFilePath(backup), "older backup");
    dbfiles::BackupDatabase(zorvmsDMForm->mainADOC, backup);
    EXPECT_EQ(dbfiles::BackupFilePath(backup), Path(QStringLiteral("backup/zorv.vqb")));
    EXPECT_EQ(ReadAll(dbfiles::BackupFilePath(backup)), ReadAll(Live()));
    EXPECT_EQ(QDir(backup).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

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
    zorvmsDMForm->mainADOC.Exec(QStringLiteral("rollback"));

    // A target that cannot be replaced (a folder of that name) fails before touching it.
    const QString other = Path(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(dbfiles::BackupFilePath(other)));
    EXPECT_THROW(dbfiles::BackupDatabase(zorvmsDMForm->mainADOC, other), db::Error);
    EXPECT_EQ(QDir(other).entryList(QDir::Files | QDir::Hidden).size(), 0);

    EXPECT_EQ(ReadAll(dbfiles::BackupFilePath(backup)), QByteArray("older backup"));
    EXPECT_EQ(QDir(backup).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// ---- restore --------------------------------------------------------------------------------

TEST_F(DbFiles, RestoreBringsBackTheOlderDatabaseAndReopensTheDataModule) {
    dbfiles::BackupDatabase(zorvmsDMForm->mainADOC, Path(QStringLiteral("backup")));
    const QString before = Dump(zorvmsDMForm->mainADOC);
    AddOperator(QStringLiteral("新来的"));
    zorvmsDMForm->ADODS_gzry.Open();

    dbfiles::RestoreDatabase(*zorvmsDMForm, Dir(), Path(QStringLiteral("backup/zorv.vqb")));

    EXPECT_TRUE(zorvmsDMForm->mainADOC.IsOpen());
    EXPECT_FALSE(
        zorvmsDMForm->ADODS_gzry.Active());  // every component is closed with the connection
    EXPECT_EQ(Dump(zorvmsDMForm->mainADOC), before);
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
    std::filesystem::create_symlink(Live().toStdString(),
                                    Path(QStringLiteral("backup/link.vqb")).toStdString());
    AddOperator(QStringLiteral("新来的"));
    const QString before = Dump(zorvmsDMForm->mainADOC);

    const char* cases[] = {"text.vqb",   "otherkey.vqb", "notables.vqb",
                           "folder.vqb", "link.vqb",     "missing.vqb"};
    for (const char* name : cases) {
        const QString file = Path(QStringLiteral("backup/") + QString::fromUtf8(name));
        EXPECT_THROW(dbfiles::RestoreDatabase(*zorvmsDMForm, Dir(), file), db::Error) << name;
        EXPECT_TRUE(zorvmsDMForm->mainADOC.IsOpen()) << name;
        EXPECT_EQ(DumpOnDisk(), before) << name;
        EXPECT_TRUE(DataFolderLeftovers().isEmpty())
            << name << DataFolderLeftovers().join(QLatin1Char(' ')).toStdString();
    }
    // The live file itself, under its own name.
    EXPECT_THROW(dbfiles::RestoreDatabase(*zorvmsDMForm, Dir(), Live()), db::Error);
    EXPECT_EQ(DumpOnDisk(), before);
}

// ---- compacting -----------------------------------------------------------------------------

TEST_F(DbFiles, CompactingKeepsEveryRowTheKeyAndTheAutonumbersAndDropsFreePages) {
    Db().Exec(QStringLiteral("begin"));
    for (int i = 0; i < 300; ++i)
        zorvmsDMForm->mainADOC.Exec(
            QStringLiteral("insert into [即时提醒] values(?1,'08:00:00',?2)"),
            {i, QString(200, QLatin1Char('x'))});
    Db().Exec(QStringLiteral("commit"));
    AddOperator(QStringLiteral("甲"));
    zorvmsDMForm->mainADOC.Exec(
        QStringLiteral("insert into [预订包间] ([预订状态]) values('预订中')"));
    zorvmsDMForm->mainADOC.Exec(QStringLiteral("delete from [预订包间]"));
    zorvmsDMForm->mainADOC.Exec(QStringLiteral("delete from [即时提醒]"));
    const QString before = Dump(zorvmsDMForm->mainADOC);
    const qint64 sizeBefore = QFileInfo(Live()).size();
    ASSERT_GT(db::AsInteger(zorvmsDMForm->mainADOC.Scalar(QStringLiteral("PRAGMA freelist_count"))),
              0);

    dbfiles::CompactDataFile(*zorvmsDMForm, Dir());

    EXPECT_TRUE(zorvmsDMForm->mainADOC.IsOpen());
    EXPECT_EQ(Dump(zorvmsDMForm->mainADOC), before);  // sqlite_sequence included: no key is reused
    EXPECT_EQ(db::AsInteger(zorvmsDMForm->mainADOC.Scalar(QStringLiteral("PRAGMA freelist_count"))),
              0);
    EXPECT_LT(QFileInfo(Live()).size(), sizeBefore);
    EXPECT_TRUE(DataFolderLeftovers().isEmpty())
        << DataFolderLeftovers().join(QLatin1Char(' ')).toStdString();
    db::Connection wrongKey;
    EXPECT_THROW(wrongKey.Open(Live(), "AnotherKey99"), db::Error);
}

TEST_F(DbFiles, CompactingReplacesAStaleCopyLeftFromBefore) {
    WriteFile(Path(QStringLiteral("data/zorv1.vqd")), "left over");
    const QString before = Dump(zorvmsDMForm->mainADOC);
    dbfiles::CompactDataFile(*zorvmsDMForm, Dir());
    EXPECT_EQ(DumpOnDisk(), before);
    EXPECT_TRUE(DataFolderLeftovers().isEmpty())
        << DataFolderLeftovers().join(QLatin1Char(' ')).toStdString();
}

// ---- a failure at every step ----------------------------------------------------------------

TEST_F(DbFiles, AFailureAtAnyStepOfRestoreOrCompactingLeavesTheDatabaseAsItWas) {
    dbfiles::BackupDatabase(zorvmsDMForm->mainADOC, Path(QStringLiteral("backup")));
    AddOperator(QStringLiteral("新来的"));
    const QString before = Dump(zorvmsDMForm->mainADOC);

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
            dbfiles::SetStepHook([&](const QString& s) {
                if (s == step) throw db::Error(QStringLiteral("forced failure"));
            });
            EXPECT_THROW(op.run(), db::Error) << op.name << " " << step.toStdString();
            dbfiles::SetStepHook({});
            EXPECT_TRUE(zorvmsDMForm->mainADOC.IsOpen()) << op.name << " " << step.toStdString();
            EXPECT_EQ(Dump(zorvmsDMForm->mainADOC), before) << op.name << " " << step.toStdString();
            EXPECT_EQ(DumpOnDisk(), before) << op.name << " " << step.toStdString();
            EXPECT_TRUE(DataFolderLeftovers().isEmpty())
                << op.name << " " << step.toStdString() << " "
                << DataFolderLeftovers().join(QLatin1Char(' ')).toStdString();
        }
    }
}

// ---- exit backup ----------------------------------------------------------------------------

TEST(ExitBackup, NameCarriesTheDateAndTheFolderIsUnderTheProgramWhenRelative) {
    EXPECT_EQ(dbfiles::ExitBackupFileName(QDate(2024, 3, 7)), QStringLiteral("zorv240307.vqb"));
    EXPECT_EQ(dbfiles::ExitBackupFileName(QDate(2009, 12, 31)), QStringLiteral("zorv091231.vqb"));
    const QString folder = dbfiles::ExitBackupFolder(QStringLiteral("/opt/zorv"));
    EXPECT_TRUE(QDir::isAbsolutePath(folder));
#ifndef Q_OS_WIN
    EXPECT_EQ(folder, QStringLiteral("/opt/zorv/lybak"));
#endif
}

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
    std::filesystem::create_symlink(keep.toStdString(),
                                    (folder + QStringLiteral("/link.vqb")).toStdString());
    const QDate today(2024, 3, 20);
    // The day each file was made; anything not named here was made long ago.
    const QMap<QString, QDate> made{{QStringLiteral("zorv240304.vqb"), QDate(2024, 3, 4)},
                                    {QStringLiteral("zorv240305.vqb"), QDate(2024, 3, 5)},
                                    {QStringLiteral("zorv240320.vqb"), today}};
    const auto created = [&](const QFileInfo& f) {
        return made.value(f.fileName(), QDate(2000, 1, 1));
    };

    ASSERT_TRUE(dbfiles::WriteExitBackup(database, folder, today, created));
    WriteFile(database, "second");
    ASSERT_TRUE(dbfiles::WriteExitBackup(database, folder, today, created));

    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                              QDir::Hidden | QDir::System);
    left.sort();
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

TEST(ExitBackup, AFreshFileCountsAsMadeToday) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.vqb"));
    WriteFile(file, "x");
    EXPECT_EQ(dbfiles::FileCreatedDate(QFileInfo(file)), QDate::currentDate());
}

}  // namespace
