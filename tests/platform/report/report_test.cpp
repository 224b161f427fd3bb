// Report engine: bands laid out into pages from a dataset, slips sized by their rows,
// expressions and formats, layout errors, and pages written to PDF.
#include "platform/report/report.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "platform/report/expr.h"
#include "platform/report/paint.h"
#include "platform/ui/shell.h"
#include "support/golden.h"
#include "support/qt_print.h"
#include "support/reportdata.h"

using report::PageItem;
using report::Pages;
using report::Report;
using testsupport::ConsumptionRows;

namespace {

// Lays out small known datasets and compares the resulting pages with positions worked out by
// hand, in millimetres from the top left corner of the paper. A test loads a layout from a file or
// from text, sets labels and a dataset, calls Prepare and then looks items up by layout name
// through Find or All. Both helpers return pointers into the pages, so the Pages value has to
// outlive them. The fixture replaces the clock because a layout can print the time. The plain TEST
// cases check formats, expressions and layout errors without preparing a page.
const QDateTime kPrintTime(QDate(2024, 3, 6), QTime(21, 30, 15));

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the clock fixed, a printed time is a known text: the list shows 2024-03-06 21:30:15
        // on its first page.
        ui::SetClock([] { return kPrintTime; });
    }
    // An empty function drops the fixed time, so it does not leak into tests that run later in the
    // same process.
    void TearDown() override { ui::SetClock({}); }
};

// Counts nth from 0 among the items of that name, in page order, so nth = 1 gives the second one.
// The decrement sits behind the name test and items with other names do not use up the count.
// Returns null when the page has too few matches.
const PageItem* Find(const report::Page& page, const QString& name, int nth = 0) {
    for (const PageItem& it : page.items)
        if (it.name == name && nth-- == 0) return &it;
    return nullptr;
}

// Keeps the page's item order, which lets callers read front() as the first row printed and back()
// as the last. Gives an empty vector when nothing has the name.
std::vector<const PageItem*> All(const report::Page& page, const QString& name) {
    std::vector<const PageItem*> out;
    for (const PageItem& it : page.items)
        if (it.name == name) out.push_back(&it);
    return out;
}

// Counts page objects in the raw bytes of the file. Returns -1 when the file cannot be opened,
// which no real page count can equal.
int PdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // The lookahead leaves out "/Type /Pages", the node of the page tree, which would otherwise
    // add to the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    // Latin-1 turns each byte into one character, so binary streams in the PDF cannot upset the
    // decoding.
    return int(QString::fromLatin1(f.readAll()).count(page));
}

