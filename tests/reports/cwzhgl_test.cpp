// The finance window: its opening under the right "财务管理", the expense and income statement
// with the entries of one type and the entry dialogs, the receivables and payables of the stock
// documents, the printed lists and the reset on closing.
#include "reports/cwzhgl.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include "core/login.h"
#include "core/main.h"
#include "platform/ui/number.h"
#include "reports/cwzhgl_fixture.h"
#include "reports/fysrhzreport.h"
#include "reports/fysrmxreport.h"
#include "reports/fysz.h"
#include "reports/jyqkpage.h"
#include "reports/srsz.h"
#include "reports/ysyfhzreport.h"
#include "reports_support.h"
#include "support/golden.h"

namespace {

using testsupport::FinanceWindowTest;

// Runs in two halves: an operator without the right is turned away before anything is touched,
// then the window is opened twice so that the second opening has something to reset.
TEST_F(FinanceWindowTest, TheLauncherChecksTheRightAndResetsEveryTab) {
    ArrangeJournal();
    // A leftover row of the business-condition table. It must survive the refused launch and be
    // gone once a permitted one has prepared the window.
    seed::ConditionRow("[收入类]", "1.00", "2.00").Insert(Db());
    AddOperator(QStringLiteral("收银员甲"), QStringLiteral("1"));
    SetRight(QStringLiteral("收银员甲"), QStringLiteral("财务管理"), false);
    CurrentOperator = QStringLiteral("收银员甲");
    mainForm->LauncherAction(Launcher::Finance)->trigger();
    EXPECT_EQ(MessageTexts(), QStringList({"对不起，您无权进行财务管理操作！"}));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    EXPECT_TRUE(shownDialogs.isEmpty());
    // The row is still there and the summary is still closed, so the right is checked before any
    // table is emptied or any dataset opened.
    EXPECT_EQ(TableRows(QStringLiteral("经营情况"), QStringLiteral("*")).size(), 1);
    EXPECT_FALSE(zorvmsDMForm->ADODS_fysrhz.Active());

    // An earlier use left another window, kind, caption and tab behind.
    CurrentOperator = kSuperUser;
    messages.clear();
    // The lambda runs while the window is shown modally, so these changes are made by a user at
    // work and are what the next opening finds.
    Launch([&] {
        Query("2024-03-01", "2024-03-06");
        Choose(cwzhglForm, "ComboBox1", QStringLiteral("费用"));
        Child<QTabWidget>(cwzhglForm, QStringLiteral("PageControl1"))->setCurrentIndex(2);
    });
    Launch([&] {
        EXPECT_EQ(cwzhglForm->windowTitle(), QStringLiteral("财务管理"));
        EXPECT_EQ(cwzhglForm->width(), 712);
        for (const char* date : {"DateEdit1", "DateEdit2", "DateEdit5", "DateEdit6"})
            EXPECT_EQ(Edit(cwzhglForm, date)->text(), QStringLiteral("2024-03-10")) << date;
        // Going back to "全部项目" matters for the totals too: with "费用" left selected, income types
        // would be missing from the summary.
        EXPECT_EQ(Child<QComboBox>(cwzhglForm, QStringLiteral("ComboBox1"))->currentText(),
                  QStringLiteral("全部项目"));
        EXPECT_EQ(Child<QTabWidget>(cwzhglForm, QStringLiteral("PageControl1"))->currentIndex(), 0);
        // Today's totals, without their entries until a type is chosen.
        EXPECT_EQ(Summary(), QStringList({"水电|-7.00|费用|水费和电费"}));
        // The caption stays blank although the summary has a current row, because an opening does
        // not pick a type; a query does.
        EXPECT_EQ(Caption(), QString());
        EXPECT_TRUE(zorvmsDMForm->ADOQ_fysrmx.Active());
        EXPECT_TRUE(Entries().isEmpty());
        EXPECT_TRUE(zorvmsDMForm->ADODS_jyqk.Active());
        EXPECT_TRUE(TableRows(QStringLiteral("经营情况"), QStringLiteral("*")).isEmpty());
        EXPECT_TRUE(zorvmsDMForm->ADOQ_ysyfhz.Active());
        EXPECT_TRUE(zorvmsDMForm->ADOQ_ysyfhz.IsEmpty());
        EXPECT_TRUE(zorvmsDMForm->ADOQ_ysyfmx.Active());
        EXPECT_TRUE(zorvmsDMForm->ADOQ_ysyfmx.IsEmpty());
        // The business-condition page fills its tab.
        BusinessConditionPage* page = cwzhglForm->ConditionPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->parentWidget(), Child<QWidget>(cwzhglForm, QStringLiteral("TabSheet2")));
    });
    // Two names for three launches: the refused one showed no dialog.
    EXPECT_EQ(shownDialogs, QStringList({"TcwzhglForm", "TcwzhglForm"}));
    EXPECT_TRUE(messages.empty());
}

