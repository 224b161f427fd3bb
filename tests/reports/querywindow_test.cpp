// Tests of what every query window of the business reports shares: a bad bound of the time
// window is refused before anything is read, a start after the end reads nothing, a printout
// names the window of the rows it shows, and a failed rebuild leaves its table as it was.
#include "core/querywindow.h"

#include <QTabWidget>

#include "reports/bkxfmx.h"
#include "reports/fwstccx.h"
#include "reports/jzdcx.h"
#include "reports/reports_support.h"
#include "reports/ryybbreport.h"
#include "reports/skmxreport.h"
#include "reports/spxfhzreport.h"
#include "reports/spxfmxreport.h"
#include "reports/spxftj.h"
#include "reports/symxcx.h"
#include "reports/ygtctjreport.h"
#include "reports/yybb.h"
#include "reports/yyybbreport.h"

namespace {

using testsupport::ReportsTest;

// A query window's tab, its time fields, its "查询" and "打印", what it shows and the summary
// table it rebuilds (none for a plain list).
struct QueryCase {
    // Streamed into most checks below, since one test body walks through all the windows and a
    // failure must tell which one it was in.
    const char* name;
    // Takes the fixture as an argument because opening a window goes through the fixture's own
    // Open.
    std::function<QDialog*(ReportsTest&)> open;
    int tab;  // -1: a window without tabs
    const char* startDate;
    const char* startTime;  // null: a window of dates
    const char* endDate;
    const char* endTime;
    const char* query;
    // A pointer to member, so a case names its dataset without holding on to a data module; View()
    // applies it to zorvmsDMForm when a test asks.
    db::Dataset TzorvmsDMForm::*view;
    const char* table;
    // Null where there is no printout to test. A case with a table must name a button here,
    // because the failed-rebuild test clicks it without checking.
    const char* print;
    // A function and not a stored pointer, so the report form is looked up after the print button
    // was clicked.
    std::function<report::ReportForm*()> report;
    const char* label;
    const char* todayLabel;
};

// Each test runs the same steps over all of Cases() in one fixture, so whatever a case adds to the
// database must be taken out again before the next one.
class QueryWindows : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        ArrangeTodaysSale();
    }
    template <class Form>
    static std::function<QDialog*(ReportsTest&)> Opener(Form** form) {
        // Captures the address of the global form pointer and reads it when the window is opened.
        // The downcast holds because Prepare passes *this; it is needed since the protected Open
        // can't be reached through a plain ReportsTest reference.
        return [form](ReportsTest& t) {
            static_cast<QueryWindows&>(t).Open(*form);
            return static_cast<QDialog*>(*form);
        };
    }
    // Opens the window on its tab and queries today once, so that it shows rows.
    QDialog* Prepare(const QueryCase& c) {
        // No field is typed here: the first query runs with the window that opening left in the
        // fields, and the tests rely on it finding today's sale.
        QDialog* form = c.open(*this);
        if (c.tab >= 0)
            Child<QTabWidget>(form, QStringLiteral("PageControl1"))->setCurrentIndex(c.tab);
        Click(form, c.query);
        return form;
    }
    db::Dataset& View(const QueryCase& c) { return zorvmsDMForm->*(c.view); }
    // A plain list gives an empty result both before and after a query, so the table comparisons
    // hold for it without a special case.
    QStringList Table(const QueryCase& c) {
        return c.table ? TableRows(QString::fromUtf8(c.table), QStringLiteral("*")) : QStringList();
    }
    static std::vector<QueryCase> Cases();
};