TEST_F(ReportTest, ListOverThreePagesFromADataset) {
    ConsumptionRows data(90);
    Report r = Report::FromFile(ConsumptionRows::Layout("list"));
    r.SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("统计日期：2024-03-05 至 2024-03-05"));
    r.SetDataSet(&data.rows);
    const Pages pages = r.Prepare();

    // Stops the test on a wrong count, because the loop below indexes pages 0 to 2.
    ASSERT_EQ(pages.Count(), 3);
    EXPECT_EQ(pages.caption, QStringLiteral("消费明细表"));
    // A4 with 10 mm margins: the title (20) and column header (8) leave room for 40 rows of
    // 6 mm above the page footer (8) on page 1, the column header alone for 43 on page 2.
    struct PageCase {
        // Row numbers, counted from 1, of the first and last row expected on the page.
        int first, last;
        double firstTop;
        bool title, summary;
    };
    // Page 1 has 297 - 20 - 20 - 8 - 8 = 241 mm for rows, so 40 fit. Page 2 has no title and 261
    // mm, so 43 fit, and 90 - 83 = 7 rows are left for page 3. The first row's band starts at 10 +
    // 20 + 8 = 38 on page 1 and its text 1 mm lower, at 39; without the title that becomes 19.
    const PageCase cases[] = {
        {1, 40, 39, true, false}, {41, 83, 19, false, false}, {84, 90, 19, false, true}};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const report::Page& page = pages.pages[p];
        EXPECT_DOUBLE_EQ(page.width, 210);
        EXPECT_DOUBLE_EQ(page.height, 297);
        const auto numbers = All(page, QStringLiteral("QRDBText1"));
        // Has to stop on a mismatch: front(), back() and numbers[1] below need at least two rows.
        ASSERT_EQ(int(numbers.size()), cases[p].last - cases[p].first + 1);
        EXPECT_EQ(numbers.front()->text, QString::number(cases[p].first));
        EXPECT_EQ(numbers.back()->text, QString::number(cases[p].last));
        EXPECT_DOUBLE_EQ(numbers.front()->rect.top(), cases[p].firstTop);
        EXPECT_DOUBLE_EQ(numbers.front()->rect.left(), 10);
        EXPECT_DOUBLE_EQ(numbers[1]->rect.top() - numbers[0]->rect.top(), 6);
        EXPECT_EQ(Find(page, QStringLiteral("QRLabel1")) != nullptr, cases[p].title);
        EXPECT_NE(Find(page, QStringLiteral("QRLabel4")), nullptr) << "column header on every page";
        // The grand total belongs to the last page alone; on the pages before it the lookup has to
        // give null.
        EXPECT_EQ(Find(page, QStringLiteral("QRExpr2")) != nullptr, cases[p].summary);
        EXPECT_EQ(Find(page, QStringLiteral("QRSysData2"))->text,
                  QStringLiteral("页码：%1").arg(p + 1));
        EXPECT_EQ(Find(page, QStringLiteral("QRSysData3"))->text, QStringLiteral("总页数：3"));
        // The footer is placed from the bottom edge and not after the last row, so it stands at
        // 281 mm even on page 3 with its 7 rows.
        EXPECT_DOUBLE_EQ(Find(page, QStringLiteral("QRSysData2"))->rect.top(), 297 - 10 - 8 + 2);
    }
    const report::Page& first = pages.pages[0];
    EXPECT_EQ(Find(first, QStringLiteral("QRLabel2"))->text,
              QStringLiteral("统计日期：2024-03-05 至 2024-03-05"));
    EXPECT_EQ(Find(first, QStringLiteral("QRSysData1"))->text,
              QStringLiteral("打印时间：2024-03-06 21:30:15"));
    EXPECT_EQ(Find(first, QStringLiteral("QRDBText4"))->text, QStringLiteral("1.25"));
    EXPECT_EQ(Find(first, QStringLiteral("QRDBText5"))->text, QStringLiteral("24-03-05 08:01"));

    // Sums the same source values in the test, so that the report's totals are held against the
    // data as well as against a constant.
    double amount = 0, quantity = 0;
    for (int i = 1; i <= 90; ++i) {
        amount += ConsumptionRows::Amount(i);
        quantity += ConsumptionRows::Quantity(i);
    }
    const report::Page& last = pages.pages[2];
    EXPECT_EQ(Find(last, QStringLiteral("QRExpr1"))->text, QString::number(quantity));
    EXPECT_EQ(Find(last, QStringLiteral("QRExpr2"))->text, QStringLiteral("5118.75"));
    // Ties the constant to the data: the amounts are 1.25 times the row number, and 1.25 x 4095 =
    // 5118.75.
    EXPECT_DOUBLE_EQ(amount, 5118.75);
    EXPECT_EQ(Find(last, QStringLiteral("QRExpr3"))->text, QStringLiteral("笔数：90"));
    // Page 3 holds margin 10, column header 8 and 7 rows of 6 mm, so the summary band starts at 60
    // and its text 2 mm lower.
    EXPECT_DOUBLE_EQ(Find(last, QStringLiteral("QRExpr2"))->rect.top(), 10 + 8 + 7 * 6 + 2)
        << "the summary follows the last row";
}

