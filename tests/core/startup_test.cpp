// Start-up: its order, the splash, a database that cannot be opened, the INI file and the
// input-method dialog and fields.
#include "core/startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include "core/board.h"
#include "core/gzrysingle.h"
#include "core/inifile.h"
#include "core/login.h"
#include "core/main.h"
#include "core/schema.h"
#include "core/splash.h"
#include "core/srf.h"
#include "core/zorvmsDM.h"
#include "platform/db/connection.h"
#include "platform/ui/inputmethod.h"
#include "support/fixture.h"
#include "support/holder.h"
#include "support/readonly.h"
#include "support/seed.h"

namespace {

using testsupport::AppFixture;

// The program's forms in the order they are created.
const char* const kAllForms[] = {
    "TLoginForm",        "TmainForm",         "TxtjsForm",           "TbqxxForm",
    "TbackupForm",       "TrestoreForm",      "TsjqlForm",           "TsjysForm",
    "TczszForm",         "TgzrysingleForm",   "TselctdirectoryForm", "TysgcForm",
    "TreloginForm",      "TuserinfoForm",     "TchangemmForm",       "TxtszForm",
    "TspfjForm",         "TplspfjForm",       "TspszForm",           "TsplbForm",
    "TtcszForm",         "TfwbcForm",         "TjsszForm",           "ThydjForm",
    "TyhfaForm",         "TjflxForm",         "TfjlxForm",           "TjsglForm",
    "TjspbForm",         "TfwsxxreportForm",  "TMoraPreview",        "ThyglForm",
    "ThyxxForm",         "ThyczForm",         "TxgmmForm",           "ThyzzForm",
    "ThyzzhzreportForm", "ThyczhzreportForm", "ThyczreportForm",     "ThyxfqkreportForm",
    "ThyxxreportForm",   "TgrxfmxreportForm", "TxzdhspForm",         "TdhspjlreportForm",
    "TgkkdForm",         "TzjxfForm",         "TxfdjreportForm",     "TgktcForm",
    "TxfzdreportForm",   "TxfzdForm",         "TxzjsForm",           "TsyjzForm",
    "ThymmForm",         "TjdyhForm",         "TjzdreportForm",      "TlhjzForm",
    "TgzdjzForm",        "TgzdreportForm",    "TtxckForm",           "TxgdjForm",
    "TthspForm",         "TbtjsForm",         "TspztForm",           "TxfmxreportForm",
    "TxfmxForm",         "TffdjqForm",        "TdjqglForm",          "TyycxForm",
    "TbkxfmxForm",       "TjzdcxForm",        "TfwstccxForm",        "TyybbForm",
    "TspxftjForm",       "TskmxreportForm",   "TygtctjreportForm",   "TygtcmxreportForm",
    "TyyybbreportForm",  "TryybbreportForm",  "TspxfmxreportForm",   "TspxfhzreportForm",
    "TsymxcxForm",       "TbkxfmxreportForm", "TjzdcxreportForm",    "TmrtxForm",
    "ThbdlForm",         "TjbxxreportForm",   "TjbxxhzreportForm",   "TspglForm",
    "TcgthForm",         "TcbfxForm",         "TcbfxreportForm",     "TcgjhForm",
    "TcgjhreportForm",   "TcgjhxgspForm",     "TcgjhzjspForm",       "TbsbyForm",
    "TkcdbForm",         "TkcbjForm",         "TkcbjreportForm",     "TdjmxreportForm",
    "TdjcxForm",         "TdjhzreportForm",   "TyfysForm",           "TdqkcreportForm",
    "TdqkccxForm",       "TghsxxsForm",       "TghsxxForm",          "TghsxxreportForm",
    "TckszsForm",        "TckszForm",         "TcwzhglForm",         "TfyxmForm",
    "TfysrhzreportForm", "TfysrmxreportForm", "TfyszForm",           "TsrszForm",
    "TysyfhzreportForm", "TjyqkreportForm",   "TlbxxreportForm",     "TlbxxcxForm",
    "TsjcxForm",         "TphotoForm",        "TfwsdjForm",          "TkdxxreportForm",
    "TydglForm",         "TxzydbkForm",       "TydbjreportForm",     "TyddjlrForm",
    "TsrfForm",
};

// A file that cannot be opened gives the same empty result as an empty file, so a missing file
// compares equal before and after a start-up.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Start-up runs against the fixture's program folder with its own data module.
class StartupTest : public AppFixture {
protected:
    // The base set-up leaves a data module behind. It is deleted and its global cleared, so that a
    // test can tell from the pointer whether start-up made one and, after a failure, freed it
    // again.
    void SetUp() override {
        AppFixture::SetUp();
        delete zorvmsDMForm;  // start-up makes its own
        zorvmsDMForm = nullptr;
    }
    // The trace callback may hold references to locals of a test that has already returned, so it
    // is replaced by an empty one before the rest is torn down.
    void TearDown() override {
        SetStartupTrace({});
        AppFixture::TearDown();
    }
    // Opening with WriteOnly truncates, so the text becomes the whole file and earlier entries are
    // gone. A failed assertion leaves this helper alone; the calling test runs on.
    void WriteIni(const QString& programFile, const QByteArray& text) {
        QFile f(IniFilePath(programFile));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(StartupTest, RunsItsStepsInOrderWithTheLoginFormFirst) {
    QStringList steps;
    // The callback runs while StartProgram is still working, which makes it possible to look at
    // the globals at the moment a step is reported instead of after the end.
    SetStartupTrace([&](const QString& s) {
        // Each step may rely on the ones before it.
        if (s == QStringLiteral("data module")) {
            // The splash has to exist by the time the data module is reported.
            EXPECT_NE(splashForm, nullptr);
        }
        if (s == QStringLiteral("TLoginForm")) {
            // The first form already finds the connection open, so forms may read the database
            // while they are being created.
            EXPECT_TRUE(zorvmsDMForm->mainADOC.IsOpen());
        }
        steps << s;
    });
    ASSERT_TRUE(StartProgram(ProgramFile()));

    // The forms' own steps are taken from FormCreationOrder, so this list fixes what surrounds
    // them: four steps before the first form, two after the last.
    QStringList expected = {QStringLiteral("title"), QStringLiteral("splash"),
                            QStringLiteral("data module"), QStringLiteral("connection")};
    expected << FormCreationOrder();
    expected << QStringLiteral("input method") << QStringLiteral("login shown");
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("澜岳桑拿洗浴管理系统"));

    // The forms that exist keep the program's order among all its forms.
    const QStringList order = FormCreationOrder();
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.first(), QStringLiteral("TLoginForm"));
    // Index in kAllForms from which the next form is searched, one past the last match. After
    // TgzrysingleForm, found at index 9, the search starts at 10, so TczszForm at index 8 would no
    // longer be found and the test would fail. The same holds for a form listed twice. Names in
    // kAllForms that are not created are simply passed over.
    qsizetype at = 0;
    for (const QString& form : order) {
        const auto* end = std::end(kAllForms);
        const auto* it = std::find(std::begin(kAllForms) + at, end, form.toStdString());
        ASSERT_NE(it, end) << form.toStdString() << " is out of order or unknown";
        at = it - std::begin(kAllForms) + 1;
    }