std::vector<QueryCase> QueryWindows::Cases() {
    // Builds a case with time fields. The argument fields picks the set of four, counted from 1:
    // the default takes DateEdit1 to MaskEdit2, while 商品明细 passes 2 and gets names[1], DateEdit3
    // to MaskEdit4.
    const auto time = [](const char* name, std::function<QDialog*(ReportsTest&)> open, int tab,
                         const char* query, db::Dataset TzorvmsDMForm::*view, const char* table,
                         const char* print, std::function<report::ReportForm*()> report,
                         const char* label, const char* todayLabel, int fields = 1) {
        static const char* const names[][4] = {
            {"DateEdit1", "MaskEdit1", "DateEdit2", "MaskEdit2"},
            {"DateEdit3", "MaskEdit3", "DateEdit4", "MaskEdit4"}};
        const auto& f = names[fields - 1];
        return QueryCase{name,  open, tab,   f[0],  f[1],   f[2],  f[3],
                         query, view, table, print, report, label, todayLabel};
    };
    // 月营业 is written out in full because the helper always fills in time fields, and a null
    // startTime is what the tests branch on for a window of dates. Cases with a null table or
    // print drop out of the tests that need one.
    return {
        time(
            "收银明细", Opener(&symxcxForm), -1, "SpeedButton1", &TzorvmsDMForm::ADOQ_jzd, nullptr,
            "SpeedButton4", [] { return skmxreportForm; }, "QRLabel2",
            "收款起始时间：2024-03-10 00:00:00"),
        time("结帐单", Opener(&jzdcxForm), -1, "SpeedButton1", &TzorvmsDMForm::ADOQ_jzdcx, nullptr,
             nullptr, nullptr, nullptr, nullptr),
        time("离店消费", Opener(&bkxfmxForm), 1, "SpeedButton4", &TzorvmsDMForm::ADOQ_ldxf, nullptr,
             nullptr, nullptr, nullptr, nullptr),
        time(
            "提成", Opener(&fwstccxForm), -1, "SpeedButton1", &TzorvmsDMForm::ADODS_ygtchz,
            "员工提成汇总", "SpeedButton4", [] { return ygtctjreportForm; }, "QRLabel6",
            "终止时间：2024-03-10 23:59:59"),
        time(
            "日营业", Opener(&yybbForm), 0, "SpeedButton1", &TzorvmsDMForm::ADOQ_ryybb, nullptr,
            "SpeedButton2", [] { return ryybbreportForm; }, "QRLabel3",
            "终止时间：2024-03-10 23:59:59"),
        QueryCase{"月营业", Opener(&yybbForm), 1, "DateEdit3", nullptr, "DateEdit4", nullptr,
                  "SpeedButton4", &TzorvmsDMForm::ADODS_yyybb, "月营业报表", "SpeedButton5",
                  [] { return yyybbreportForm; }, "QRLabel2", "起始时间：2024-03-10"},
        time(
            "商品汇总", Opener(&spxftjForm), 0, "SpeedButton1", &TzorvmsDMForm::ADODS_spxfhz,
            "商品消费汇总", "SpeedButton2", [] { return spxfhzreportForm; }, "QRLabel2",
            "统计时间：2024-03-10 00:00:00 至 2024-03-10 23:59:59"),
        time(
            "商品明细", Opener(&spxftjForm), 1, "SpeedButton4", &TzorvmsDMForm::ADOQ_spxfmx,
            nullptr, "SpeedButton5", [] { return spxfmxreportForm; }, "QRLabel2",
            "统计时间：2024-03-10 00:00:00 至 2024-03-10 23:59:59", 2),
    };
}

