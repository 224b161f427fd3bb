// Tests of the system settings window itself: who may open it and on which page, the
// technician filter across a reopening, and the deletes of the technicians' page.
#include <QTableView>

#include "core/login.h"
#include "settings_fixture.h"

namespace {

using testsupport::SettingsFixture;

// Both helpers look their object up at each call; Pages() throws through Child when the settings
// window has no tab control of that name.
class SettingsWindow : public SettingsFixture {
protected:
    QAction* Toolbar() { return mainForm->LauncherAction(Launcher::Settings); }
    QTabWidget* Pages() { return Child<QTabWidget>(xtszForm, QStringLiteral("PageControl1")); }
};

// Three states of one right are tried. The super user enters, 小王 is refused because his row is
// off, and 小李 enters although he has no row for it: only a row that says no keeps an operator out.
TEST_F(SettingsWindow, TheRightSystemSettingsDecidesWhoEntersAndTheToolbarShowsTheFirstPage) {
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    AddOperator(QStringLiteral("小李"), QStringLiteral("1"));
    SetRight(QStringLiteral("小王"), QStringLiteral("系统设置"), false);
    // AddOperator has just written this row switched off, so without the delete 小李 would only
    // repeat the case of 小王.
    Exec(
        QStringLiteral("delete from [工作人员操作权限] where [操作人员]='小李' and "
                       "[系统功能名称]='系统设置'"));
    const struct {
        const char* op;
        bool enters;
    } cases[] = {{"超级用户", true}, {"小王", false}, {"小李", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        CurrentOperator = QString::fromUtf8(c.op);
        messages.clear();
        shownDialogs.clear();
        // A handler is queued only where the window should open. A dialog shown to a refused
        // operator then finds the queue empty and fails the test.
        if (c.enters) OnModal([](QDialog*) { return int(QDialog::Rejected); });
        // Leaves another page current beforehand, so that the check for the first page cannot pass
        // just because nothing had moved.
        Pages()->setCurrentIndex(3);
        Toolbar()->trigger();
        if (c.enters) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(shownDialogs, QStringList{QStringLiteral("TxtszForm")});
            EXPECT_EQ(Pages()->tabText(Pages()->currentIndex()), QStringLiteral("基础项目设置"));
        } else {
            // An assertion that stops the test, because the next lines read messages[0].
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QStringLiteral("对不起，您无权进行系统设置！"));
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
            EXPECT_TRUE(shownDialogs.isEmpty());
        }
    }
}

TEST_F(SettingsWindow, TheGoodsHubsOpenerShowsTheGoodsPageFirst) {
    OpenSettings(SettingsPage::Goods);
    EXPECT_EQ(Pages()->tabText(Pages()->currentIndex()), QStringLiteral("商品项目设置"));
}

TEST_F(SettingsWindow, TheTechnicianFilterTakesAnApostropheAndIsGoneAfterReopening) {
    // The doubled apostrophe is SQL's escape, so the stored type is O'Neil, the same text the
    // seeded technicians get below.
    Exec(QStringLiteral("insert into [技师类型] values ('1','足疗'),('2','O''Neil')"));
    seed::Technician("01").Name("甲").Kind("足疗").Insert(Db());
    seed::Technician("02").Name("乙").Kind("O'Neil").Insert(Db());
    seed::Technician("03").Name("丙").Kind("O'Neil").Insert(Db());
    OpenSettings(SettingsPage::Technicians);
    db::Dataset& technicians = zorvmsDMForm->ADODS_js;
    QComboBox* filter = Combo(xtszForm, "ComboBox4");
    EXPECT_EQ(filter->currentText(), QStringLiteral("所有技师"));
    // Technicians 02 and 03 carry this type and 01 does not, so a filter that works leaves exactly
    // those two rows.
    filter->setCurrentIndex(filter->findText(QStringLiteral("O'Neil")));
    EXPECT_EQ(Column(technicians, QStringLiteral("编号")),
              (QStringList{QStringLiteral("02"), QStringLiteral("03")}));

    // The combo box pointer is used again after the reopening, so the form has to outlive its
    // closing.
    xtszForm->reject();
    EXPECT_FALSE(technicians.Filtered());
    EXPECT_FALSE(technicians.Active());
    OpenSettings(SettingsPage::Technicians);
    EXPECT_EQ(filter->currentText(), QStringLiteral("所有技师"));
    // All three technicians are back, so the filter is gone from the data as well as from the
    // combo box.
    EXPECT_EQ(technicians.RecordCount(), 3);
}

