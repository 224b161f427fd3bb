// Tests of the business-query hub: the main window's launcher, the rights check of every
// button, and the preparation of each window for today.
#include "reports/yycx.h"

#include <QAction>
#include <QPushButton>

#include "checkout/gzdjz.h"
#include "core/login.h"
#include "core/main.h"
#include "reports/bkxfmx.h"
#include "reports/fwstccx.h"
#include "reports/jzdcx.h"
#include "reports/reports_support.h"
#include "reports/spxftj.h"
#include "reports/symxcx.h"
#include "reports/yybb.h"

namespace {

using testsupport::ReportsTest;

// Presses the buttons of the business query hub and checks what happens before, during and after
// the window behind each one is shown. The table ties a hub button to the function name used for
// its rights check and to the class name of the window it opens. Handlers given to OnModal stand
// in for the operator: they run while a window is shown, which is when its prepared fields and
// datasets can be examined. Messages and shown windows are recorded by the fixture and cleared by
// the tests wherever a count must start afresh.
const struct HubButton {
    const char* button;
    const char* function;
    const char* window;
} kButtons[] = {
    {"fcShapeBtn1", "收银明细查询", "TsymxcxForm"},
    {"fcShapeBtn2", "宾客消费明细", "TbkxfmxForm"},
    {"fcShapeBtn3", "结帐单查询", "TjzdcxForm"},
    {"fcShapeBtn4", "服务生提成查询", "TfwstccxForm"},
    {"fcShapeBtn5", "商品消费统计", "TspxftjForm"},
    {"fcShapeBtn6", "来宾信息查询", "TlbxxcxForm"},
    {"fcShapeBtn7", "营业报表", "TyybbForm"},
    {"fcShapeBtn8", "挂帐单查询", "TgzdjzForm"},
};

// Supplies takings from today and yesterday, so that a window that fails to limit itself to today
// shows too many rows. No window is opened here, because preparing it is the hub's work and the
// subject of the tests.
class HubTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        // Today's takings, yesterday's, and what was sold and earned today.
        ArrangeTodaysSale();
        seed::Settlement("ZD202403090001")
            .Tag("9")
            .Gross(50)
            .Net(50)
            .Cash(50)
            .Method("现金")
            .Day("2024-03-09")
            .At("2024-03-09 20:00:00")
            .Cashier("超级用户")
            .State("已结帐")
            .Insert(Db());
        // Yesterday's 浴资 has the same name as today's line. If the day were ignored, the goods
        // summary would show 3 for 150.00 instead of 2 for 100.00.
        seed::SettledLine("ZD202403090001", "9", "浴资")
            .Price(50)
            .Ratio(1)
            .Quantity(1)
            .Amount(50)
            .Booked("2024-03-09 19:00:00")
            .Ended("2024-03-09 20:00:00")
            .Insert(Db());
        // This 可乐 is not a settled line, so the goods statistics must leave it out although it was
        // booked today.
        seed::Line("KD202403100001", "12", "可乐")
            .Price(5)
            .Quantity(1)
            .Amount(5)
            .At(QStringLiteral("2024-03-10 09:40:00"))
            .Insert(Db());
    }
    // Clicks the button on the hub form directly; the hub itself need not be shown first.
    void Press(const char* button) { Click(yycxForm, button); }
};

