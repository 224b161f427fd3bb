// The business-condition statement: its rows of a date window beside all dates, the records
// behind each row, its colours, its print and a failed rebuild.
#include <gtest/gtest.h>

#include <QAbstractProxyModel>

#include "platform/db/datasetmodel.h"
#include "reports/jyqkpage.h"
#include "reports/jyqkpage_fixture.h"
#include "reports/jyqkreport.h"
#include "reports_support.h"
#include "support/golden.h"

namespace {

using testsupport::BusinessConditionTest;

// Each group is the sum of its parts: 1000 + 200 = 1200 income and 300 + 150 = 450 expenses in the
// window, leaving 750 profit. The rate is profit over income, 750 / 1200 = 62.50%, and over all
// dates 850 / 1900 = 44.74%. 工资 has no entry in the window but stays listed at 0.00 because of its
// February entry.
const QStringList kExample = {
    "[收入类]|1200.00|1900.00",   "  销售收入|1000.00|1600.00", "  其它收入|200.00|300.00",
    "    场地出租|150.00|250.00", "    停车费|50.00|50.00",     "[支出类]|450.00|1050.00",
    "  销售成本|300.00|400.00",   "  其它支出|150.00|650.00",   "    水电|150.00|150.00",
    "    工资|0.00|500.00",       "[总利润]|750.00|850.00",     "  利润率|62.50%|44.74%",
};

TEST_F(BusinessConditionTest, StatementRowsInOrderForTheWindowAndAllDates) {
    ArrangeExample();
    Query("2024-03-01", "2024-03-10");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Statement(), kExample);
    // The table keeps the rows in the order written.
    EXPECT_EQ(TableRows(QStringLiteral("经营情况"),
                        QStringLiteral("[项目名称],[发生金额(元)],[累计金额(元)]")),
              kExample);
    // After the query the detail shows the sales of a window that holds nothing.
    EXPECT_EQ(DetailDataset(), &zorvmsDMForm->ADOQ_jyqkxssr);
    EXPECT_TRUE(DetailRows().isEmpty());
}

TEST_F(BusinessConditionTest, WindowsWithoutIncomeHaveNoRate) {
    ArrangeExample();
    struct Case {
        const char* from;
        const char* to;
        QStringList window;  // the window's column, row by row
    } cases[] = {
        // Nothing in the window: every type with entries still listed, at 0.00.
        {"2024-03-09",
         "2024-03-10",
         {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
          "暂时无法统计"}},
        // A start after the end reads nothing.
        {"2024-03-10",
         "2024-03-01",
         {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
          "暂时无法统计"}},
        // An expense without income: a loss and no rate.
        {"2024-03-03",
         "2024-03-03",
         {"0.00", "0.00", "0.00", "0.00", "0.00", "150.00", "0.00", "150.00", "150.00", "0.00",
          "-150.00", "暂时无法统计"}},
    };
    // Only the window column may change from case to case. The rows stay the same twelve and the
    // all-dates rate stays 44.74%, whatever dates are asked for.
    for (const Case& c : cases) {
        Query(c.from, c.to);
        QStringList window;
        QStringList allDates;
        for (const QString& row : Statement()) {
            // Section 0 is the name, 1 the window's amount and 2 the all-dates amount.
            window << row.section(QLatin1Char('|'), 1, 1);
            allDates << row.section(QLatin1Char('|'), 2, 2);
        }
        EXPECT_EQ(window, c.window) << c.from << " " << c.to;
        EXPECT_EQ(allDates.last(), QStringLiteral("44.74%"));
        EXPECT_EQ(Column(zorvmsDMForm->ADODS_jyqk, QStringLiteral("项目名称")).size(), 12);
    }
}

// The sum 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which is greater than zero. Taken unrounded it
// would count as income, giving a rate and a row for 杂项; rounded to the cent it gives neither, so
// just the eight fixed rows remain.
TEST_F(BusinessConditionTest, IncomeThatRoundsToNothingGivesNoRateAndNoTypeRow) {
    Type("收入项目", "杂项");
    Entry("2024-03-10", "杂项", "收入", 0.1);
    Entry("2024-03-10", "杂项", "收入", 0.2);
    Entry("2024-03-10", "杂项", "收入", -0.3);
    Query("2024-03-10", "2024-03-10");
    EXPECT_EQ(Statement(),
              QStringList({"[收入类]|0.00|0.00", "  销售收入|0.00|0.00", "  其它收入|0.00|0.00",
                           "[支出类]|0.00|0.00", "  销售成本|0.00|0.00", "  其它支出|0.00|0.00",
                           "[总利润]|0.00|0.00", "  利润率|暂时无法统计|暂时无法统计"}));
}