TEST_F(ReportTest, SlipLengthFollowsItsRows) {
    struct Case {
        int rows;
        double length;
    };
    // The bands other than the rows and the margins take 44 mm and a row adds 6, so 12 rows give
    // 44 + 72 = 116. With no rows the slip still prints one page of 44 mm.
    for (const Case c : {Case{0, 44}, Case{1, 50}, Case{3, 62}, Case{12, 116}}) {
        SCOPED_TRACE(c.rows);
        ConsumptionRows data(c.rows);
        Report r = Report::FromFile(ConsumptionRows::Layout("slip"));
        r.SetDataSet(&data.rows);
        const Pages pages = r.Prepare();
        ASSERT_EQ(pages.Count(), 1) << "a slip sized by its rows never runs onto a second page";
        EXPECT_DOUBLE_EQ(pages.pages[0].width, 58);
        EXPECT_DOUBLE_EQ(pages.pages[0].height, c.length);
        EXPECT_EQ(int(All(pages.pages[0], QStringLiteral("QRDBText1")).size()), c.rows);
        const PageItem* time = Find(pages.pages[0], QStringLiteral("QRLabel10"));
        // The slip's bottom margin is 5 mm; a length worked out too short would push this label
        // into it.
        EXPECT_LE(time->rect.bottom(), c.length - 5) << "the last line stays inside the margin";
    }
}

TEST_F(ReportTest, SlipMatchesItsExpectedText) {
    // Three known rows and fixed label texts keep the output the same from run to run, which the
    // comparison with a stored text depends on.
    ConsumptionRows data(3);
    Report r = Report::FromFile(ConsumptionRows::Layout("slip"));
    r.SetLabel(QStringLiteral("QRLabel8"), QStringLiteral("A08"));
    r.SetLabel(QStringLiteral("QRLabel10"), QStringLiteral("消费时间：24-03-06 21:30"));
    r.SetDataSet(&data.rows);
    EXPECT_TRUE(testsupport::MatchesGolden(r.Prepare(), QStringLiteral("slip")));
}

// Long values: the item name wraps and its row grows, the amount and the quantity shrink
// (the quantity down to its minimum and is then cut), the category is cut at the slip's
// edge, the wrapped title and address push what lies below them down, and the slip grows
// by all of it.
TEST_F(ReportTest, TextsWiderThanTheirBoxesFollowTheirFit) {
    ConsumptionRows data(3);
    // Overwrites one row in the database. It has to run before Prepare, which is when the report
    // reads the values. The row number is bound last because the statement uses it as ?5.
    const auto set = [&](int row, const char* item, double quantity, double amount,
                         const char* category) {
        data.db.conn.Exec(
            QStringLiteral("update [消费] set [消费项目]=?1, [数量]=?2, [金额]=?3, "
                           "[类别]=?4 where [编号]=?5"),
            {QString::fromUtf8(item), quantity, amount, QString::fromUtf8(category), row});
    };
    set(1, "泰式古法按摩九十分钟", 1, 1288, "T07");
    set(2, "足浴", 12345678, 12345.5, "保健按摩类服务项目");
    set(3, "Thai massage ninety minutes", 2, 88, "B");
    Report r = Report::FromFile(ConsumptionRows::Layout("fit"));
    r.SetLabel(QStringLiteral("QRLabel1"), QStringLiteral("蓝月亮桑拿洗浴休闲娱乐会所（总店）"));
    r.SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("结帐单号：ZD202403060001ABCDEFGH"));
    r.SetLabel(QStringLiteral("QRLabel3"),
               QStringLiteral("地址：深圳市南山区科技园南区高新南一道 88 号"));
    r.SetLabel(QStringLiteral("QRLabel4"), QStringLiteral("实收：123456.00"));
    r.SetDataSet(&data.rows);
    const Pages pages = r.Prepare();
    ASSERT_EQ(pages.Count(), 1) << "a slip that grows keeps to one page";
    // 3 * 6 + 34 = 52 mm is the length with no box grown, so the slip has to come out longer than
    // that.
    EXPECT_GT(pages.pages[0].height, 3 * 6 + 34);
    for (const PageItem& it : pages.pages[0].items) {
        // A clipped text may be wider than its box, since the cut happens when it is drawn; only
        // the texts that wrapped or shrank have to fit.
        if (it.kind != PageItem::Text || it.clipped) continue;
        // Wrapped text carries its line breaks, so lines are measured one by one, at the item's
        // own font size after any shrinking. The 0.01 mm allows for rounding.
        for (const QString& line : it.text.split(QLatin1Char('\n')))
            EXPECT_LE(report::TextWidth(line, it.fontSize, it.bold), it.rect.width() + 0.01)
                << it.name.toStdString() << " " << line.toStdString();
    }
    EXPECT_TRUE(testsupport::MatchesGolden(pages, QStringLiteral("fit")));

    // Without grow=yes the page keeps its length and a grown band that no longer fits goes
    // to the next page.
    r.page.grow = false;
    const Pages fixed = r.Prepare();
    EXPECT_EQ(fixed.Count(), 2);
    for (const report::Page& p : fixed.pages) EXPECT_DOUBLE_EQ(p.height, 3 * 6 + 34);
}