// Opening the hub needs no right. Its buttons stay enabled too, as the right is checked only when
// one is pressed.
TEST_F(HubTest, TheMainWindowOpensTheHubForAnOperatorWithoutRights) {
    AddOperator(QStringLiteral("收银员甲"), QStringLiteral("1"));
    CurrentOperator = QStringLiteral("收银员甲");
    // The handler runs while the hub is shown, and its return value becomes the result of the
    // modal show.
    OnModal([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("营业查询"));
        EXPECT_EQ(d->size(), QSize(342, 234));
        return int(QDialog::Rejected);
    });
    mainForm->LauncherAction(Launcher::BusinessQuery)->trigger();
    EXPECT_EQ(shownDialogs, QStringList({"TyycxForm"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(Child<QPushButton>(yycxForm, QStringLiteral("fcShapeBtn6"))->isEnabled());
}

// Each button goes through three presses: refused as 收银员甲, allowed once that operator's rights row
// is gone, and allowed as the super user.
TEST_F(HubTest, EveryButtonChecksItsOwnRight) {
    AddOperator(QStringLiteral("收银员甲"), QStringLiteral("1"));
    for (const HubButton& b : kButtons) {
        const QString function = QString::fromUtf8(b.function);
        // Refused with the function's name; nothing prepared or shown.
        CurrentOperator = QStringLiteral("收银员甲");
        messages.clear();
        shownDialogs.clear();
        Press(b.button);
        // ASSERT rather than EXPECT, because the next checks index the first message and would
        // read past an empty list.
        ASSERT_EQ(messages.size(), 1u) << b.function;
        EXPECT_EQ(messages[0].text,
                  QStringLiteral("对不起，您无权进行") + function + QStringLiteral("操作！"));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
        EXPECT_TRUE(shownDialogs.isEmpty()) << b.function;

        // Without a rights row for the function, and as the super user, the window opens.
        Exec(QStringLiteral("delete from [工作人员操作权限] where [操作人员]=?1 and "
                            "[系统功能名称]=?2"),
             {CurrentOperator, function});
        // A handler is set ahead of each press that should succeed, so that the modal show returns
        // at once.
        OnModal([](QDialog*) { return int(QDialog::Rejected); });
        Press(b.button);
        // The super user stays current at the end of the pass, which is why the loop sets 收银员甲
        // again at its start.
        CurrentOperator = kSuperUser;
        OnModal([](QDialog*) { return int(QDialog::Rejected); });
        Press(b.button);
        // One entry comes from the operator without a rights row and one from the super user. The
        // single message is still the refusal from the first press.
        EXPECT_EQ(shownDialogs, QStringList({b.window, b.window})) << b.function;
        EXPECT_EQ(messages.size(), 1u) << b.function;
    }
}

TEST_F(HubTest, EachWindowOpensOnTodayWithTheNormalCursor) {
    // An earlier commission query leaves rows behind; the hub starts the window empty.
    OnModal([](QDialog*) {
        // The query runs inside the shown window and leaves one summary row for 技师甲, which the
        // later opening through the same button has to clear.
        Click(fwstccxForm, "SpeedButton1");
        EXPECT_EQ(zorvmsDMForm->ADODS_ygtchz.RecordCount(), 1);
        return int(QDialog::Rejected);
    });
    Press("fcShapeBtn4");

    // Checks that every named date field holds the fixture's current day, 2024-03-10.
    const auto today = [](QWidget* form, std::initializer_list<const char*> dates) {
        for (const char* f : dates)
            EXPECT_EQ(Edit(form, f)->text(), QStringLiteral("2024-03-10")) << f;
    };
    const struct {
        const char* button;
        std::function<void(QDialog*)> check;
    } cases[] = {
        {"fcShapeBtn1",
         [&](QDialog* d) {
             today(d, {"DateEdit1", "DateEdit2"});
             // The times run from the first to the last second, so the window covers the whole
             // day.
             EXPECT_EQ(Edit(d, "MaskEdit1")->text(), QStringLiteral("00:00:00"));
             EXPECT_EQ(Edit(d, "MaskEdit2")->text(), QStringLiteral("23:59:59"));
             auto* cashiers = Child<QComboBox>(d, QStringLiteral("ComboBox1"));
             // The entry for all cashiers comes first and is selected; the names follow from index
             // 1.
             EXPECT_EQ(cashiers->currentText(), QStringLiteral("所有收银员"));
             EXPECT_EQ(cashiers->itemText(1), QStringLiteral("超级用户"));
             EXPECT_EQ(Column(zorvmsDMForm->ADOQ_jzd, QStringLiteral("帐单号")),
                       QStringList({"ZD202403100001"}));
         }},
        {"fcShapeBtn2",
         [&](QDialog* d) {
             today(d, {"DateEdit1", "DateEdit2"});
             EXPECT_EQ(zorvmsDMForm->ADODS_zdxf.RecordCount(), 1);
             EXPECT_EQ(Column(zorvmsDMForm->ADOQ_ldxf, QStringLiteral("帐单号")),
                       QStringList({"ZD202403100001"}));
             EXPECT_EQ(Child<QTabWidget>(d, QStringLiteral("PageControl1"))->currentIndex(), 0);
         }},
        {"fcShapeBtn3",
         [&](QDialog* d) {
             today(d, {"DateEdit1", "DateEdit2"});
             EXPECT_EQ(Column(zorvmsDMForm->ADOQ_jzdcx, QStringLiteral("帐单号")),
                       QStringList({"ZD202403100001"}));
         }},
        {"fcShapeBtn4",
         [&](QDialog* d) {
             today(d, {"DateEdit1", "DateEdit2"});
             // The dataset is open but has no rows, although a commission was earned today. This
             // window waits for the operator's query instead of running one on opening.
             EXPECT_TRUE(zorvmsDMForm->ADODS_ygtchz.Active());
             EXPECT_EQ(zorvmsDMForm->ADODS_ygtchz.RecordCount(), 0);
             EXPECT_EQ(zorvmsDMForm->ADODS_ygtcmx.RecordCount(), 0);
         }},
        {"fcShapeBtn5",
         [&](QDialog* d) {
             today(d, {"DateEdit1", "DateEdit2", "DateEdit3", "DateEdit4"});
             // Qt returns null here only when no override cursor is set, so a wait cursor set
             // during preparation must be gone before the window is shown.
             EXPECT_EQ(QApplication::overrideCursor(), nullptr);
             EXPECT_EQ(Rows(zorvmsDMForm->ADODS_spxfhz, {"消费项目", "销售数量", "销售金额"}),
                       QStringList({"浴资|2.00|100.00"}));
             EXPECT_EQ(zorvmsDMForm->ADOQ_spxfmx.RecordCount(), 1);
         }},
        {"fcShapeBtn7",
         [&](QDialog* d) {
             today(d, {"DateEdit1", "DateEdit2", "DateEdit3", "DateEdit4"});
             EXPECT_EQ(QApplication::overrideCursor(), nullptr);
             EXPECT_TRUE(Child<QRadioButton>(d, QStringLiteral("RadioButton1"))->isChecked());
             EXPECT_TRUE(Child<QRadioButton>(d, QStringLiteral("RadioButton5"))->isChecked());
             EXPECT_EQ(Column(zorvmsDMForm->ADOQ_ryybb, QStringLiteral("帐单号")),
                       QStringList({"ZD202403100001"}));
             // Today's net is 100.00 less 10.00 discount. Yesterday's 50.00 must not add a second
             // date row.
             EXPECT_EQ(Rows(zorvmsDMForm->ADODS_yyybb, {"结算日期", "实收金额"}),
                       QStringList({"2024-03-10|90.00"}));
         }},
        {"fcShapeBtn8", [&](QDialog*) { EXPECT_TRUE(zorvmsDMForm->ADODS_gzd.Active()); }},
    };
    for (const auto& c : cases) {
        // The checks must run inside the modal show, because the shared datasets are closed again
        // once the window is left. Capturing by reference works since the press happens within the
        // same pass of the loop.
        OnModal([&](QDialog* d) {
            c.check(d);
            // Rejecting the dialog takes the window's own closing path, which the dataset checks
            // after the loop depend on.
            d->reject();  // the operator closes the window
            return int(QDialog::Rejected);
        });
        Press(c.button);
    }
    EXPECT_TRUE(messages.empty());
    // Closing a window leaves its shared datasets closed and unfiltered.
    for (db::Dataset* ds : {&zorvmsDMForm->ADOQ_jzd, &zorvmsDMForm->ADODS_yyybb,
                            &zorvmsDMForm->ADODS_ygtchz, &zorvmsDMForm->ADOQ_ldxf})
        EXPECT_FALSE(ds->Active() || ds->Filtered());
}

TEST_F(HubTest, AFailedPreparationShowsTheErrorAndNotTheWindow) {
    // Runs one commission query first, so that the summary table has a row which a failed
    // preparation could lose.
    OnModal([](QDialog*) {
        Click(fwstccxForm, "SpeedButton1");
        return int(QDialog::Rejected);
    });
    Press("fcShapeBtn4");
    const QStringList before = TableRows(QStringLiteral("员工提成汇总"), QStringLiteral("*"));
    ASSERT_EQ(before.size(), 1);
    // These three buttons write to tables while preparing their windows. Failing at two different
    // write counts covers a stop early in the work and one after part of it is done.
    for (const char* button : {"fcShapeBtn4", "fcShapeBtn5", "fcShapeBtn7"}) {
        for (int write = 1; write <= 2; ++write) {
            shownDialogs.clear();
            messages.clear();
            Db().FailAfterWrites(write);
            Press(button);
            // The failure is switched off before the checks, so it cannot reach any later database
            // work.
            Db().FailAfterWrites(0);
            EXPECT_TRUE(shownDialogs.isEmpty()) << button << " " << write;
            ASSERT_EQ(messages.size(), 1u) << button << " " << write;
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
            // The cursor must be restored on the error path as well, or the application would be
            // left with a wait cursor.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
    }
    // A successful opening through fcShapeBtn4 would have emptied this summary. Finding the old
    // row unchanged shows that the failed attempts were undone as a whole.
    EXPECT_EQ(TableRows(QStringLiteral("员工提成汇总"), QStringLiteral("*")), before);
}

}  // namespace