TEST_F(BusinessConditionTest, DetailFollowsTheStatementRow) {
    ArrangeExample();
    Query("2024-03-01", "2024-03-10");
    TzorvmsDMForm* dm = zorvmsDMForm;
    // One case for each statement row, in the same order as kExample, because the loop uses the
    // index as the row number. The bracketed rows and the rate show the sales dataset without
    // rows; the two group rows for other income and expenses list entries of all types, and a type
    // row lists its own.
    struct Case {
        const char* label;
        db::Dataset* shown;
        QStringList rows;
    } cases[] = {
        {"[收入类]", &dm->ADOQ_jyqkxssr, {}},
        {"  销售收入",
         &dm->ADOQ_jyqkxssr,
         {"2024-03-05|ZD202403050001|700.00|收银员", "2024-03-05|ZD202403050002|300.00|收银员"}},
        {"  其它收入",
         &dm->ADOQ_jyqkqtsr,
         {"2024-03-02|场地出租|150.00|张三", "2024-03-08|停车费|50.00|张三"}},
        {"    场地出租", &dm->ADOQ_jyqkdxsr, {"2024-03-02|场地出租|150.00|张三"}},
        {"    停车费", &dm->ADOQ_jyqkdxsr, {"2024-03-08|停车费|50.00|张三"}},
        {"[支出类]", &dm->ADOQ_jyqkxssr, {}},
        // One line, costed once although two items share its name.
        {"  销售成本", &dm->ADOQ_jyqkxscb, {"2024-03-06 12:00:00|啤酒|300.00|记帐员"}},
        {"  其它支出", &dm->ADOQ_jyqkqtzc, {"2024-03-03|水电|150.00|张三"}},
        {"    水电", &dm->ADOQ_jyqkdxzc, {"2024-03-03|水电|150.00|张三"}},
        {"    工资", &dm->ADOQ_jyqkdxzc, {}},
        {"[总利润]", &dm->ADOQ_jyqkxssr, {}},
        {"  利润率", &dm->ADOQ_jyqkxssr, {}},
    };
    // A row added to the statement without a case here stops the test before the numbers are used
    // as rows.
    ASSERT_EQ(std::size(cases), size_t(kExample.size()));
    for (int r = 0; r < int(std::size(cases)); ++r) {
        MoveTo(r);
        const Case& c = cases[r];
        // The dataset's current record has to follow the grid's current row; the names prove that
        // both stand on the same one.
        EXPECT_EQ(dm->ADODS_jyqk.FieldByName(QStringLiteral("项目名称")).AsString(),
                  QString::fromUtf8(c.label));
        EXPECT_EQ(DetailDataset(), c.shown) << c.label;
        EXPECT_EQ(DetailRows(), c.rows) << c.label;
    }

    // The keys move the detail too.
    MoveTo(2);
    Grid("DBGrid3")->setFocus();
    QTest::keyClick(Grid("DBGrid3"), Qt::Key_Down);
    EXPECT_EQ(DetailRows(), QStringList({"2024-03-02|场地出租|150.00|张三"}));

    // A name no longer in either catalogue leaves the detail as it was.
    Exec("delete from [收入项目] where [类型名称]='停车费'");
    QTest::keyClick(Grid("DBGrid3"), Qt::Key_Down);
    EXPECT_EQ(dm->ADODS_jyqk.FieldByName(QStringLiteral("项目名称")).AsString(),
              QStringLiteral("    停车费"));
    // The current row is already 停车费, yet the detail still lists the 场地出租 entry from the row
    // before.
    EXPECT_EQ(DetailRows(), QStringList({"2024-03-02|场地出租|150.00|张三"}));
}

TEST_F(BusinessConditionTest, TextColoursFollowTheRowKind) {
    ArrangeExample();
    Query("2024-03-01", "2024-03-10");
    QAbstractItemModel* m = Grid("DBGrid3")->model();
    const QColor red(Qt::red), navy(0, 0, 128), black(Qt::black);
    // Red marks the bracketed rows 0, 5 and 10, navy the rows indented by two blanks, and black
    // the single types indented by four. The colour holds for the whole row, so all three columns
    // are checked.
    const QColor expected[] = {red,  navy, navy,  black, black, red,
                               navy, navy, black, black, red,   navy};
    ASSERT_EQ(m->rowCount(), int(std::size(expected)));
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(m->index(r, c).data(Qt::ForegroundRole).value<QColor>(), expected[r])
                << r << "," << c;
}

