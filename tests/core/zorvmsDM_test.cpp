// Tests of the data module: every shared statement compiles against the schema, and the
// database opens only with its key.
#include "core/zorvmsDM.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "core/schema.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/value.h"
#include "support/prepare.h"
#include "support/qt_print.h"
#include "support/rows.h"

namespace {

// A program folder holding a freshly built data/zorv.vqd.
class ProgramFolder : public ::testing::Test {
protected:
    // The data folder is made first because CreateDatabase throws when the target's folder is
    // missing, as a later test checks. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("data")));
        CreateDatabase(TzorvmsDMForm::DatabaseFilePath(dir_.path()), DatabaseKey(),
                       InitialAdminPassword());
    }
    QString DatabaseFile() const { return TzorvmsDMForm::DatabaseFilePath(dir_.path()); }
    // Deleted with the fixture object, which gtest builds anew for each test, so changes one test
    // makes to the database never reach another. A data module local to a test body is destroyed
    // before this folder goes.
    QTemporaryDir dir_;
};

TEST_F(ProgramFolder, EveryComponentStatementCompilesAgainstTheSchema) {
    TzorvmsDMForm dm;
    dm.OpenDatabase(dir_.path());
    EXPECT_EQ(dm.Components().size(), 125u);
    // Compared with the component count at the end: a name used twice would leave the set smaller
    // than 125.
    QSet<QString> names;
    for (const TzorvmsDMForm::Component& c : dm.Components()) {
        names.insert(c.name);
        EXPECT_EQ(c.dataset->GetConnection(), &dm.mainADOC) << c.name.toStdString();
        // These two carry no SQL text after opening, so there is nothing to compile; the check
        // pins that emptiness instead.
        if (c.name == QLatin1String("ADODS_list") || c.name == QLatin1String("ADOQ_change")) {
            EXPECT_TRUE(c.dataset->SQL().isEmpty());
            continue;
        }
        // EXPECT rather than ASSERT, so one broken statement does not hide the others; the
        // component's name identifies each failure.
        EXPECT_TRUE(Prepares(dm.mainADOC, c.dataset->SQL())) << c.name.toStdString();
    }
    EXPECT_EQ(names.size(), 125);
}

TEST_F(ProgramFolder, OpensTheProgramDatabaseAndReadsItThroughTheComponents) {
    TzorvmsDMForm dm;
    dm.OpenDatabase(dir_.path());
    dm.ADODS_gzqx.Open();
    EXPECT_EQ(dm.ADODS_gzqx.RecordCount(), 43);
    // The parameter is set before Open because the query filters on it. The ASSERT on the row
    // count guards the field read that follows.
    dm.ADOQ_xmbmxx.SetParam(QStringLiteral("xmbm"), QStringLiteral("001"));
    dm.ADOQ_xmbmxx.Open();
    ASSERT_EQ(dm.ADOQ_xmbmxx.RecordCount(), 1);
    EXPECT_EQ(dm.ADOQ_xmbmxx.FieldByName(QStringLiteral("项目类别")).AsString(),
              QStringLiteral("基础类"));
    // Reopening (as restore does) closes the components first.
    dm.OpenDatabase(dir_.path());
    EXPECT_FALSE(dm.ADODS_gzqx.Active());
    EXPECT_TRUE(dm.mainADOC.IsOpen());
}

TEST_F(ProgramFolder, OpenDatabaseFailsForAMissingFile) {
    ASSERT_TRUE(QFile::remove(DatabaseFile()));
    TzorvmsDMForm dm;
    EXPECT_THROW(dm.OpenDatabase(dir_.path()), db::Error);
    EXPECT_FALSE(dm.mainADOC.IsOpen());
    // SQLite by default creates a file that is missing when it opens it, so this checks that the
    // failed open left no empty database behind.
    EXPECT_FALSE(QFile::exists(DatabaseFile()));
}