    // The splash stays up behind the login form.
    ASSERT_NE(splashForm, nullptr);
    EXPECT_TRUE(splashForm->isVisible());
    EXPECT_EQ(splashForm->size(), QSize(500, 228));
    EXPECT_FALSE(splashForm->Picture().isNull());
    EXPECT_TRUE(splashForm->windowFlags() & Qt::FramelessWindowHint);
    ASSERT_NE(LoginForm, nullptr);
    EXPECT_TRUE(LoginForm->isVisible());
}

TEST_F(StartupTest, QtsOwnButtonsAndDialogsSpeakChineseFromStartUpOn) {
    ASSERT_TRUE(StartProgram(ProgramFile()));
    // The box is made after start-up, so its standard buttons take their texts from the
    // translations installed by then.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
}

// Each case spoils the database file in its own way and start-up must refuse it with one error,
// free what it had made and leave the folders untouched. The arrange functions begin by removing
// the file, so no case depends on what the one before left.
TEST_F(StartupTest, DatabaseThatCannotBeOpenedStopsStartUpNamingTheFile) {
    const QString dbFile = TzorvmsDMForm::DatabaseFilePath(Folder());
    struct Case {
        const char* name;
        const char* says;
        std::function<void()> arrange;
    };
    // Builds a database that opens with the program's own key but holds just the tables of the
    // script, so that the key cannot be the reason for the refusal. The connection ends with the
    // lambda, before start-up opens the file.
    const auto keyedWith = [&](const char* script) {
        QFile::remove(dbFile);
        db::Connection c;
        c.Create(dbFile, DatabaseKey());
        c.ExecScript(QString::fromUtf8(script));
    };
    const Case cases[] = {
        {"missing file", "数据库文件不存在", [&] { QFile::remove(dbFile); }},
        {"not a database", "不是本系统的数据库文件",
         [&] {
             QFile::remove(dbFile);
             QFile f(dbFile);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(4096, 'x'));
         }},
        {"wrong key", "不是本系统的数据库文件",
         [&] {
             // The tables are the program's own here and the key alone differs; the message is the
             // same as for a file that is no database.
             QFile::remove(dbFile);
             CreateDatabase(dbFile, QByteArrayLiteral("OtherKey9876"), QStringLiteral("1234"));
         }},
        {"empty file", "不是本系统的数据库文件",
         [&] {
             QFile::remove(dbFile);
             QFile f(dbFile);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }},
        {"another program's tables", "不是本系统的数据库文件",
         [&] { keyedWith("create table [订单] ([编号] INTEGER)"); }},
        {"a table of the program missing", "不是本系统的数据库文件",
         [&] {
             // A complete database that then loses one table: opening it and reading its other
             // tables would work, so start-up has to look for the tables themselves.
             QFile::remove(dbFile);
             CreateDatabase(dbFile, DatabaseKey(), QStringLiteral("1234"));
             db::Connection c;
             c.Open(dbFile, DatabaseKey());
             c.Exec(QStringLiteral("drop table [操作人员]"));
         }},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Both listings are taken after the case is arranged, so a difference later on can come
        // from StartProgram alone, such as a new database in place of the missing one or a
        // leftover side file.
        const QStringList before =
            QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QStringList beforeData = QDir(Folder() + "/data").entryList(QDir::Files);
        const QByteArray bytes = FileBytes(dbFile);
        // The fixture collects messages over the whole test, so they are emptied for each case to
        // make the count of one below mean this start.
        messages.clear();

        EXPECT_FALSE(StartProgram(ProgramFile())) << c.name;

        // An ASSERT rather than an EXPECT, because the lines below read messages[0] and must not
        // run on an empty list.
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error) << c.name;
        EXPECT_TRUE(messages[0].text.contains(dbFile))
            << c.name << ": " << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(QString::fromUtf8(c.says)))
            << c.name << ": " << messages[0].text.toStdString();
        // For the missing file both sides are empty, and they would be if an empty file had been
        // created too; the folder listings below tell these apart.
        EXPECT_EQ(FileBytes(dbFile), bytes) << c.name;
        // The message is shown to whoever starts the program, so the database key must not appear
        // in it.
        EXPECT_FALSE(messages[0].text.contains(QString::fromLatin1(DatabaseKey()))) << c.name;
        // The globals must be null again, not just the windows hidden, since other code takes a
        // non-null pointer for a living form.
        EXPECT_EQ(LoginForm, nullptr) << c.name;
        EXPECT_EQ(splashForm, nullptr) << c.name;
        EXPECT_EQ(zorvmsDMForm, nullptr) << c.name;
        EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before)
            << c.name;
        EXPECT_EQ(QDir(Folder() + "/data").entryList(QDir::Files), beforeData) << c.name;
    }
}