TEST_F(SettingsWindow, DeletingATechnicianTakesHisScheduleRowAndLeavesHisRecords) {
    seed::Technician("01").Name("甲").Kind("足疗").Insert(Db());
    seed::Technician("02").Name("乙").Kind("足疗").Insert(Db());
    // Both technicians get a schedule row, so a delete that ignored the number would show as an
    // empty table instead of leaving 02.
    for (const char* no : {"01", "02"})
        Exec(QStringLiteral("insert into [技师排班] ([技师编号],[服务班次]) values (?1,'早班')"),
             {QString::fromLatin1(no)});
    // This commission row and the consumption line after it name technician 01 and must both
    // survive his deletion.
    Exec(QStringLiteral("insert into [员工提成] ([技师编号],[服务项目]) values ('01','足疗')"));
    seed::Line("KD1", "8", "足疗").Waiter("01").Settled(false).Insert(Db());
    OpenSettings(SettingsPage::Technicians);
    Select(zorvmsDMForm->ADODS_js, QStringLiteral("编号"), QStringLiteral("01"));

    // The answer has to be queued before the press, since a question with no answer waiting fails
    // the test. Cancel comes first and must leave both technicians; the same press answered OK
    // then deletes one.
    AnswerCancel();
    Press("BitBtn27");
    EXPECT_EQ(Count(QStringLiteral("技师")), 2);

    AnswerOk();
    Press("BitBtn27");
    EXPECT_EQ(LastMessage().text, QStringLiteral("确定删除该技师信息吗？"));
    EXPECT_EQ(LastMessage().caption, QStringLiteral("删除"));
    EXPECT_EQ(Texts(QStringLiteral("select [编号] from [技师]")), QStringList{"02"});
    EXPECT_EQ(Texts(QStringLiteral("select [技师编号] from [技师排班]")), QStringList{"02"});
    // The open dataset is checked besides the table, so the window must show the deletion without
    // being reopened.
    EXPECT_EQ(Column(zorvmsDMForm->ADODS_js, QStringLiteral("编号")), QStringList{"02"});
    EXPECT_EQ(Count(QStringLiteral("员工提成")), 1);
    EXPECT_EQ(Count(QStringLiteral("顾客消费"), QStringLiteral("[服务生]='01'")), 1);
}

TEST_F(SettingsWindow, DeletingAShiftOrATechnicianTypeTakesOnlyThatRow) {
    Exec(
        QStringLiteral("insert into [班次] ([班次],[上班时间],[下班时间]) values "
                       "('早班','08:00:00','16:00:00'),('晚班','16:00:00','23:59:59')"));
    Exec(QStringLiteral("insert into [技师类型] values ('1','足疗'),('2','按摩')"));
    seed::Technician("01").Kind("足疗").Shift("早班").Insert(Db());
    OpenSettings(SettingsPage::Technicians);
    const struct {
        db::Dataset* grid;
        const char* button;
        const char* question;
        const char* sql;
    } cases[] = {
        {&zorvmsDMForm->ADODS_bc, "BitBtn21", "确定删除该班次信息吗？",
         "select [班次] from [班次]"},
        {&zorvmsDMForm->ADODS_jslx, "BitBtn24", "确定删除该类型信息吗？",
         "select [技师类型] from [技师类型]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        AnswerOk();
        Press(c.button);
        EXPECT_EQ(LastMessage().text, QString::fromUtf8(c.question));
        // Each table was given two rows, so one row left here, and one in the dataset on the next
        // line, means a single row was deleted.
        EXPECT_EQ(Texts(QString::fromUtf8(c.sql)).size(), 1);
        EXPECT_EQ(c.grid->RecordCount(), 1);
    }
    // The technician keeps the names of what was deleted.
    EXPECT_EQ(Texts(QStringLiteral("select [技师类型]||[服务班次] from [技师]")),
              QStringList{QStringLiteral("足疗早班")});
}

}  // namespace