TEST_F(ProgramFolder, OpeningAFileWithoutSomeOfTheProgramsIndexesMakesThemAndTouchesNoRow) {
    QString rows;
    {
        // A file from before the newer indexes, one of the oldest gone as well.
        db::Connection c;
        // A plain connection is used because the data module's OpenDatabase would put the dropped
        // indexes back. It goes out of scope before the module opens the same file.
        c.Open(DatabaseFile(), DatabaseKey());
        c.ExecScript(QStringLiteral(
            "drop index [ix_技师提醒_提醒标志]; drop index [ix_开房提醒_提醒标志]; "
            "drop index [ix_员工提成_技师编号]; drop index [ix_顾客消费_结帐标志]; "
            "drop index [ix_顾客消费_结帐标志_帐单号]; drop index [ix_结帐单_结帐状态]; "
            "insert into [技师提醒] ([提醒内容],[提醒标志]) values('到钟',0),('已报',1); "
            "insert into [员工提成] ([技师编号],[服务时间]) values('01','2024-03-10 10:00:00');"));
        // Dumped after the inserts, so the later comparison covers rows that the rebuilt indexes
        // have to take in.
        rows = testsupport::DumpRows(c);
    }
    TzorvmsDMForm dm;
    dm.OpenDatabase(dir_.path());
    EXPECT_EQ(SchemaOf(dm.mainADOC), ProgramSchema());
    EXPECT_EQ(testsupport::DumpRows(dm.mainADOC), rows);
    // Zero means nothing was left to create: OpenDatabase had already made the indexes, and a
    // second call changes nothing.
    EXPECT_EQ(CreateMissingIndexes(dm.mainADOC), 0);

    // The minute tick's reminder reads and tag totals, the commission query and the hung bills
    // walk the new indexes.
    const struct {
        const char* select;
        // Looked for as a substring of the plan's detail text. One index name here is the start of
        // another, so the longer needle tells them apart, and the column list in brackets also
        // pins the search terms: a plan matching only 结帐标志 and 帐单号 would fail the three-column
        // case.
        const char* index;
    } plans[] = {
        {"select * from [技师提醒] where [提醒标志]=0", "ix_技师提醒_提醒标志"},
        {"select * from [开房提醒] where [提醒标志]=0", "ix_开房提醒_提醒标志"},
        {"select * from [员工提成] where [技师编号]='01' and [服务时间]>='2024-03-01 00:00:00' "
         "and [服务时间]<='2024-03-31 23:59:59'",
         "ix_员工提成_技师编号"},
        {"select sum([消费金额]) from [顾客消费] where [帐单号]='KD1' and [手牌号]='001' and "
         "[结帐标志]=0",
         "ix_顾客消费_结帐标志_帐单号 (结帐标志=? AND 帐单号=? AND 手牌号=?)"},
        // In the order the window lists them, with no sort of its own.
        {"select [会员编号],[帐单号] from [结帐单] where [结帐状态]='挂帐' order by [会员编号]",
         "ix_结帐单_结帐状态 (结帐状态=?)"},
    };
    for (const auto& p : plans) {
        db::Dataset plan(&dm.mainADOC,
                         QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(p.select));
        plan.Open();
        ASSERT_FALSE(plan.IsEmpty()) << p.select;
        EXPECT_TRUE(plan.FieldByName(QStringLiteral("detail"))
                        .AsString()
                        .contains(QString::fromUtf8(p.index)))
            << p.select << ": "
            << plan.FieldByName(QStringLiteral("detail")).AsString().toStdString();
    }
}

// The database file is encrypted: only the key opens it, and a plain SQLite reader does
// not even recognise it as a database.
void ExpectOnlyTheKeyOpens(const QString& file) {
    SCOPED_TRACE(file.toStdString());
    const QByteArray key = DatabaseKey();
    // Near misses of the key: empty, one byte short, one byte long, and the other letter case. The
    // last picks whichever case differs, so a key "ab1" would be tried as "AB1" and "aB1" as
    // "ab1".
    for (const QByteArray& wrong : {QByteArray(), key.left(key.size() - 1), key + "0",
                                    key.toLower() == key ? key.toUpper() : key.toLower()}) {
        db::Connection c;
        // Only the length is printed, which keeps the key's text out of the test log.
        EXPECT_THROW(c.Open(file, wrong), db::Error) << "key of length " << wrong.size();
        EXPECT_FALSE(c.IsOpen());
    }
    db::Connection c;
    c.Open(file, key);
    // Reading a table shows that the pages really decrypt, beyond Open merely returning.
    EXPECT_EQ(db::AsInteger(c.Scalar(QStringLiteral("select count(*) from [操作权限集合表]"))), 43);
    c.Close();

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The length 16 is given because the header ends in a NUL byte, which the constructor without
    // a length would drop.
    EXPECT_FALSE(bytes.startsWith(QByteArray("SQLite format 3\0", 16)));
    // A plain SQLite file stores its table names and CREATE statements as readable text, so
    // finding either string would mean unencrypted pages.
    EXPECT_FALSE(bytes.contains(QStringLiteral("操作权限集合表").toUtf8()));
    EXPECT_FALSE(bytes.contains(QByteArrayLiteral("CREATE TABLE")));
}

