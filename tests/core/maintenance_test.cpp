// Tests of the data-maintenance windows: the rights checks of their launchers, the manual
// backup with its folder chooser, restore, compacting and cleanup as the operator uses them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

#include "core/databackup.h"
#include "core/datarestore.h"
#include "core/dbfiles.h"
#include "core/hbdl.h"
#include "core/login.h"
#include "core/main.h"
#include "core/selctdirectory.h"
#include "core/schema.h"
#include "core/sjql.h"
#include "core/sjys.h"
#include "core/userinfo.h"
#include "core/ysgc.h"
#include "core/zorvmsDM.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/value.h"
#include "support/fixture.h"
#include "support/seed.h"
#include "support/holder.h"

namespace {

// These tests press the windows' buttons through their click handlers and then compare messages,
// files, table counts and the board with what the operator should find. SetUp creates the forms
// and an empty backup folder beside the database, so each test starts with a working program.
// Dialogs are answered by a handler given to OnModal before the click that opens them. Failures
// are forced through the step hook of dbfiles, through FailAfterWrites on the connection, or by
// holding the database file from outside.
class MaintenanceTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        CreateForms();
        ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("backup")));
    }
    // The hook belongs to dbfiles, not to the fixture, and may hold references to a test's local
    // variables. It has to go before another test runs a step, or that step would call into
    // variables that no longer exist.
    void TearDown() override {
        dbfiles::SetStepHook({});
        AppFixture::TearDown();
    }
    QString Path(const QString& name) const { return QDir(Folder()).filePath(name); }
    QString Live() const { return TzorvmsDMForm::DatabaseFilePath(Folder()); }
    qint64 Count(const QString& table) {
        return db::AsInteger(Scalar(QStringLiteral("select count(*) from [%1]").arg(table)));
    }
    // This row serves as a marker: a restore, compacting or cleanup that succeeds empties the
    // table, while a refused or failed one leaves the row in place.
    void AddReminder() {
        Exec(QStringLiteral("insert into [即时提醒] values(1,'10:00:00','到时')"));
    }
    static QLineEdit* Field(QWidget* form) { return Child<QLineEdit>(form, "Edit1"); }

    void AddRoomType(const QString& name, const QString& nature) {
        seed::RoomType(name).Nature(nature).Insert(Db());
    }
    // Seeds a tag without guest or people; a test that needs those filled in has to seed the tag
    // itself.
    void AddTag(const QString& tag, const QString& type, const QString& nature,
                const QString& state) {
        seed::Tag(tag).Type(type).Nature(nature).State(state).Guest("").People(0).Insert(Db());
    }
    // Each page as its caption followed by its tiles' pictures.
    static QStringList Board() {
        // An example of one entry is "男宾(男): 1=3 2=0": the tab's caption, then tag 1 with picture
        // 3 and tag 2 with picture 0. The pictures used here are 0 available, 1 occupied, 2
        // reserved and 3 disabled.
        QStringList pages;
        const std::vector<BoardView*> views = BoardViews();
        for (size_t p = 0; p < views.size(); ++p) {
            QString page = mainForm->PageControl1->tabText(int(p)) + QLatin1Char(':');
            for (int i = 0; i < views[p]->count(); ++i)
                page += QStringLiteral(" %1=%2")
                            .arg(views[p]->item(i)->text())
                            .arg(board::PictureOfTile(views[p]->item(i)));
            pages << page;
        }
        return pages;
    }
    // The five counters: all, occupied, available, reserved, disabled.
    static QStringList Counters() {
        return {mainForm->Label22->text(), mainForm->Label23->text(), mainForm->Label24->text(),
                mainForm->Label25->text(), mainForm->Label26->text()};
    }
    static QString InfoTitle() { return Child<QLabel>(mainForm, "Label4")->text(); }
    // Puts a foreign text into the panel's title, so that a later InfoTitle with the default text
    // proves the panel was reset and not merely untouched.
    static void DirtyInfoPanel() { Child<QLabel>(mainForm, "Label4")->setText("1号"); }
};