TEST_F(StartupTest, FormThatCannotBeCreatedStopsStartUpAndFreesTheOthers) {
    {
        // The main window's creation empties the fired reminders; here it cannot, after the
        // window has made itself known as the main window.
        db::Connection c;
        c.Open(TzorvmsDMForm::DatabaseFilePath(Folder()), DatabaseKey());
        // A delete trigger in SQLite fires per row, so it takes a stored reminder for the delete
        // to fail. With the table empty the trigger would stay silent and start-up would succeed.
        // The inner block closes this connection before the program starts.
        seed::Reminder(1).At("10:00:00").Text("到时").Insert(c);
        c.ExecScript(
            QStringLiteral("create trigger [keep] before delete on [即时提醒] "
                           "begin select raise(abort, 'kept'); end;"));
    }
    EXPECT_FALSE(StartProgram(ProgramFile()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    EXPECT_EQ(LoginForm, nullptr);
    EXPECT_EQ(mainForm, nullptr);
    // The window had already registered itself as the board when its creation failed, so the
    // registration has to be undone as well, or it would point to a freed window.
    EXPECT_EQ(MainBoard(), nullptr);
    EXPECT_EQ(splashForm, nullptr);
    EXPECT_EQ(zorvmsDMForm, nullptr);
}

// Another connection holding the program's database file.
struct Holder : testsupport::FileHolder {
    // Supplies the program's key, without which the other connection could not read the encrypted
    // file and so could not lock it.
    Holder(const QString& path, const char* script) : FileHolder(path, DatabaseKey(), script) {}
};

TEST_F(StartupTest, ReadOnlyOrLockedDatabaseStopsStartUpWithOneMessageAndLeavesTheFile) {
    const QString dbFile = TzorvmsDMForm::DatabaseFilePath(Folder());
    const QByteArray bytes = FileBytes(dbFile);
    // The result of hold keeps the obstacle in place for as long as it lives. shared_ptr<void>
    // lets a lock holder and a read-only guard share one type and still be destroyed as what they
    // are. Null means the obstacle could not be set up here.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>()> hold;
    } cases[] = {
        {"held for writing by another program",
         [&] { return std::make_shared<Holder>(dbFile, testsupport::kHoldForWriting); }},
        {"held exclusively by another program",
         [&] { return std::make_shared<Holder>(dbFile, testsupport::kHoldExclusively); }},
        {"read-only",
         [&]() -> std::shared_ptr<void> {
             auto readOnly = std::make_shared<testsupport::ReadOnlyFile>(dbFile);
             // Some accounts, such as root, may write a file whatever its permission bits say; the
             // case would then prove nothing, so it is passed over.
             if (!readOnly->Effective()) return nullptr;
             return readOnly;
         }},
    };
    for (const Case& c : cases) {
        messages.clear();
        // Kept in a local so that the file stays held through StartProgram and the checks, and is
        // released at the end of the pass, before the next case needs it.
        const std::shared_ptr<void> held = c.hold();
        if (!held) {
            std::cout << "skipped " << c.name << ": this process can write any file\n";
            continue;
        }
        EXPECT_FALSE(StartProgram(ProgramFile())) << c.name;
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error) << c.name;
        // The whole text is compared, so the three causes must share this one wording, followed by
        // the full path of the file.
        EXPECT_EQ(messages[0].text, QStringLiteral("数据库文件只读或被其它程序占用：") + dbFile)
            << c.name;
        EXPECT_EQ(LoginForm, nullptr) << c.name;
        EXPECT_EQ(mainForm, nullptr) << c.name;
        EXPECT_EQ(zorvmsDMForm, nullptr) << c.name;
        EXPECT_EQ(FileBytes(dbFile), bytes) << c.name;
    }
}