TEST_F(QueryWindows, ABadBoundIsRefusedWithTheFocusOnItAndNothingIsRead) {
    for (const QueryCase& c : Cases()) {
        QDialog* form = Prepare(c);
        // Qt reports a focus widget only while one of the application's windows is active, so
        // without this the focus check below could not succeed.
        ASSERT_TRUE(ShowActive(form)) << c.name;
        const QStringList shown = Column(View(c), View(c).FieldName(0));
        // With no rows at the start, the later check that the rows are unchanged would prove
        // nothing.
        ASSERT_FALSE(shown.isEmpty()) << c.name;
        const QStringList table = Table(c);
        // The start is spoilt by its time (25:00:00) where there is one, else by month 13. The end
        // is spoilt by its date in both kinds of window: February 2024 has 29 days, so the 30th
        // looks well formed but does not exist.
        const struct {
            const char* field;
            const char* text;
            const char* message;
        } bounds[] = {
            {c.startTime ? c.startTime : c.startDate, c.startTime ? "25:00:00" : "2024-13-01",
             c.startTime ? "起始时间不是有效的日期和时间，请重新输入！"
                         : "起始日期不是有效的日期，请重新输入！"},
            {c.endDate, "2024-02-30",
             c.startTime ? "终止时间不是有效的日期和时间，请重新输入！"
                         : "终止日期不是有效的日期，请重新输入！"},
        };
        // The whole window is typed afresh each round, so just one bound is bad. Otherwise the
        // 25:00:00 of the first round would still be there in the second and be reported in place
        // of the end.
        for (const auto& b : bounds) {
            TypeWindow(form, c.startDate, c.startTime, c.endDate, c.endTime,
                       QStringLiteral("2024-03-10"), QStringLiteral("00:00:00"),
                       QStringLiteral("2024-03-10"), QStringLiteral("23:59:59"));
            Edit(form, b.field)->setText(QString::fromLatin1(b.text));
            messages.clear();
            Click(form, c.query);
            // Stops the test here if the count is off, because messages[0] is read next.
            ASSERT_EQ(messages.size(), 1u) << c.name << " " << b.field;
            EXPECT_EQ(messages[0].text, QString::fromUtf8(b.message)) << c.name;
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
            EXPECT_EQ(QApplication::focusWidget(), Edit(form, b.field)) << c.name << " " << b.field;
            EXPECT_TRUE(View(c).Active()) << c.name;
            EXPECT_EQ(Column(View(c), View(c).FieldName(0)), shown) << c.name;
            EXPECT_EQ(Table(c), table) << c.name;
        }
        // Hidden before the next case shows its window and looks at the focus.
        form->hide();
    }
}

TEST_F(QueryWindows, AStartAfterTheEndReadsNothing) {
    for (const QueryCase& c : Cases()) {
        QDialog* form = Prepare(c);
        ASSERT_GT(View(c).RecordCount(), 0) << c.name;
        // With times, both dates are the same and only 23:00 to 01:00 is reversed, so a comparison
        // of the dates alone would miss it. A window of dates has to run from the 11th to the
        // 10th.
        if (c.startTime)
            TypeWindow(form, c.startDate, c.startTime, c.endDate, c.endTime,
                       QStringLiteral("2024-03-10"), QStringLiteral("23:00:00"),
                       QStringLiteral("2024-03-10"), QStringLiteral("01:00:00"));
        else
            TypeWindow(form, c.startDate, nullptr, c.endDate, nullptr, QStringLiteral("2024-03-11"),
                       {}, QStringLiteral("2024-03-10"), {});
        messages.clear();
        Click(form, c.query);
        // A reversed window is valid input, unlike a bad bound: the query runs without a message,
        // leaves the view open with no rows and empties the summary table.
        EXPECT_TRUE(messages.empty()) << c.name;
        EXPECT_TRUE(View(c).Active()) << c.name;
        EXPECT_EQ(View(c).RecordCount(), 0) << c.name;
        EXPECT_TRUE(Table(c).isEmpty()) << c.name;
    }
}

TEST_F(QueryWindows, APrintoutNamesTheWindowOfItsRowsNotTheFieldsTypedSince) {
    for (const QueryCase& c : Cases()) {
        if (!c.print) continue;
        QDialog* form = Prepare(c);
        const int rows = View(c).RecordCount();
        // Typed but not queried. The sale is of 2024-03-10, outside this window, so a printout
        // that read the fields again would show another label and lose the rows.
        TypeWindow(form, c.startDate, c.startTime, c.endDate, c.endTime,
                   QStringLiteral("2024-03-01"), QStringLiteral("08:00:00"),
                   QStringLiteral("2024-03-02"), QStringLiteral("09:00:00"));
        Click(form, c.print);
        const report::Pages& pages = c.report()->Rendered();
        EXPECT_EQ(ItemText(pages, QString::fromLatin1(c.label)), QString::fromUtf8(c.todayLabel))
            << c.name;
        EXPECT_EQ(View(c).RecordCount(), rows) << c.name;
    }
}