// Each launcher is tried twice by the same operator, first without the right and then with it. The
// first try must end in one error message and no dialog, the second must open exactly the window
// of that row.
TEST_F(MaintenanceTest, LaunchersCheckTheirRightFirst) {
    struct Case {
        const char* function;
        std::function<void()> open;
        QDialog* dialog;
    } cases[] = {
        {"数据备份", OpenDataBackup, backupForm},
        {"数据恢复", OpenDataRestore, restoreForm},
        {"数据压缩", OpenDataCompact, sjysForm},
        {"数据清理", OpenDataCleanup, sjqlForm},
    };
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CurrentOperator = QStringLiteral("小王");
    for (const Case& c : cases) {
        const QString function = QString::fromUtf8(c.function);
        // The message count below is exact, so messages from the previous row have to go first.
        messages.clear();
        c.open();
        ASSERT_EQ(messages.size(), 1u) << c.function;
        EXPECT_EQ(messages[0].text,
                  QStringLiteral("对不起，您无权进行") + function + QStringLiteral("操作！"));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
        EXPECT_TRUE(shownDialogs.isEmpty()) << c.function;

        // Only the right of this row is granted here, so a launcher that checked another row's
        // right would still be refused on its first try.
        SetRight(QStringLiteral("小王"), function, true);
        OnModal([&](QDialog* d) {
            EXPECT_EQ(d, c.dialog) << c.function;
            // Rejecting closes the window at once, so no backup, restore, compacting or cleanup is
            // carried out here.
            return int(QDialog::Rejected);
        });
        c.open();
        EXPECT_EQ(shownDialogs.size(), 1) << c.function;
        shownDialogs.clear();
    }
    // The backup and restore fields start at the program's backup folder.
    EXPECT_EQ(Field(backupForm)->text(), QDir::toNativeSeparators(Path(QStringLiteral("backup"))));
    EXPECT_EQ(Field(restoreForm)->text(), QDir::toNativeSeparators(Path(QStringLiteral("backup"))));
}

TEST_F(MaintenanceTest, TheMainWindowLaunchesEachWindow) {
    struct Case {
        Launcher launcher;
        QDialog* dialog;
    } cases[] = {
        {Launcher::ShiftHandover, hbdlForm}, {Launcher::Backup, backupForm},
        {Launcher::Restore, restoreForm},    {Launcher::Compact, sjysForm},
        {Launcher::Cleanup, sjqlForm},       {Launcher::CompanyInfo, userinfoForm},
    };
    for (const Case& c : cases) {
        OnModal([&](QDialog* d) {
            EXPECT_EQ(d, c.dialog) << d->windowTitle().toStdString();
            return int(QDialog::Rejected);
        });
        mainForm->LauncherAction(c.launcher)->trigger();
    }
    // The handler's check runs only when a dialog opens. Without this count, a launcher that
    // opened nothing would pass unnoticed.
    EXPECT_EQ(shownDialogs.size(), 6);
}

TEST_F(MaintenanceTest, ConfirmedExitLeavesTodaysBackup) {
    // The step that ends the program is replaced by an empty one, so the test process lives on to
    // look at the files.
    mainForm->SetEndProgram([] {});
    AnswerOk();
    mainForm->ExitClick();
    // The copy made on exit carries the fixture's date as yymmdd, 240310 for 10 March 2024, and
    // goes to its own folder; the manual backup writes zorv.vqb without a date.
    const QString backup = Path(QStringLiteral("lybak/zorv240310.vqb"));
    EXPECT_FALSE(Db().IsOpen());
    QFile copy(backup), live(Live());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && live.open(QIODevice::ReadOnly));
    // The copy has to match the live file byte for byte; the database is already closed at this
    // point.
    EXPECT_EQ(copy.readAll(), live.readAll());
}

TEST_F(MaintenanceTest, BackupWritesTheCopyOrSaysWhyNot) {
    backupForm->ResetFolder();
    backupForm->BitBtn1Click();
    EXPECT_EQ(LastMessage().text, QStringLiteral("恭喜，您已经备份数据成功！"));
    // Success is shown in the Warning style and refusals in the Error style, so the style is part
    // of what tells them apart.
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
    QFile copy(Path(QStringLiteral("backup/zorv.vqb"))), live(Live());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && live.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), live.readAll());

    struct Case {
        QString folder;
        // A folder of blanks counts as empty, while a folder that does not exist gets as far as
        // the copy and fails there.
        const char* message;
    } cases[] = {
        {QStringLiteral("   "), "备份路径不能为空！"},
        {Path(QStringLiteral("missing")), "备份数据失败！"},
    };
    for (const Case& c : cases) {
        Field(backupForm)->setText(c.folder);
        backupForm->BitBtn1Click();
        EXPECT_EQ(LastMessage().text, QString::fromUtf8(c.message));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    }
    // A failed backup must not create the folder it was given.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("missing"))));
}