// Follows one window through queries, row changes and a change of kind, checking that summary,
// caption and entries stay in step after each.
TEST_F(FinanceWindowTest, TheStatementSumsPerTypeAndItsEntriesFollowTheCurrentRow) {
    ArrangeJournal();
    Open();
    // The window ends before 03-10, so the -7 of 水电 stays out and its total is -120.50 - 30.00 =
    // -150.50. Its kind comes from the entry of 03-06, and the income catalogue has no 水电, hence
    // the blank description.
    Query("2024-03-01", "2024-03-06");
    // Newest first: 水电's newer entry is income; 工资's type is gone, so no description.
    EXPECT_EQ(Summary(), QStringList({"水电|-150.50|收入|", "场租费|80.00|收入|场地出租",
                                      "工资|-500.00|费用|"}));
    // A query makes the first summary row current and loads its entries without a click.
    EXPECT_EQ(Caption(), QStringLiteral("[水电]明细"));
    EXPECT_EQ(Entries(),
              QStringList({"2024-03-06|-30.00|张三|退款", "2024-03-01|-120.50|张三|二月"}));

    // The entries follow the current row whether it moves by keys or by a click.
    SelectRow("DBGrid1", 2);
    EXPECT_EQ(Caption(), QStringLiteral("[工资]明细"));
    EXPECT_EQ(Entries(), QStringList({"2024-03-04|-500.00|张三|"}));
    // The scripted modal show never put the window on screen. A real mouse click needs laid-out
    // cells, so the window is shown and waited for first.
    cwzhglForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cwzhglForm));
    ClickRow("DBGrid1", 1);
    EXPECT_EQ(Caption(), QStringLiteral("[场租费]明细"));
    EXPECT_EQ(Entries(), QStringList({"2024-03-05|80.00|张三|包场"}));
    cwzhglForm->hide();

    // A new kind queries at once, without "查询".
    Window("2024-03-01", "2024-03-10");
    // The dates were only typed, so this choice must read them as well as the kind. 水电 becomes
    // -120.50 - 7.00 = -127.50: the income entry of -30 drops out, and with an expense as its
    // newest entry the type gets its description back.
    Choose(cwzhglForm, "ComboBox1", QStringLiteral("费用"));
    EXPECT_EQ(Summary(), QStringList({"水电|-127.50|费用|水费和电费", "工资|-500.00|费用|"}));
    EXPECT_EQ(Caption(), QStringLiteral("[水电]明细"));

    // No entry in the window: empty summary, blank caption, no entries, nothing printed.
    Query("2024-02-01", "2024-02-28");
    // An empty result must also clear what the previous query left, or the caption and entries
    // would still speak of 水电.
    EXPECT_TRUE(Summary().isEmpty());
    EXPECT_EQ(Caption(), QString());
    EXPECT_TRUE(Entries().isEmpty());
    Print("N2");
    EXPECT_EQ(PreviewCount(), 0);
    // A start after the end reads nothing.
    Query("2024-03-10", "2024-03-01");
    EXPECT_TRUE(Summary().isEmpty());
}