TEST_F(ProgramFolder, DatabaseOpensOnlyWithItsKey) { ExpectOnlyTheKeyOpens(DatabaseFile()); }

// The file the build put beside the program (the tests run from the same folder).
TEST(ShippedDatabase, OpensOnlyWithItsKey) {
    const QString shipped = TzorvmsDMForm::DatabaseFilePath(QCoreApplication::applicationDirPath());
    // GTEST_SKIP returns from the test, so a missing file is reported as skipped and not as a
    // failure to open.
    if (!QFile::exists(shipped)) GTEST_SKIP() << "the build has not made " << shipped.toStdString();
    ExpectOnlyTheKeyOpens(shipped);
}

TEST_F(ProgramFolder, CreateDatabaseRefusesAnExistingFileAndLeavesItAlone) {
    QFile f(DatabaseFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole content is kept, so even a rewrite that leaves the file readable would show.
    const QByteArray before = f.readAll();
    f.close();
    EXPECT_THROW(CreateDatabase(DatabaseFile(), DatabaseKey(), InitialAdminPassword()),
                 std::exception);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(ProgramFolder, CreateDatabaseLeavesNoFileWhenItFails) {
    const QString file = dir_.filePath(QStringLiteral("new.vqd"));
    // An empty password and one of spaces only are both refused. The check inside the loop matters
    // to the second pass: a leftover file would make CreateDatabase throw for existing, whatever
    // the password.
    for (const QString& password : {QString(), QStringLiteral("   ")}) {
        EXPECT_THROW(CreateDatabase(file, DatabaseKey(), password), std::exception);
        EXPECT_FALSE(QFile::exists(file));
    }
    const QString nowhere = dir_.filePath(QStringLiteral("missing/zorv.vqd"));
    EXPECT_THROW(CreateDatabase(nowhere, DatabaseKey(), InitialAdminPassword()), std::exception);
    EXPECT_FALSE(QFile::exists(nowhere));
}

// The build's tool writes the file, replacing an older one only with a complete new file.
TEST_F(ProgramFolder, ToolReplacesAnExistingDatabase) {
    const QString tool =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zorvms_mkdb"));
    if (!QFile::exists(tool)) GTEST_SKIP() << "the build has not made the tool";
    db::Connection old;
    old.Open(DatabaseFile(), DatabaseKey());
    // A marker row: a new database has none in this table, so a count of 0 afterwards proves the
    // file was replaced.
    old.Exec(QStringLiteral("insert into [技师类型] ([类型编号]) values('01')"));
    old.Close();

    // QProcess::execute waits for the tool and returns a negative code if it cannot start or
    // crashes, so 0 means it ran to a normal end.
    EXPECT_EQ(QProcess::execute(tool, {DatabaseFile()}), 0);
    db::Connection c;
    c.Open(DatabaseFile(), DatabaseKey());
    EXPECT_EQ(db::AsInteger(c.Scalar(QStringLiteral("select count(*) from [技师类型]"))), 0);
    EXPECT_EQ(db::AsInteger(c.Scalar(QStringLiteral("select count(*) from [操作人员]"))), 1);
    // No ".new" file may remain beside the database after a successful replacement.
    EXPECT_FALSE(QFile::exists(DatabaseFile() + QStringLiteral(".new")));

    EXPECT_NE(QProcess::execute(tool, {}), 0);
}

}  // namespace