TEST_F(MaintenanceTest, ARelativeBackupFolderIsRefused) {
    // Taken as it stands, a relative folder lands under whatever folder the program was
    // started from.
    QTemporaryDir started;
    ASSERT_TRUE(started.isValid());
    // The current folder belongs to the whole process, so it is remembered here and put back at
    // the end, before the temporary folder is removed.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(started.path()));
    // With this folder in place, "backup" and "./backup" name a folder that exists, so their
    // refusal can only come from their being relative.
    ASSERT_TRUE(QDir(started.path()).mkdir(QStringLiteral("backup")));
    for (const char* folder : {".", "backup", "./backup", "../backup"}) {
        messages.clear();
        Field(backupForm)->setText(QString::fromLatin1(folder));
        backupForm->BitBtn1Click();
        EXPECT_EQ(MessageTexts(),
                  QStringList("备份路径必须是完整的文件夹路径，请点击“选择路径”选择备份文件夹！"))
            << folder;
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    }
    // Hidden files are listed too, so a leftover under a dotted name would also show up.
    EXPECT_EQ(QDir(started.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(started.filePath(QStringLiteral("backup"))).entryList(QDir::Files),
              QStringList());
    QDir::setCurrent(before);
}

TEST_F(MaintenanceTest, FolderChooserPutsTheChosenFolderIntoTheField) {
    const QString other = Path(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    backupForm->ResetFolder();
    // The handler runs while the chooser is open: it picks the folder, presses the confirming
    // button and hands the dialog's own result back to the waiting caller.
    OnModal([&](QDialog* d) {
        EXPECT_EQ(d, selctdirectoryForm);
        selctdirectoryForm->SelectFolder(other);
        selctdirectoryForm->BitBtn1Click();
        return d->result();
    });
    backupForm->BitBtn2Click();
    EXPECT_EQ(Field(backupForm)->text(), QDir::toNativeSeparators(other));

    // The second button cancels, and the field must keep the folder from the first round.
    OnModal([&](QDialog* d) {
        selctdirectoryForm->BitBtn2Click();
        return d->result();
    });
    backupForm->BitBtn2Click();
    EXPECT_EQ(Field(backupForm)->text(), QDir::toNativeSeparators(other));
}

TEST_F(MaintenanceTest, RestoreReplacesTheDatabaseOnlyWithAGoodBackup) {
    AddReminder();
    // The backup is taken between the two additions, so it holds the reminder and one operator
    // while the live database goes on to two. The operator count then tells which of the two files
    // is in use.
    dbfiles::BackupDatabase(Db(), Path(QStringLiteral("backup")));
    AddOperator(QStringLiteral("后来的"), QStringLiteral("1"));

    // Refusals leave the database as it is.
    struct Case {
        QString file;
        const char* message;
    } cases[] = {
        {QStringLiteral("  "), "还原文件名称不能为空！"},
        {Path(QStringLiteral("backup")), "恢复数据失败！"},  // the field's starting value
        {Live(), "恢复数据失败！"},
    };
    for (const Case& c : cases) {
        Field(restoreForm)->setText(c.file);
        restoreForm->BitBtn1Click();
        EXPECT_EQ(LastMessage().text, QString::fromUtf8(c.message));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
        EXPECT_EQ(Count(QStringLiteral("操作人员")), 2);
        EXPECT_EQ(Count(QStringLiteral("即时提醒")), 1);
    }

    // The file dialog starts in the backup folder and offers backup files.
    OnModal([&](QDialog* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        EXPECT_TRUE(dialog);
        // The lambda returns an int, and the ASSERT macros work only in functions returning void,
        // so a failed cast is left by hand before the pointer is used.
        if (!dialog) return int(QDialog::Rejected);
        // Canonical paths resolve symbolic links, so two spellings of the same temporary folder
        // compare equal.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
                  QDir(Path(QStringLiteral("backup"))).canonicalPath());
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.vqb")});
        dialog->selectFile(Path(QStringLiteral("backup/zorv.vqb")));
        return int(QDialog::Accepted);
    });
    restoreForm->BitBtn2Click();
    EXPECT_EQ(QDir::fromNativeSeparators(Field(restoreForm)->text()),
              Path(QStringLiteral("backup/zorv.vqb")));

    DirtyInfoPanel();
    restoreForm->BitBtn1Click();
    EXPECT_EQ(LastMessage().text, QStringLiteral("恭喜，您已经恢复数据成功！"));
    EXPECT_EQ(InfoTitle(), QStringLiteral("手牌(包间)信息"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
    EXPECT_EQ(Count(QStringLiteral("操作人员")), 1);
    // The backup did contain the reminder, so a count of 0 shows that restoring empties the
    // instant reminders as well as swapping the file.
    EXPECT_EQ(Count(QStringLiteral("即时提醒")), 0);
}

TEST_F(MaintenanceTest, TheBoardFollowsTheRestoredDatabase) {
    AddRoomType(QStringLiteral("男宾"), QStringLiteral("男"));
    AddTag(QStringLiteral("1"), QStringLiteral("男宾"), QStringLiteral("男"),
           QStringLiteral("占用"));
    AddTag(QStringLiteral("2"), QStringLiteral("男宾"), QStringLiteral("男"),
           QStringLiteral("可供"));
    // The backup keeps tag 1 occupied and one page. The changes that follow add a second page and
    // disable tag 1, so the board of the live data differs from the restored one in both pages and
    // pictures.
    dbfiles::BackupDatabase(Db(), Path(QStringLiteral("backup")));
    AddRoomType(QStringLiteral("贵宾"), QStringLiteral("无"));
    AddTag(QStringLiteral("V1"), QStringLiteral("贵宾"), QStringLiteral("无"),
           QStringLiteral("预订"));
    Exec(QStringLiteral("update [手牌房间] set [状态]='停用' where [编号]='1'"));
    // The rows were changed behind the window's back by plain statements, so the board has to be
    // rebuilt before it can serve as the starting picture.
    RebuildBoard();
    EXPECT_EQ(Board(), (QStringList{"男宾(男): 1=3 2=0", "贵宾: V1=2"}));

    // A failed restore leaves the board alone.
    Field(restoreForm)->setText(Path(QStringLiteral("backup")));
    restoreForm->BitBtn1Click();
    EXPECT_EQ(Board(), (QStringList{"男宾(男): 1=3 2=0", "贵宾: V1=2"}));

    Field(restoreForm)->setText(Path(QStringLiteral("backup/zorv.vqb")));
    restoreForm->BitBtn1Click();
    EXPECT_EQ(LastMessage().text, QStringLiteral("恭喜，您已经恢复数据成功！"));
    EXPECT_EQ(Board(), (QStringList{"男宾(男): 1=1 2=0"}));
    // Two tags in all, one occupied and one available, as the backup had them; the reserved tag of
    // the second page is gone from the counts.
    EXPECT_EQ(Counters(), (QStringList{"2", "1", "1", "0", "0"}));
    EXPECT_TRUE(SelectedTag().isEmpty());
}

TEST_F(MaintenanceTest, CompactingAnnouncesSuccessOnlyWhenTheFileWasSwappedIn) {
    AddReminder();
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));

    // Throwing at the "swap" step stops the work just before the new file takes the place of the
    // old one, so the untouched database must still be in use afterwards.
    dbfiles::SetStepHook([](const QString& step) {
        if (step == QLatin1String("swap")) throw db::Error(QStringLiteral("forced"));
    });
    sjysForm->BitBtn1Click();
    EXPECT_EQ(LastMessage().text,
              QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
    // The progress window must also be closed when the work ends in an error, and the reminder
    // still being there shows that nothing was swapped.
    EXPECT_FALSE(ysgcForm->isVisible());
    EXPECT_EQ(Count(QStringLiteral("即时提醒")), 1);

    dbfiles::SetStepHook({});
    QString caption, text;
    // The progress window is gone once the click returns, so its caption and text are caught from
    // inside the steps, while it is still showing.
    dbfiles::SetStepHook([&](const QString&) {
        caption = ysgcForm->windowTitle();
        text = ysgcForm->Text();
    });
    DirtyInfoPanel();
    sjysForm->BitBtn1Click();
    EXPECT_EQ(LastMessage().text, QStringLiteral("恭喜，您已经压缩数据成功！"));
    EXPECT_EQ(InfoTitle(), QStringLiteral("手牌(包间)信息"));
    EXPECT_EQ(caption, QStringLiteral("压缩数据"));
    EXPECT_EQ(text, QStringLiteral("正在压缩，请稍候......"));
    EXPECT_FALSE(ysgcForm->isVisible());
    // Both operators survive the compacting; of the rows counted here only the instant reminder is
    // dropped.
    EXPECT_EQ(Count(QStringLiteral("操作人员")), 2);
    EXPECT_EQ(Count(QStringLiteral("即时提醒")), 0);
}

TEST_F(MaintenanceTest, RestoreAndCompactingAreReportedAsTheyWentAndNeedNoWriteAfterTheSwap) {
    AddRoomType(QStringLiteral("男宾"), QStringLiteral("男"));
    AddTag(QStringLiteral("1"), QStringLiteral("男宾"), QStringLiteral("男"),
           QStringLiteral("占用"));
    AddReminder();
    dbfiles::BackupDatabase(Db(), Path(QStringLiteral("backup")));
    AddRoomType(QStringLiteral("贵宾"), QStringLiteral("无"));
    RebuildBoard();
    // Two pages before the restore make the single page expected after it a real change.
    ASSERT_EQ(BoardPageCount(), 2);

    // From here every write through the program's connection fails: the file swapped in
    // already has its instant reminders emptied.
    Db().FailAfterWrites(1);
    Field(restoreForm)->setText(Path(QStringLiteral("backup/zorv.vqb")));
    // Guard returns true when no error came out of the click. An attempt to write after the swap
    // would fail and turn a finished restore into an error report.
    EXPECT_TRUE(ui::Guard([] { restoreForm->BitBtn1Click(); }));
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("恭喜，您已经恢复数据成功！")});
    EXPECT_EQ(Board(), (QStringList{"男宾(男): 1=1"}));
    EXPECT_EQ(Count(QStringLiteral("即时提醒")), 0);

    // A value of 0 switches the forced failures off, which is needed for the reminder to be
    // inserted; they are switched on again before the compacting.
    Db().FailAfterWrites(0);
    AddReminder();
    Db().FailAfterWrites(1);
    messages.clear();
    EXPECT_TRUE(ui::Guard([] { sjysForm->BitBtn1Click(); }));
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("恭喜，您已经压缩数据成功！")});
    EXPECT_EQ(Count(QStringLiteral("即时提醒")), 0);
    Db().FailAfterWrites(0);
}