// Each case spoils one date and presses one button. The refusal must come before the statement is
// reread and before an entry dialog opens.
TEST_F(FinanceWindowTest, BadDatesAreRefusedBeforeAnythingIsReadOrOpened) {
    ArrangeJournal();
    Open();
    Query("2024-03-01", "2024-03-06");
    // The rows of a good query, kept to show that a refused date leaves them standing.
    const QStringList before = Summary();
    const struct {
        const char* button;
        const char* start;
        const char* end;
        const char* field;
        const char* message;
    } cases[] = {
        {"BitBtn5", "2024-13-01", "2024-03-06", "DateEdit1",
         "起始日期不是有效的日期，请重新输入！"},
        {"BitBtn5", "2024-03-01", "2024-02-30", "DateEdit2",
         "终止日期不是有效的日期，请重新输入！"},
        {"SpeedButton1", "    -  -  ", "2024-03-06", "DateEdit1",
         "起始日期不是有效的日期，请重新输入！"},
        {"SpeedButton2", "2024-03-01", "", "DateEdit2", "终止日期不是有效的日期，请重新输入！"},
        {"SpeedButton10", "2024-03-32", "2024-03-06", "DateEdit5",
         "起始日期不是有效的日期，请重新输入！"},
        {"SpeedButton10", "2024-03-01", "abc", "DateEdit6", "终止日期不是有效的日期，请重新输入！"},
    };
    for (const auto& c : cases) {
        messages.clear();
        // Puts both statement dates back to valid values, so that a bad date from the case before
        // cannot cause the message of this one.
        Window("2024-03-01", "2024-03-06");
        // Compares the names as text: "DateEdit5" and "DateEdit6" sort at or after "DateEdit5",
        // "DateEdit1" and "DateEdit2" before it. This selects which pair of date fields receives
        // the start and end.
        const bool receivables = QString::fromLatin1(c.field) >= QStringLiteral("DateEdit5");
        Edit(cwzhglForm, receivables ? "DateEdit5" : "DateEdit1")
            ->setText(QString::fromUtf8(c.start));
        Edit(cwzhglForm, receivables ? "DateEdit6" : "DateEdit2")
            ->setText(QString::fromUtf8(c.end));
        Click(cwzhglForm, c.button);
        // Exactly one message is expected, so a refused date must not be followed by a second
        // complaint.
        EXPECT_EQ(MessageTexts(), QStringList({QString::fromUtf8(c.message)})) << c.button;
        EXPECT_EQ(Summary(), before) << c.button;
    }
    // Only the finance window itself was shown: SpeedButton1 and SpeedButton2 did not get as far
    // as their entry dialogs.
    EXPECT_EQ(shownDialogs, QStringList({"TcwzhglForm"}));
}

// Three windows are in play: the one queried, the one typed before the dialog opens, and the one
// typed while it is open. The save must use the second.
TEST_F(FinanceWindowTest, ASaveRebuildsTheWindowReadWhenTheDialogOpened) {
    ArrangeJournal();
    // The dialog's operator list is filled from the operators, and the save below chooses 张三 from
    // it.
    AddOperator(QStringLiteral("张三"), QStringLiteral("1"));
    Open();
    Query("2024-03-01", "2024-03-06");
    // Typed without a query, so the dialog has to take these dates from the fields and not from
    // the last query.
    Window("2024-03-01", "2024-03-10");
    OnModal([&](QDialog* d) {
        EXPECT_EQ(d, static_cast<QDialog*>(fyszForm));
        // Edited in the window while the dialog is open: the save keeps the window it read.
        Window("2024-03-09", "2024-03-09");
        auto* amount = Child<ui::CurrencyEdit>(fyszForm, QStringLiteral("CurrencyEdit1"));
        amount->findChild<QLineEdit*>()->setText(QStringLiteral("12.5"));
        Child<QComboBox>(fyszForm, QStringLiteral("ComboBox2"))
            ->setCurrentText(QStringLiteral("张三"));
        Click(fyszForm, "BitBtn2");
        // Hands the dialog's own result back as that of the modal show, so a save that was refused
        // would not pass as accepted.
        return fyszForm->result();
    });
    Click(cwzhglForm, "SpeedButton1");
    EXPECT_EQ(fyszForm->result(), QDialog::Accepted);
    // 水电 is now -120.50 - 30.00 - 7.00 - 12.50 = -170.00. Rebuilding for 03-09 alone would have
    // given no rows, since no entry bears that day.
    EXPECT_EQ(Summary(), QStringList({"水电|-170.00|费用|水费和电费", "场租费|80.00|收入|场地出租",
                                      "工资|-500.00|费用|"}));
    EXPECT_EQ(Caption(), QStringLiteral("[水电]明细"));
    EXPECT_EQ(Entries().size(), 4);
    // The new entry carries today's date and comes before the -7 of the same day, which was
    // written earlier. The typed 12.5 is stored negative because it is an expense.
    EXPECT_EQ(Entries().first(), QStringLiteral("2024-03-10|-12.50|张三|"));
    Print("N1");
    // The printed heading names the window of the rebuilt rows, not the 03-09 still standing in
    // the fields.
    EXPECT_EQ(ItemText(fysrhzreportForm->Rendered(), QStringLiteral("QRLabel2")),
              QStringLiteral("统计日期：2024-03-01 至 2024-03-10"));
}