TEST_F(ReportTest, FixedPaperSizeOverridesTheRowRule) {
    ConsumptionRows data(20);
    Report r = Report::FromFile(ConsumptionRows::Layout("slip"));
    r.SetDataSet(&data.rows);
    // Without this call the same 20 rows would give one slip of 44 + 20 * 6 = 164 mm. A fixed size
    // turns the row rule off and brings page breaks instead.
    r.SetPageSize(58, 80);
    const Pages pages = r.Prepare();
    // 80 mm less margins (10), title (16) and column header (6): 8 rows on page 1, then the
    // column header and 10 rows a page.
    ASSERT_EQ(pages.Count(), 3);
    EXPECT_EQ(All(pages.pages[0], QStringLiteral("QRDBText1")).size(), 8u);
    EXPECT_EQ(All(pages.pages[1], QStringLiteral("QRDBText1")).size(), 10u);
    EXPECT_EQ(All(pages.pages[2], QStringLiteral("QRDBText1")).size(), 2u);
    // The two rows left on page 3 take 12 mm, so the totals fit below them and need no fourth
    // page.
    EXPECT_NE(Find(pages.pages[2], QStringLiteral("QRExpr2")), nullptr);
    for (const report::Page& p : pages.pages) EXPECT_DOUBLE_EQ(p.height, 80);
}

TEST_F(ReportTest, ReadsOnlyVisibleRowsAndLeavesTheCurrentRow) {
    ConsumptionRows data(10);
    data.rows.Open();
    // Leaves rows 6 to 10 of the ten visible.
    data.rows.SetFilter(QStringLiteral("[类别]='B'"));
    data.rows.SetFiltered(true);
    // Set after the filter, so that the position compared at the end is one taken under the same
    // filter.
    data.rows.SetRecNo(3);
    Report r = Report::FromFile(ConsumptionRows::Layout("slip"));
    r.SetDataSet(&data.rows);
    const Pages pages = r.Prepare();
    const auto items = All(pages.pages[0], QStringLiteral("QRDBText1"));
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items.front()->text, QStringLiteral("项目6"));
    // The length counts visible rows only: 5 * 6 + 44 = 74, where all ten rows would give 104.
    EXPECT_DOUBLE_EQ(pages.pages[0].height, 5 * 6 + 44);
    EXPECT_EQ(Find(pages.pages[0], QStringLiteral("QRExpr2"))->text,
              QStringLiteral("50.00"));  // 1.25 x (6 + 7 + 8 + 9 + 10)
    // Preparing walks through the rows, yet the caller's position must survive it, or a grid on
    // the same dataset would jump when a report is printed.
    EXPECT_EQ(data.rows.RecNo(), 3);
}