TEST_F(MaintenanceTest, CompactingRefusedWhileAnotherProgramHoldsTheFileLeavesTheDatabaseOpen) {
    {
        // The holder keeps the file exclusively until the inner block ends, so its destructor is
        // what releases the database for the checks below.
        testsupport::FileHolder other(Live(), DatabaseKey(), testsupport::kHoldExclusively);
        sjysForm->BitBtn1Click();
        EXPECT_EQ(
            LastMessage().text,
            QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。"));
    }
    // Once the other program lets go, the program goes on with its database.
    EXPECT_EQ(Count(QStringLiteral("操作人员")), 1);
    // Writing is tried as well as reading, since a connection that had come back unable to write
    // would pass the count above.
    AddReminder();
    EXPECT_EQ(Count(QStringLiteral("即时提醒")), 1);
}

// ---- cleanup --------------------------------------------------------------------------------

const char* const kCleared[] = {"单据汇总", "单据明细", "兑换商品记录", "费用收入", "顾客开单",
                                "顾客消费", "会员充值", "会员转帐",     "技师提醒", "结帐单",
                                "结帐清单", "开房提醒", "预订包间",     "员工提成"};
// These tables are compared by row count before and after the cleanup. A table can reveal a wrong
// deletion only if it has rows, which is why SetUp adds some to the ones that would otherwise give
// no evidence.
const char* const kKept[] = {"会员信息", "商品信息", "商品库存", "交班信息",
                             "操作人员", "房间类型", "消费设置", "用户信息"};

// Adds a database in which each thing the cleanup should reset starts out in another state: one
// row in each table to be emptied, no tag available and no technician idle.
class CleanupTest : public MaintenanceTest {
protected:
    void SetUp() override {
        MaintenanceTest::SetUp();
        for (const char* t : kCleared)
            Exec(QStringLiteral("insert into [%1] default values").arg(QString::fromUtf8(t)));
        for (const char* t : {"会员信息", "商品库存", "交班信息"})
            Exec(QStringLiteral("insert into [%1] default values").arg(QString::fromUtf8(t)));
        AddRoomType(QStringLiteral("大厅"), QStringLiteral("无"));
        // This tag has a guest and a people count, so the cleanup must blank those two columns as
        // well as change the state.
        seed::Tag("1").Type("大厅").Nature("无").State("占用").Guest("1").People(2).Insert(Db());
        AddTag("2", "大厅", "无", "预订");
        AddTag("3", "大厅", "无", "停用");
        RebuildBoard();
        seed::Technician("01").State("忙").Serving("1").Insert(Db());
        seed::Technician("02").State("停工").Serving("").Insert(Db());
        AddReminder();
        // The counts are taken last, after the seeding above, or the seeded rows themselves would
        // look like a change.
        for (const char* t : kKept) kept_ << Count(QString::fromUtf8(t));
    }
    QList<qint64> KeptCounts() {
        QList<qint64> counts;
        for (const char* t : kKept) counts << Count(QString::fromUtf8(t));
        return counts;
    }
    QList<qint64> kept_;
};

TEST_F(CleanupTest, EmptiesTheBusinessRecordsAndFreesTagsAndTechnicians) {
    EXPECT_EQ(Board(), (QStringList{"大厅: 1=1 2=2 3=3"}));
    DirtyInfoPanel();
    sjqlForm->BitBtn1Click();
    // The reserved and the disabled tag become available along with the occupied one, so all three
    // show picture 0.
    EXPECT_EQ(Board(), (QStringList{"大厅: 1=0 2=0 3=0"}));
    EXPECT_EQ(Counters(), (QStringList{"3", "0", "3", "0", "0"}));
    EXPECT_EQ(InfoTitle(), QStringLiteral("手牌(包间)信息"));
    EXPECT_EQ(LastMessage().text, QStringLiteral("数据清理完毕！"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
    EXPECT_FALSE(ysgcForm->isVisible());
    for (const char* t : kCleared) EXPECT_EQ(Count(QString::fromUtf8(t)), 0) << t;
    EXPECT_EQ(Count(QStringLiteral("即时提醒")), 0);
    EXPECT_EQ(KeptCounts(), kept_);
    EXPECT_EQ(Count(QStringLiteral("手牌房间")), 3);
    EXPECT_EQ(db::AsInteger(Scalar(QStringLiteral(
                  "select count(*) from [手牌房间] where [状态]='可供' and [来宾手牌]='' "
                  "and [人数]=0"))),
              3);
    // The technician who was off work is set to idle just like the busy one, hence 2.
    EXPECT_EQ(db::AsInteger(Scalar(QStringLiteral(
                  "select count(*) from [技师] where [当前状态]='闲' and [当前服务对象]=''"))),
              2);
}

// The cleanup has to succeed or fail as a whole. With n = 17 the sixteen statements before the
// failing one have already run, and their effects must still be undone, in the tables as well as
// on the board.
TEST_F(CleanupTest, AFailureAtAnyStatementLeavesEveryRecord) {
    const auto total = [&] {
        qint64 n = 0;
        for (const char* t : kCleared) n += Count(QString::fromUtf8(t));
        return n;
    };
    const qint64 before = total();
    // Fourteen deletes, two updates, then the instant reminders.
    for (int n = 1; n <= 17; ++n) {
        messages.clear();
        // Makes the n-th write fail. A statement added to the cleanup needs a higher loop limit,
        // or a failure at the last one would go untested.
        Db().FailAfterWrites(n);
        EXPECT_FALSE(ui::Guard([] { sjqlForm->BitBtn1Click(); })) << n;
        // The failures are switched off before the next round sets its own count. As each round
        // must leave the records as they were, the rounds can share one seeded database.
        Db().FailAfterWrites(0);
        EXPECT_EQ(total(), before) << n;
        EXPECT_EQ(Count(QStringLiteral("即时提醒")), 1) << n;
        // No tag was seeded as available, so a single one found here would mean that the update of
        // the tags outlived the failure.
        EXPECT_EQ(db::AsInteger(Scalar(
                      QStringLiteral("select count(*) from [手牌房间] where [状态]='可供'"))),
                  0)
            << n;
        EXPECT_FALSE(ysgcForm->isVisible()) << n;
        EXPECT_EQ(Board(), (QStringList{"大厅: 1=1 2=2 3=3"})) << n;
        ASSERT_EQ(messages.size(), 1u) << n;  // the error report, no success notice
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error) << n;
    }
}

}  // namespace