TEST_F(FinanceWindowTest, TheStatementListsPrintTheRowsShownAndTheirWindow) {
    ArrangeJournal();
    Open();
    Query("2024-03-01", "2024-03-10");
    Window("2024-01-01", "2024-01-31");  // edited after the query: not what is shown
    // Fixes the clock before printing, so that a time on the sheet cannot differ from the stored
    // picture.
    now = QDateTime(QDate(2024, 3, 10), QTime(18, 30, 5));
    Print("N1");
    EXPECT_TRUE(
        testsupport::MatchesGolden(fysrhzreportForm->Rendered(), QStringLiteral("fysrhzreport")));
    // Row 2 is 工资, whose newest entry is the oldest of the three types. The list of entries must
    // take both its rows and its title from this choice.
    SelectRow("DBGrid1", 2);
    Print("N2");
    EXPECT_TRUE(
        testsupport::MatchesGolden(fysrmxreportForm->Rendered(), QStringLiteral("fysrmxreport")));
    EXPECT_EQ(ItemText(fysrmxreportForm->Rendered(), QStringLiteral("QRLabel1")),
              QStringLiteral("费用及收入明细表（工资）"));
}

TEST_F(FinanceWindowTest, ReceivablesAreRedWhileMoneyIsOpenAndTheirLinesFollow) {
    Document("JH202403050001", "2024-03-05", "进货", "东方酒业", 100, 100, 0, 0);
    // Paid in two parts, 0.10 + 0.20, against 0.30: settled to the cent.
    Document("JH202403060001", "2024-03-06", "进货", "南方食品", 0.3, 0.1 + 0.2, 0, 0);
    // A return is open on the receivable side: 50 due less 20 received leaves 30. Both sides
    // therefore have to be looked at when a row is coloured.
    Document("TH202403070001", "2024-03-07", "退货", "东方酒业", 0, 0, 50, 20);
    Document("JH202403080001", "2024-03-08", "进货", "北方茶行", 80, 0, 0, 0);
    // Unpaid but dated before the window, so it must not appear among the documents.
    Document("JH202402010001", "2024-02-01", "进货", "东方酒业", 10, 0, 0, 0);
    DocumentLine("TH202403070001", "B02", "红酒", 25, 2);
    DocumentLine("TH202403070001", "A01", "啤酒", 0, 0);
    DocumentLine("JH202403080001", "C01", "绿茶", 8, 10);
    Open();
    Edit(cwzhglForm, "DateEdit5")->setText(QStringLiteral("2024-03-01"));
    Edit(cwzhglForm, "DateEdit6")->setText(QStringLiteral("2024-03-10"));
    Click(cwzhglForm, "SpeedButton10");
    db::Dataset& docs = zorvmsDMForm->ADOQ_ysyfhz;
    EXPECT_EQ(
        Column(docs, QStringLiteral("单号")),
        QStringList({"JH202403080001", "TH202403070001", "JH202403060001", "JH202403050001"}));
    auto* grid = Child<QTableView>(cwzhglForm, QStringLiteral("DBGrid5"));
    EXPECT_TRUE(grid->isColumnHidden(docs.FieldIndex(QStringLiteral("单号"))));
    // In row order: 80 unpaid, 30 still to be received, then two settled documents. The third is
    // black only if amounts are compared to the cent, as 0.1 + 0.2 in floating point is slightly
    // more than 0.3.
    const QColor expected[] = {Qt::red, Qt::red, Qt::black, Qt::black};
    for (int row = 0; row < 4; ++row)
        for (int column = 1; column < docs.FieldCount(); ++column)
            EXPECT_EQ(grid->model()->index(row, column).data(Qt::ForegroundRole).value<QColor>(),
                      expected[row])
                << row << " " << column;
    db::Dataset& lines = zorvmsDMForm->ADOQ_ysyfmx;
    const QStringList fields = {"项目编码", "项目名称", "单价", "数量", "金额"};
    EXPECT_EQ(Rows(lines, fields), QStringList({"C01|绿茶|8.00|10.00|80.00"}));
    SelectRow("DBGrid5", 1);
    // The lines come by item code, not in the order written, and a line with zero price and
    // quantity is listed too.
    EXPECT_EQ(Rows(lines, fields),
              QStringList({"A01|啤酒|0.00|0.00|0.00", "B02|红酒|25.00|2.00|50.00"}));
    SelectRow("DBGrid5", 2);
    // This document has no lines, so those of the row before must disappear.
    EXPECT_TRUE(lines.IsEmpty());

    Edit(cwzhglForm, "DateEdit6")->setText(QStringLiteral("2024-03-31"));  // not queried
    now = QDateTime(QDate(2024, 3, 10), QTime(18, 30, 5));
    Click(cwzhglForm, "SpeedButton8");
    EXPECT_TRUE(
        testsupport::MatchesGolden(ysyfhzreportForm->Rendered(), QStringLiteral("ysyfhzreport")));

    // A window without documents: no lines either.
    Edit(cwzhglForm, "DateEdit5")->setText(QStringLiteral("2024-04-01"));
    Edit(cwzhglForm, "DateEdit6")->setText(QStringLiteral("2024-04-30"));
    Click(cwzhglForm, "SpeedButton10");
    EXPECT_TRUE(docs.IsEmpty());
    EXPECT_TRUE(lines.IsEmpty());
}