// The data folder takes no new file while the file in it is writable: the first write would
// fail making its journal, so start-up stops at once, naming the folder.
TEST_F(StartupTest, ReadOnlyDataFolderStopsStartUpWithOneMessageNamingTheFolder) {
    const QString dbFile = TzorvmsDMForm::DatabaseFilePath(Folder());
    const QString dataFolder = QFileInfo(dbFile).absolutePath();
    const QByteArray bytes = FileBytes(dbFile);
    // The guard is put on the folder, not on the file in it, so the database itself can still be
    // opened for writing.
    testsupport::ReadOnlyFile readOnly(dataFolder);
    if (!readOnly.Effective()) GTEST_SKIP() << "this process can write in any folder";
    EXPECT_FALSE(StartProgram(ProgramFile()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    // This wording differs from the one for a read-only file and ends with the folder, because
    // that is where the user has to change the permissions.
    EXPECT_EQ(messages[0].text,
              QStringLiteral("数据库文件所在的文件夹只读或没有写入权限：") + dataFolder);
    EXPECT_EQ(LoginForm, nullptr);
    EXPECT_EQ(mainForm, nullptr);
    EXPECT_EQ(zorvmsDMForm, nullptr);
    EXPECT_EQ(FileBytes(dbFile), bytes);
}

// The program itself, started on a read-only database file in a folder of its own: it says
// why it cannot start, on the standard error stream where no one can see a window, and ends
// with a failure code, leaving the file as it was.
TEST_F(StartupTest, TheProgramOnAReadOnlyDatabaseEndsWithTheMessageAndAFailureCode) {
    // The built program is looked for beside the test executable; without it the test is skipped,
    // not failed.
    const QString built =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zorvms"));
    if (!QFile::exists(built)) GTEST_SKIP() << "the build has not made the program";
    std::error_code ec;
    // The program must run from the fixture's folder to meet the fixture's database. A hard link
    // spares copying the binary, but cannot cross file systems, for example, so a failure reported
    // in ec falls back to a copy. The overload with ec does not throw.
    std::filesystem::create_hard_link(built.toStdString(), ProgramFile().toStdString(), ec);
    if (ec) {
        ASSERT_TRUE(QFile::copy(built, ProgramFile()));
    }
    const QString dbFile = TzorvmsDMForm::DatabaseFilePath(Folder());
    const QByteArray bytes = FileBytes(dbFile);
    // Set after the file's bytes were read and kept to the end of the test, so the file stays
    // read-only for the whole life of the child process.
    testsupport::ReadOnlyFile readOnly(dbFile);
    if (!readOnly.Effective()) GTEST_SKIP() << "this process can write any file";

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt's minimal platform needs no display and shows no window, which is the situation in which
    // the message has to go to the standard error stream.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
    program.setProcessEnvironment(env);
    program.start(ProgramFile(), {});
    // A message box waiting for a click that no one can give would keep the process alive; the
    // limit of 60000 ms turns that into a failure.
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program is still running";
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(errors.contains(QStringLiteral("数据库文件只读或被其它程序占用：") + dbFile))
        << errors.toStdString();
    EXPECT_EQ(FileBytes(dbFile), bytes);
}

// Only the last extension is replaced: sauna.1.exe becomes sauna.1.INI, with the inner dot kept. A
// name without an extension, such as zorvms, gets .INI appended. The path is worked out from the
// text alone, so no fixture and no such files are needed.
TEST(IniFilePath, IsTheProgramFilesNameWithTheIniExtension) {
    struct Case {
        const char* program;
        const char* ini;
    };
    const Case cases[] = {
        {"/opt/lanyue/zorvms", "/opt/lanyue/zorvms.INI"},
        {"/opt/lanyue/zorvms.exe", "/opt/lanyue/zorvms.INI"},
        {"/opt/lanyue/sauna.1.exe", "/opt/lanyue/sauna.1.INI"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniFilePath(QString::fromUtf8(c.program)), QString::fromUtf8(c.ini));
}

TEST_F(StartupTest, InputMethodNameComesFromTheProgramsOwnIni) {
    // Just a path: no program is made there, since the INI name follows from the path alone.
    const QString other = QDir(Folder()).filePath(QStringLiteral("sauna"));
    struct Case {
        const char* name;
        QByteArray zorvmsIni;  // empty: no file
        QString expected;
    };
    const Case cases[] = {
        {"present", "[zorvms]\nInput=pinyin\n", QStringLiteral("pinyin")},
        {"chinese name", "[zorvms]\nInput=中文(简体) - 拼音\n",
         QStringLiteral("中文(简体) - 拼音")},
        {"missing file", QByteArray(), QString()},
        {"empty value", "[zorvms]\nInput=\n", QString()},
        {"other section", "[other]\nInput=pinyin\n", QString()},
    };
    for (const Case& c : cases) {
        // The file of the previous case is removed first, so that the missing-file case really has
        // none.
        QFile::remove(IniFilePath(ProgramFile()));
        if (!c.zorvmsIni.isEmpty()) WriteIni(ProgramFile(), c.zorvmsIni);
        EXPECT_EQ(ReadInputMethodName(IniFilePath(ProgramFile())), c.expected) << c.name;
    }
    // A program of another name reads its own file, not zorvms.INI.
    WriteIni(ProgramFile(), "[zorvms]\nInput=pinyin\n");
    // Both files exist now with different values, so reading the wrong one would give pinyin
    // instead of wubi.
    WriteIni(other, "[zorvms]\nInput=wubi\n");
    EXPECT_EQ(ReadInputMethodName(IniFilePath(other)), QStringLiteral("wubi"));
    QFile::remove(IniFilePath(other));
    // With its own file gone the answer is empty, although the other program's file is still
    // there: there is no falling back to it.
    EXPECT_EQ(ReadInputMethodName(IniFilePath(other)), QString());
}

TEST_F(StartupTest, TheQueueConfirmedForEachPaperIsKeptInTheProgramsIni) {
    using report::PaperKind;
    const QString ini = IniFilePath(ProgramFile());
    QFile::remove(ini);
    EXPECT_EQ(ReadPrinterQueue(ini, PaperKind::A4), QString()) << "no file";
    WriteIni(ProgramFile(), "[zorvms]\nInput=pinyin\n");
    // The memory of queues exists only between StartProgram and StopProgram; this line and the
    // last one of the test check both ends.
    EXPECT_EQ(report::Memory(), nullptr);

    ASSERT_TRUE(StartProgram(ProgramFile()));
    report::QueueMemory* memory = report::Memory();
    ASSERT_NE(memory, nullptr);
    memory->Remember(PaperKind::Slip, QStringLiteral("roll58"));
    memory->Remember(PaperKind::A4, QStringLiteral("office"));
    // The second name for the same paper replaces the first, and the Slip entry stays as it was:
    // entries are kept per kind of paper.
    memory->Remember(PaperKind::A4, QStringLiteral("前台打印机"));
    EXPECT_EQ(memory->Remembered(PaperKind::Slip), QStringLiteral("roll58"));
    EXPECT_EQ(memory->Remembered(PaperKind::A4), QStringLiteral("前台打印机"));
    EXPECT_EQ(memory->Remembered(PaperKind::A4Landscape), QString());
    EXPECT_EQ(ReadInputMethodName(ini), QStringLiteral("pinyin")) << "the input method stays";
    // Looks at the file itself, as the answers above could also come from memory without anything
    // having been written.
    const QString text = QString::fromUtf8(FileBytes(ini));
    EXPECT_TRUE(text.contains(QStringLiteral("SlipPrinter=roll58"))) << text.toStdString();
    // The file is rewritten behind the running program's back, and the next question must give the
    // new value, so Remembered has to read the file when asked and not keep a copy from start-up.
    WriteIni(ProgramFile(), "[zorvms]\nA4LandscapePrinter=office\n");
    EXPECT_EQ(memory->Remembered(PaperKind::A4Landscape), QStringLiteral("office"));

    // A file that cannot be written stops nothing: the print goes on.
    QFile::remove(ini);
    // A folder under the INI file's name makes opening it for writing fail, whatever rights the
    // process has. Remember must swallow that failure.
    ASSERT_TRUE(QDir().mkpath(ini));
    EXPECT_NO_THROW(memory->Remember(PaperKind::Slip, QStringLiteral("roll80")));
    QDir(ini).removeRecursively();

    StopProgram();
    EXPECT_EQ(report::Memory(), nullptr);
}

TEST_F(StartupTest, ListedFieldsTakeTheConfiguredInputMethodAtStartUp) {
    ui::SetInputMethodBackend({[] { return QStringList{QStringLiteral("pinyin")}; },
                               [] { return QString(); }, [](const QString&) {}});
    // The first pass has a configured name, the second no file at all. Running them in this order
    // also shows that pinyin does not linger from one start to the next.
    for (const QByteArray& ini : {QByteArray("[zorvms]\nInput=pinyin\n"), QByteArray()}) {
        QFile::remove(IniFilePath(ProgramFile()));
        if (!ini.isEmpty()) WriteIni(ProgramFile(), ini);
        ASSERT_TRUE(StartProgram(ProgramFile()));
        const QString expected = ini.isEmpty() ? QString() : QStringLiteral("pinyin");
        // Edit1 is a listed field and takes the name. Edit2 on the same form and the login form's
        // Edit1 must stay without one even when a name is configured.
        EXPECT_EQ(ui::InputMethodName(Child<QLineEdit>(gzrysingleForm, "Edit1")), expected);
        EXPECT_EQ(ui::InputMethodName(Child<QLineEdit>(gzrysingleForm, "Edit2")), QString());
        EXPECT_EQ(ui::InputMethodName(Child<QLineEdit>(LoginForm, "Edit1")), QString());
        // Frees the forms, so the next pass starts afresh and its fields are set again.
        StopProgram();
    }
}

// Goes through the table of fields and looks each up by object name on the matching open form,
// since a misspelt or renamed field would otherwise just go without its input method.
TEST_F(StartupTest, EveryListedFieldExistsOnTheFormsThatExist) {
    ASSERT_TRUE(StartProgram(ProgramFile()));
    QStringList forms;
    int fields = 0;
    for (const InputMethodFields& entry : InputMethodFieldTable()) {
        forms << QString::fromLatin1(entry.formClass);
        fields += int(entry.fields.size());
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // qstrcmp compares the characters, where == would compare two pointers. Table entries
            // whose form is not among the open windows match nothing here but still count in the
            // totals below.
            if (qstrcmp(w->metaObject()->className(), entry.formClass) != 0) continue;
            for (const QString& f : entry.fields)
                EXPECT_NE(w->findChild<QWidget*>(f), nullptr)
                    << entry.formClass << " " << f.toStdString();
        }
    }
    // A form may have more than one entry, so its name is counted once while the fields of all
    // entries are added up. Whoever adds or removes an entry has to adjust the two totals.
    forms.removeDuplicates();
    EXPECT_EQ(forms.size(), 44);
    EXPECT_EQ(fields, 78);
}

TEST_F(StartupTest, EveryLabelOfEveryFormShowsPlainText) {
    ASSERT_TRUE(StartProgram(ProgramFile()));
    int labels = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QLabel* label : w->findChildren<QLabel*>()) {
            // Counted so that the test cannot pass by finding no labels at all.
            ++labels;
            EXPECT_EQ(label->textFormat(), Qt::PlainText)
                << w->metaObject()->className() << " " << label->objectName().toStdString();
        }
    EXPECT_GT(labels, 0);
    // A value that looks like markup is shown as it stands.
    QLabel* name = Child<QLabel>(mainForm, "Label4");
    name->setText(QStringLiteral("<b>小王</b>"));
    // text() returns the string as set under any format, so the format is checked again to show
    // that setting a marked-up text did not change it.
    EXPECT_EQ(name->text(), QStringLiteral("<b>小王</b>"));
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    StopProgram();
}

class InputMethodDialogTest : public AppFixture {
protected:
    // The backend has to be in place before CreateForms, so that the dialog offers these two names
    // and not those of the machine. The forms are made directly, without running StartProgram.
    void SetUp() override {
        AppFixture::SetUp();
        ui::SetInputMethodBackend(
            {[] {
                 return QStringList{QStringLiteral("pinyin"), QStringLiteral("wubi")};
             },
             [] { return QString(); }, [](const QString&) {}});
        CreateForms();
        combo = Child<QComboBox>(srfForm, "ComboBox1");
    }
    QString Ini() { return IniFilePath(ProgramFile()); }
    QComboBox* combo = nullptr;
};

TEST_F(InputMethodDialogTest, ListsTheOfferedInputMethodsWithNothingChosen) {
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("pinyin"));
    // -1 is Qt's index for no selection, so the user has to pick a name before OK stores one.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(srfForm->windowTitle(), QStringLiteral("设置输入法"));
}

