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
#include "platform/db/error.h"
#include "platform/db/value.h"
#include "support/prepare.h"
#include "support/qt_print.h"

namespace {

// A program folder holding a freshly built data/zorv.vqd.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("data")));
        CreateDatabase(TzorvmsDMForm::DatabaseFilePath(dir_.path()), DatabaseKey(),
                       InitialAdminPassword());
    }
    QString DatabaseFile() const { return TzorvmsDMForm::DatabaseFilePath(dir_.path()); }
    QTemporaryDir dir_;
};

TEST_F(ProgramFolder, EveryComponentStatementCompilesAgainstTheSchema) {
    TzorvmsDMForm dm;
    dm.OpenDatabase(dir_.path());
    EXPECT_EQ(dm.Components().size(), 125u);
    QSet<QString> names;
    for (const TzorvmsDMForm::Component& c : dm.Components()) {
        names.insert(c.name);
        EXPECT_EQ(c.dataset->GetConnection(), &dm.mainADOC) << c.name.toStdString();
        if (c.name == QLatin1String("ADODS_list") || c.name == QLatin1String("ADOQ_change")) {
            EXPECT_TRUE(c.dataset->SQL().isEmpty());
            continue;
        }
        EXPECT_TRUE(Prepares(dm.mainADOC, c.dataset->SQL())) << c.name.toStdString();
    }
    EXPECT_EQ(names.size(), 125);
}

TEST_F(ProgramFolder, OpensTheProgramDatabaseAndReadsItThroughTheComponents) {
    TzorvmsDMForm dm;
    dm.OpenDatabase(dir_.path());
    dm.ADODS_gzqx.Open();
    EXPECT_EQ(dm.ADODS_gzqx.RecordCount(), 43);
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
    EXPECT_FALSE(QFile::exists(DatabaseFile()));
}

// The database file is encrypted: only the key opens it, and a plain SQLite reader does
// not even recognise it as a database.
void ExpectOnlyTheKeyOpens(const QString& file) {
    SCOPED_TRACE(file.toStdString());
    const QByteArray key = DatabaseKey();
    for (const QByteArray& wrong : {QByteArray(), key.left(key.size() - 1), key + "0",
                                    key.toLower() == key ? key.toUpper() : key.toLower()}) {
        db::Connection c;
        EXPECT_THROW(c.Open(file, wrong), db::Error) << "key of length " << wrong.size();
        EXPECT_FALSE(c.IsOpen());
    }
    db::Connection c;
    c.Open(file, key);
    EXPECT_EQ(db::AsInteger(c.Scalar(QStringLiteral("select count(*) from [操作权限集合表]"))), 43);
    c.Close();

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.startsWith(QByteArray("SQLite format 3\0", 16)));
    EXPECT_FALSE(bytes.contains(QStringLiteral("操作权限集合表").toUtf8()));
    EXPECT_FALSE(bytes.contains(QByteArrayLiteral("CREATE TABLE")));
}

TEST_F(ProgramFolder, DatabaseOpensOnlyWithItsKey) { ExpectOnlyTheKeyOpens(DatabaseFile()); }

// The file the build put beside the program (the tests run from the same folder).
TEST(ShippedDatabase, OpensOnlyWithItsKey) {
    const QString shipped = TzorvmsDMForm::DatabaseFilePath(QCoreApplication::applicationDirPath());
    if (!QFile::exists(shipped)) GTEST_SKIP() << "the build has not made " << shipped.toStdString();
    ExpectOnlyTheKeyOpens(shipped);
}

TEST_F(ProgramFolder, CreateDatabaseRefusesAnExistingFileAndLeavesItAlone) {
    QFile f(DatabaseFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    EXPECT_THROW(CreateDatabase(DatabaseFile(), DatabaseKey(), InitialAdminPassword()),
                 std::exception);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(ProgramFolder, CreateDatabaseLeavesNoFileWhenItFails) {
    const QString file = dir_.filePath(QStringLiteral("new.vqd"));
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
    old.Exec(QStringLiteral("insert into [技师类型] ([类型编号]) values('01')"));
    old.Close();

    EXPECT_EQ(QProcess::execute(tool, {DatabaseFile()}), 0);
    db::Connection c;
    c.Open(DatabaseFile(), DatabaseKey());
    EXPECT_EQ(db::AsInteger(c.Scalar(QStringLiteral("select count(*) from [技师类型]"))), 0);
    EXPECT_EQ(db::AsInteger(c.Scalar(QStringLiteral("select count(*) from [操作人员]"))), 1);
    EXPECT_FALSE(QFile::exists(DatabaseFile() + QStringLiteral(".new")));

    EXPECT_NE(QProcess::execute(tool, {}), 0);
}

}  // namespace