// Each way out gets a newly prepared window with a filter set and both parts queried, and must
// leave the shared datasets closed and unfiltered for the next user.
TEST_F(FinanceWindowTest, EveryExitAndTheCloseBoxResetTheSharedDatasets) {
    ArrangeJournal();
    Document("JH202403100001", "2024-03-10", "进货", "东方酒业", 100, 0, 0, 0);
    const std::function<void()> exits[] = {
        [] { Click(cwzhglForm, "SpeedButton5"); }, [] { Click(cwzhglForm, "SpeedButton9"); },
        [] { cwzhglForm->ConditionPage()->Exit(); }, [] { cwzhglForm->reject(); },  // the close box
    };
    TzorvmsDMForm* dm = zorvmsDMForm;
    for (const auto& exit : exits) {
        Open();
        Query("2024-03-01", "2024-03-10");
        // Set directly on the dataset, since closing it alone could leave the filter in force at
        // the next opening.
        dm->ADODS_fysrhz.SetFilter(QStringLiteral("[项目类型]='费用'"));
        dm->ADODS_fysrhz.SetFiltered(true);
        // Opens the documents and their lines for today, so that the exit has these two to close
        // as well.
        Click(cwzhglForm, "SpeedButton10");
        exit();
        EXPECT_FALSE(dm->ADODS_fysrhz.Filtered());
        for (db::Dataset* ds :
             {&dm->ADODS_fysrhz, &dm->ADOQ_fysrmx, &dm->ADOQ_ysyfhz, &dm->ADOQ_ysyfmx})
            EXPECT_FALSE(ds->Active());
    }
}