TEST_F(ReportTest, GroupFooterSumsEachGroup) {
    ConsumptionRows data(6);
    // The layout gives no margins line, so the default of 10 mm applies; the positions checked
    // below start from it.
    Report r = Report::FromText(QStringLiteral(R"rpt(
report name=groups
page width=100 length=200
band detail height=5
  field QRDBText1 field=编号
band groupfooter height=5 key=类别
  expr QRExpr1 expr="'小计' + [类别] + '：' + sum([金额])" format=0.00
  expr QRExpr2 left=60 expr="count()"
band summary height=5
  expr QRExpr3 expr="sum([金额])" format=0.00
)rpt"));
    r.SetDataSet(&data.rows);
    const Pages pages = r.Prepare();
    const auto subtotals = All(pages.pages[0], QStringLiteral("QRExpr1"));
    // One footer for each run of equal keys, including the last run, which ends with the data and
    // not with a change of key.
    ASSERT_EQ(subtotals.size(), 2u);
    EXPECT_EQ(subtotals[0]->text, QStringLiteral("小计A：7.50"));  // rows 1-3
    EXPECT_EQ(subtotals[1]->text, QStringLiteral("小计B：18.75"));
    // The second footer's count is 3 and not 6, so aggregates in a group footer start again with
    // each group.
    EXPECT_EQ(Find(pages.pages[0], QStringLiteral("QRExpr2"), 1)->text, QStringLiteral("3"));
    // Three rows of 5 mm come first, so the footer starts at 25 mm.
    EXPECT_DOUBLE_EQ(subtotals[0]->rect.top(), 10 + 3 * 5);
    // Seven bands of 5 mm lie above it: three rows, the first footer and three more rows, so it
    // starts at 45 mm.
    EXPECT_DOUBLE_EQ(subtotals[1]->rect.top(), 10 + 7 * 5);
    // In the summary the same sum covers the whole dataset: 7.50 + 18.75.
    EXPECT_EQ(Find(pages.pages[0], QStringLiteral("QRExpr3"))->text, QStringLiteral("26.25"));
}

// A detail band with a field is allowed in a layout that gets no dataset: it prints nothing and
// raises no error, and the title band still prints.
TEST_F(ReportTest, ReportWithoutDatasetPrintsItsBandsOnce) {
    Report r = Report::FromText(QStringLiteral(R"rpt(
report name=opening caption="开单信息"
page width=58 length=53.18
margins left=5 top=5 right=5 bottom=5
band title height=42.33
  label QRLabel1 top=1 size=11 align=center text="开单信息"
  label QRLabel2 top=8 text="主单手牌："
  frame top=0 width=48 height=42
band detail height=5
  field QRDBText1 field=编号
)rpt"));
    r.SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("主单手牌：A01"));
    // Looks the label up in lower case, so item names are matched without regard to case.
    EXPECT_EQ(r.LabelText(QStringLiteral("qrlabel2")), QStringLiteral("主单手牌：A01"));
    const Pages pages = r.Prepare();
    ASSERT_EQ(pages.Count(), 1);
    EXPECT_DOUBLE_EQ(pages.pages[0].height, 53.18);
    // Two labels and the frame, with nothing from the detail band. The items keep the order of the
    // layout, which the indexes below rely on.
    ASSERT_EQ(pages.pages[0].items.size(), 3u);
    const PageItem& title = pages.pages[0].items[0];
    EXPECT_EQ(title.align, report::Align::Center);
    EXPECT_DOUBLE_EQ(title.rect.left(), 5);
    EXPECT_DOUBLE_EQ(title.rect.width(), 48) << "a centred label without width spans the band";
    EXPECT_EQ(pages.pages[0].items[2].kind, PageItem::Frame);
}

// Pages hold their own texts and rows, so a later change to the report or its dataset does not
// reach pages already prepared. A preview can thus stay open while the same report is used again.
TEST_F(ReportTest, PagesArePlainCopies) {
    ConsumptionRows data(2);
    Report r = Report::FromFile(ConsumptionRows::Layout("slip"));
    r.SetDataSet(&data.rows);
    r.SetLabel(QStringLiteral("QRLabel8"), QStringLiteral("A01"));
    const Pages before = r.Prepare();
    r.SetLabel(QStringLiteral("QRLabel8"), QStringLiteral("B02"));
    data.Add(1);
    const Pages after = r.Prepare();
    EXPECT_EQ(Find(before.pages[0], QStringLiteral("QRLabel8"))->text, QStringLiteral("A01"));
    EXPECT_EQ(All(before.pages[0], QStringLiteral("QRDBText1")).size(), 2u);
    EXPECT_EQ(Find(after.pages[0], QStringLiteral("QRLabel8"))->text, QStringLiteral("B02"));
    EXPECT_EQ(All(after.pages[0], QStringLiteral("QRDBText1")).size(), 3u);
}

// A list prints one item per cell: the items of one layout item share its name, equal texts
// of a column share one string, and a full page keeps no spare room.
TEST_F(ReportTest, ListItemsShareTheirNamesAndRepeatedTexts) {
    ConsumptionRows data(90);
    Report r = Report::FromFile(ConsumptionRows::Layout("list"));
    r.SetDataSet(&data.rows);
    const Pages pages = r.Prepare();
    ASSERT_EQ(pages.Count(), 3);

    std::vector<const PageItem*> quantities;  // 1, 2 or 3 on each row
    for (const report::Page& page : pages.pages) {
        // Spare capacity would stay allocated for as long as the pages are kept.
        EXPECT_EQ(page.items.capacity(), page.items.size());
        for (const PageItem* it : All(page, QStringLiteral("QRDBText3"))) quantities.push_back(it);
    }
    ASSERT_EQ(quantities.size(), 90u);
    // The key is a QString that shares its characters with the item's text, so storing it makes no
    // second copy of them.
    std::map<QString, const QChar*> kept;  // each quantity's first string
    for (const PageItem* it : quantities) {
        // Compares addresses, not contents: equal names stored twice would fail here.
        EXPECT_EQ(&it->name.Text(), &quantities.front()->name.Text()) << "one name for the column";
        // emplace leaves an existing entry alone, so the pointer kept is that of the first item
        // with this text. constData does not detach the string, so looking at it does not create
        // the copy being tested for.
        const auto first = kept.emplace(it->text, it->text.constData()).first;
        EXPECT_EQ(it->text.constData(), first->second) << it->text.toStdString() << " kept twice";
    }
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_EQ(All(pages.pages[0], QStringLiteral("QRDBText1"))[4]->text, QStringLiteral("5"));
}

TEST(ReportFormat, Values) {
    struct Case {
        QVariant value;
        const char* format;
        const char* text;
    };
    // A half goes to the even digit, so 0.125 gives 0.12 and 0.135 gives 0.14, and a value that
    // rounds to zero loses its minus sign. Numeric and date texts are converted when a format asks
    // for it; without one "001" keeps its zeros. "mm" means the month, but minutes after "hh:".
    // Text that is no date passes through unchanged, and a null value gives an empty text.
    const Case cases[] = {
        {1234.5, "0.00", "1234.50"},
        {0.125, "0.00", "0.12"},
        {0.135, "0.00", "0.14"},
        {-0.001, "0.00", "0.00"},
        {QStringLiteral("12.5"), "0.00", "12.50"},
        {2.0, "", "2"},
        {12.5, "", "12.5"},
        {qint64(7), "", "7"},
        {QStringLiteral("001"), "", "001"},
        {QVariant(), "0.00", ""},
        {QStringLiteral("2024-03-05 14:07:09"), "yy-mm-dd hh:nn", "24-03-05 14:07"},
        {QStringLiteral("2024-03-05 14:07:09"), "yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09"},
        {QStringLiteral("2024-03-05 14:07:09"), "hh:mm", "14:07"},
        {QStringLiteral("2024-03-05"), "yyyy-mm-dd", "2024-03-05"},
        {QDateTime(QDate(2024, 12, 1), QTime(9, 5)), "yyyy/mm/dd hh:nn", "2024/12/01 09:05"},
        {QStringLiteral("not a date"), "yyyy-mm-dd", "not a date"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::FormatValue(c.value, QString::fromUtf8(c.format)),
                  QString::fromUtf8(c.text))
            << c.value.toString().toStdString() << " as " << c.format;
}

TEST(ReportExpr, Evaluates) {
    const std::vector<QString> columns = {QStringLiteral("金额"), QStringLiteral("备注")};
    const std::vector<std::vector<QVariant>> rows = {
        {10.5, QStringLiteral("x")}, {0.25, QVariant()}, {4.0, QStringLiteral("y")}};
    // The scope only points at the columns and rows, so both vectors have to live as long as it is
    // used.
    report::ExprScope all;
    all.columns = &columns;
    all.rows = &rows;
    // Aggregates run over rows from up to but not including to, here all three. A field outside an
    // aggregate is read from row current, so [备注] gives "y".
    all.from = 0;
    all.to = 3;
    all.current = 2;
    struct Case {
        const char* expr;
        const char* format;
        const char* text;
    };
    // count([备注]) is 2 because the null is skipped, while count() takes all 3 rows. "+" adds two
    // numbers and joins as soon as one side is text: 14.75 + 3 + 1 = 18.75, but 'ab' + 3 = "ab3".
    // The format shapes the number inside a joined text too, and a doubled quote stands for one.
    const Case cases[] = {
        {"sum([金额])", "0.00", "14.75"},
        {"sum( [金额] )", "", "14.75"},
        {"count()", "", "3"},
        {"COUNT(*)", "", "3"},
        {"count([备注])", "", "2"},
        {"'合计：' + sum([金额])", "0.00", "合计：14.75"},
        {"sum([金额]) + count() + 1", "", "18.75"},
        {"'It''s ' + [备注]", "", "It's y"},
        {"('a' + 'b') + 3", "", "ab3"},
    };
    for (const Case& c : cases) {
        const QString format = QString::fromUtf8(c.format);
        EXPECT_EQ(report::Expr::Parse(QString::fromUtf8(c.expr)).Text(all, format),
                  QString::fromUtf8(c.text))
            << c.expr;
    }
    // Parse itself refuses these, before any data is involved: a name without brackets, an open
    // bracket or quote, an unknown function, a missing operand and two operands with nothing
    // between them.
    for (const char* bad : {"sum(金额)", "sum([金额]", "'open", "avg([金额])", "1 +", "[a] [b]"})
        EXPECT_THROW(report::Expr::Parse(QString::fromUtf8(bad)), report::Error) << bad;
}

TEST(ReportLayout, RefusesFaultyLayouts) {
    struct Case {
        const char* text;
        const char* message;  // a part of the error's text
    };
    // Lines are counted from 1. Besides unknown words, the cases cover attributes on the wrong
    // kind of item, a minsize above the size, margins that use up the whole width (20 - 10 - 10 =
    // 0) and "A" beside "a", which counts as the same name twice. A wrong format is caught on
    // loading and not when the first value is printed.
    const Case cases[] = {
        {"band title height=5\n  lable X text=a", "line 2: unknown keyword \"lable\""},
        {"band middle height=5", "line 1: unknown band \"middle\""},
        {"label X text=a", "line 1: \"label\" outside a band"},
        {"band title\nband title", "line 2: band \"title\" given twice"},
        {"band detail height=5\n field F", "line 2: field needs field="},
        {"band detail height=5\n label F field=x", "label takes no field="},
        {"band detail height=5\n expr E expr=\"sum([a]\"", "line 2: expression"},
        {"band detail height=5\n field F field=a format=#,##0", "format \"#,##0\" is not known"},
        {"band detail height=5\n label A\n label a", "line 3: name \"a\" given twice"},
        {"band detail height=5\n label A text=\"open", "quote not closed"},
        {"band detail height=5\n label A colour=red", "\"label\" does not take \"colour\""},
        {"band detail height=x", "height=x is not a size in mm"},
        {"band groupfooter height=5", "key= belongs to the groupfooter band"},
        {"band detail height=5\n system S data=today", "needs data=pagenumber"},
        {"band detail height=5\n hline style=wavy", "style=wavy is not known"},
        {"page size=letter", "size=letter is not known"},
        {"page grow=maybe", "grow=maybe is not known"},
        {"band detail height=5\n label A fit=squeeze", "fit=squeeze is not known"},
        {"band detail height=5\n label A fit=wrap minsize=6", "minsize belongs to fit=shrink"},
        {"band detail height=5\n label A size=8 fit=shrink minsize=9", "minsize must be above 0"},
        {"band detail height=5\n hline fit=wrap", "\"hline\" does not take \"fit\""},
        {"page width=20\nmargins left=10 right=10", "the margins leave no room"},
    };
    for (const Case& c : cases) {
        try {
            Report::FromText(QString::fromUtf8(c.text), QStringLiteral("test.rpt"));
            // Reached only when no error was thrown, so a faulty layout that loads counts as a
            // failure.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const report::Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
                << e.message().toStdString() << " / expected: " << c.message;
        }
    }
    // A missing layout resource raises the error too, so a caller does not get an empty report.
    EXPECT_THROW(Report::FromFile(QStringLiteral(":/reports/none.rpt")), report::Error);
}

TEST_F(ReportTest, NamesThatDoNotExistAreErrors) {
    ConsumptionRows data(1);
    // Loading accepts the unknown column, since the layout alone does not say which columns the
    // dataset will have; the error comes from Prepare.
    Report r =
        Report::FromText(QStringLiteral("band detail height=5\n field F field=金额X\n"
                                        "band title height=5\n expr E expr=\"[编号]\""));
    EXPECT_THROW(r.SetLabel(QStringLiteral("QRLabel9"), QStringLiteral("x")), report::Error);
    EXPECT_THROW(r.SetLabel(QStringLiteral("E"), QStringLiteral("x")), report::Error)
        << "an expression is not a label";
    r.SetDataSet(&data.rows);
    EXPECT_THROW(r.Prepare(), report::Error) << "a field the dataset lacks";
}

TEST_F(ReportTest, PdfHasAsManyPagesAsThePreview) {
    ConsumptionRows data(90);
    Report r = Report::FromFile(ConsumptionRows::Layout("list"));
    r.SetDataSet(&data.rows);
    const Pages pages = r.Prepare();
    // Removes its files when the test ends, so the PDFs leave nothing behind.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(report::WritePdf(pages, pdf));
    // The PDF is written from the prepared pages, so its page count has to match theirs.
    EXPECT_EQ(PdfPageCount(pdf), pages.Count());

    // A page range on the report's paper.
    const QString range = dir.filePath(QStringLiteral("range.pdf"));
    // The range counts from 1 and includes both ends: pages 2 and 3 of three give two pages.
    ASSERT_TRUE(report::WritePdf(pages, range, report::SheetOf(pages.pages[0]), 2, 3));
    EXPECT_EQ(PdfPageCount(range), 2);

    // A path that cannot be written is reported by the return value, not by an exception.
    EXPECT_FALSE(report::WritePdf(pages, dir.filePath(QStringLiteral("no/such/dir/x.pdf"))));
    // With no pages there is nothing to write, and that counts as a failure as well.
    EXPECT_FALSE(report::WritePdf(Pages{}, dir.filePath(QStringLiteral("empty.pdf"))));
}

}  // namespace