TEST_F(InputMethodDialogTest, OkStoresTheChoiceForTheNextStartOnly) {
    combo->setCurrentIndex(1);
    // Index 1 is wubi, the second name the backend offers, and that name, not its position, is
    // what must reach the INI file.
    srfForm->BitBtn1Click();
    EXPECT_EQ(srfForm->result(), QDialog::Accepted);
    EXPECT_EQ(ReadInputMethodName(Ini()), QStringLiteral("wubi"));
    // The open forms are not changed.
    EXPECT_EQ(ui::InputMethodName(Child<QLineEdit>(gzrysingleForm, "Edit1")), QString());

    // Nothing chosen stores an empty name, which clears the setting.
    combo->setCurrentIndex(-1);
    // OK still writes the file here; the setting is cleared by an empty value in it, not by
    // deleting it.
    srfForm->BitBtn1Click();
    EXPECT_TRUE(QFile::exists(Ini()));
    EXPECT_EQ(ReadInputMethodName(Ini()), QString());
}

TEST_F(InputMethodDialogTest, CancelWritesNothing) {
    combo->setCurrentIndex(0);
    srfForm->BitBtn2Click();
    // No INI file exists before the click, so its absence afterwards shows that nothing was
    // written.
    EXPECT_FALSE(QFile::exists(Ini()));
}

TEST_F(InputMethodDialogTest, FailedWriteIsReportedAndTheDialogStaysOpen) {
    ASSERT_TRUE(QDir().mkpath(Ini()));  // a folder where the file should be
    // -1 is neither Accepted (1) nor Rejected (0), so closing the dialog either way would change
    // it; finding it unchanged shows the dialog was not closed.
    srfForm->setResult(-1);
    combo->setCurrentIndex(0);
    // Clicks the real button instead of calling the handler, so the connection between the two is
    // tested as well.
    Child<QPushButton>(srfForm, "BitBtn1")->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    EXPECT_EQ(srfForm->result(), -1);
}

}  // namespace