TEST_F(QueryWindows, AFailedRebuildKeepsItsTableAndLeavesTheViewClosed) {
    for (const QueryCase& c : Cases()) {
        if (!c.table) continue;
        QDialog* form = Prepare(c);
        const QStringList before = Table(c);
        // Compared for every case, also for those whose own table is another one.
        const QStringList detail = TableRows(QStringLiteral("员工提成明细"), QStringLiteral("*"));
        // A second sale, bill and record, so that a complete rebuild changes the table.
        seed::SettledLine("ZD202403100001", "8", "可乐")
            .Price(5)
            .Ratio(1)
            .Quantity(1)
            .Amount(5)
            .Booked("2024-03-10 08:10:00")
            .Insert(Db());
        // Its Day is the 11th though its At is on the 10th, which gives the monthly table a second
        // date once the end is moved to the 11th below.
        seed::Settlement("ZD202403100002")
            .Gross(5)
            .Net(5)
            .Day("2024-03-11")
            .At("2024-03-10 09:10:00")
            .State("已结帐")
            .Insert(Db());
        seed::Commission("T01")
            .Name("技师甲")
            .Kind(1)
            .Rate(10)
            .Quantity(1)
            .At("2024-03-10 08:40:00")
            .Insert(Db());
        if (!c.startTime)  // the monthly tab: a window of two days
            Edit(form, c.endDate)->setText(QStringLiteral("2024-03-11"));
        // Moves the simulated failure one write further each round, so the rebuild is broken off
        // at each of its writes in turn until it gets through. The limit of 20 ends the loop if it
        // never does.
        for (int write = 1;; ++write) {
            ASSERT_LT(write, 20) << c.name;
            messages.clear();
            Db().FailAfterWrites(write);
            Click(form, c.query);
            // Reset before the checks, the print click and the deletes below use the same
            // database.
            Db().FailAfterWrites(0);
            // A first success at 3 or later means that the rounds for 1 and 2 both failed, so the
            // rebuild was really interrupted between writes.
            if (messages.empty()) {
                // The rebuild has fewer writes than that: it went through whole.
                EXPECT_GT(write, 2) << c.name;
                EXPECT_TRUE(View(c).Active()) << c.name;
                // Shows that the added rows do change the table; without that, finding it
                // unchanged after a failure would say nothing.
                EXPECT_NE(Table(c), before) << c.name;
                break;
            }
            ASSERT_EQ(messages.size(), 1u) << c.name << " " << write;
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
            EXPECT_EQ(Table(c), before) << c.name << " " << write;
            EXPECT_EQ(TableRows(QStringLiteral("员工提成明细"), QStringLiteral("*")), detail);
            EXPECT_FALSE(View(c).Active()) << c.name << " " << write;
            // Null when no override is set, so a wait cursor left behind by the failed query would
            // show up here.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            // With the view closed there are no rows to print, so the click must open no further
            // preview.
            const int previews = PreviewCount();
            Click(form, c.print);
            EXPECT_EQ(PreviewCount(), previews) << c.name << " " << write;
        }
        // Removes just the rows this case added, as the next case seeds them again. The commission
        // is found by its rate of 10; the one of today's sale has 15 and stays.
        Exec(QStringLiteral("delete from [结帐清单] where [消费项目]='可乐'"));
        Exec(QStringLiteral("delete from [结帐单] where [帐单号]='ZD202403100002'"));
        Exec(QStringLiteral("delete from [员工提成] where [提成比例]=10"));
    }
}

}  // namespace