// The first lambda runs the query and reports whether it succeeded; the second checks the state
// after a run in which a write failed.
TEST_F(FinanceWindowTest, AFailedQueryKeepsTheTablesAndLeavesTheStatementClosed) {
    ArrangeJournal();
    Open();
    Query("2024-03-01", "2024-03-06");
    // A wider window than the one shown, so that a completed rebuild would differ from the old
    // rows: 水电 -157.50 instead of -150.50.
    Window("2024-03-01", "2024-03-10");
    const int failures = FailEachWrite(
        [&] {
            Click(cwzhglForm, "BitBtn5");
            return zorvmsDMForm->ADODS_fysrhz.Active();
        },
        [&] {
            EXPECT_FALSE(zorvmsDMForm->ADOQ_fysrmx.Active());
            // With the statement closed, a caption still naming a type would head an empty list.
            EXPECT_EQ(Caption(), QString());
        });
    EXPECT_GE(failures, 4);  // emptying the summary, its three rows
    EXPECT_EQ(Summary().size(), 3);
    EXPECT_EQ(Caption(), QStringLiteral("[水电]明细"));
}

TEST_F(FinanceWindowTest, AFailedSaveFromTheWindowWritesNothingAndClosesTheStatement) {
    ArrangeJournal();
    Open();
    Query("2024-03-01", "2024-03-10");
    const int failures = FailEachWrite(
        [&] {
            // Queued within the action because every run opens the dialog again and needs its own
            // script.
            OnModal([](QDialog*) {
                auto* amount = Child<ui::CurrencyEdit>(srszForm, QStringLiteral("CurrencyEdit1"));
                amount->findChild<QLineEdit*>()->setText(QStringLiteral("80"));
                Click(srszForm, "BitBtn2");
                return srszForm->result();
            });
            // Clears the result of the previous run, so that only a save made in this run counts
            // as success.
            srszForm->setResult(QDialog::Rejected);
            Click(cwzhglForm, "SpeedButton2");
            return srszForm->result() == QDialog::Accepted;
        },
        [&] {
            EXPECT_FALSE(zorvmsDMForm->ADODS_fysrhz.Active());
            EXPECT_FALSE(zorvmsDMForm->ADOQ_fysrmx.Active());
            EXPECT_EQ(Caption(), QString());
        });
    EXPECT_GE(failures, 4);  // the entry, emptying the summary, its rows
    // 80.00 + 80.00 = 160.00 proves that the entry was booked once; a failed run that left its
    // entry behind would have raised the total. 场租费 leads because its new entry was written after
    // 水电's of the same day.
    EXPECT_EQ(Summary(), QStringList({"场租费|160.00|收入|场地出租", "水电|-157.50|费用|水费和电费",
                                      "工资|-500.00|费用|"}));
    EXPECT_EQ(Caption(), QStringLiteral("[场租费]明细"));
}

TEST_F(FinanceWindowTest, AFailedOpeningWritesNothingAndShowsNoWindow) {
    ArrangeJournal();
    // Gives the emptying of the business-condition table a row to delete, so that this step is
    // among the writes that can fail.
    seed::ConditionRow("[收入类]", "1.00", "2.00").Insert(Db());
    bool queued = false;  // the modal show of a failed opening is never reached
    const int failures = FailEachWrite(
        [&] {
            // A script that was not used stays queued for the next run, so it is queued once and
            // serves the opening that finally succeeds.
            if (!queued) OnModal([](QDialog*) { return int(QDialog::Rejected); });
            queued = true;
            mainForm->LauncherAction(Launcher::Finance)->trigger();
            return !shownDialogs.isEmpty();
        },
        [&] { EXPECT_TRUE(shownDialogs.isEmpty()); });
    EXPECT_GE(failures, 3);  // emptying the summary, today's row, emptying the statement
}

}  // namespace