TEST_F(BusinessConditionTest, PrintNamesTheWindowOfTheRowsShown) {
    ArrangeExample();
    Query("2024-03-01", "2024-03-10");
    Edit(page.get(), "DateEdit3")->setText(QStringLiteral("2024-01-01"));  // not queried
    // The clock is set to a fixed moment before printing so that the output can be compared with a
    // stored text.
    now = QDateTime(QDate(2024, 3, 10), QTime(11, 30, 5));
    Click(page.get(), "SpeedButton3");
    EXPECT_EQ(PreviewCount(), 1);
    EXPECT_TRUE(
        testsupport::MatchesGolden(jyqkreportForm->Rendered(), QStringLiteral("jyqkreport")));
}

// Both bad values are well formed but name no day of the calendar, month 13 and February 30. Each
// is refused with the message for its own field, and the statement of the earlier query stays in
// view.
TEST_F(BusinessConditionTest, BadDatesAreRefusedAndChangeNothing) {
    ArrangeExample();
    Query("2024-03-01", "2024-03-10");
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"2024-13-01", "2024-03-10", "起始日期不是有效的日期，请重新输入！"},
        {"2024-03-01", "2024-02-30", "终止日期不是有效的日期，请重新输入！"},
    };
    for (const auto& c : cases) {
        // Messages pile up over the test, so they are cleared to leave exactly the one of this
        // case.
        messages.clear();
        Query(c.from, c.to);
        EXPECT_EQ(MessageTexts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(Statement(), kExample);
    }
}

TEST_F(BusinessConditionTest, AFailedQueryKeepsTheLastStatementAndClosesTheView) {
    ArrangeExample();
    // The first query uses another window, so the rows of kExample at the end can come only from
    // the repeated query and not from this one.
    Query("2024-03-09", "2024-03-10");
    Edit(page.get(), "DateEdit3")->setText(QStringLiteral("2024-03-01"));
    const int failures = FailEachWrite(
        [&] {
            Click(page.get(), "SpeedButton7");
            // An open statement view is the sign that the query went through; a failed attempt
            // leaves it closed.
            return zorvmsDMForm->ADODS_jyqk.Active();
        },
        [&] {
            EXPECT_FALSE(zorvmsDMForm->ADODS_jyqk.Active());
            // Nothing to print while the view is closed.
            Click(page.get(), "SpeedButton3");
            EXPECT_EQ(PreviewCount(), 0);
        });
    // 1 + 12 = 13 writes can fail, which also pins down that each statement row is written
    // separately and nothing else is.
    EXPECT_EQ(failures, 1 + kExample.size());  // emptying the table, then each row
    // This reads the outcome of the attempt in which no write failed.
    EXPECT_EQ(Statement(), kExample);
}

TEST_F(BusinessConditionTest, OpeningShowsTodayAndAnEmptyStatementAndClosingClosesAll) {
    ArrangeExample();
    Query("2024-03-01", "2024-03-10");
    // Standing on 销售收入 leaves two bills in the detail, so the empty detail checked below is a real
    // change.
    MoveTo(1);
    // The table is emptied first and shown afterwards; ShowEmpty is then expected to give an open
    // view without rows.
    ClearBusinessCondition();
    page->ShowEmpty(QDate(2024, 3, 10));
    EXPECT_EQ(Edit(page.get(), "DateEdit3")->text(), QStringLiteral("2024-03-10"));
    EXPECT_EQ(Edit(page.get(), "DateEdit4")->text(), QStringLiteral("2024-03-10"));
    EXPECT_TRUE(zorvmsDMForm->ADODS_jyqk.Active());
    EXPECT_TRUE(Statement().isEmpty());
    EXPECT_EQ(DetailDataset(), &zorvmsDMForm->ADOQ_jyqkxssr);
    EXPECT_TRUE(DetailRows().isEmpty());

    bool exited = false;
    // Leaving is up to the owner of the page: the button calls Exit, and closing the datasets is a
    // separate call to Close.
    page->Exit = [&] { exited = true; };
    Click(page.get(), "SpeedButton6");
    EXPECT_TRUE(exited);
    page->Close();
    TzorvmsDMForm* dm = zorvmsDMForm;
    // The statement and all six detail datasets must be closed, including those the grid is not
    // showing at the moment.
    for (db::Dataset* ds :
         {&dm->ADODS_jyqk, &dm->ADOQ_jyqkxssr, &dm->ADOQ_jyqkqtsr, &dm->ADOQ_jyqkxscb,
          &dm->ADOQ_jyqkqtzc, &dm->ADOQ_jyqkdxsr, &dm->ADOQ_jyqkdxzc})
        EXPECT_FALSE(ds->Active());
}

}  // namespace
