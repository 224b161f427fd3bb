// The stock windows of the goods hub: the stock alarm, the current stock with its movement
// figures and the cost analysis of the settled lines, with their reports.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

#include "core/zorvmsDM.h"
#include "goods/cbfx.h"
#include "goods/cbfxreport.h"
#include "goods/dqkccx.h"
#include "goods/dqkcreport.h"
#include "goods/goods_fixture.h"
#include "goods/kcbj.h"
#include "goods/kcbjreport.h"
#include "goods/spgl.h"
#include "support/golden.h"

namespace {

using testsupport::GoodsTest;

// Gives the stock windows two categories and puts the fixture's two goods into the first of them.
class StockWindows : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        // A combo box that is not editable ignores setCurrentText when the text is not in its
        // list, so without these rows the category steps would select nothing. The forms already
        // exist at this point, so the windows have to read the categories when they open.
        Exec(QStringLiteral("insert into [商品类别] ([商品类别]) values ('酒水'),('小吃')"));
        Exec(QStringLiteral("update [商品信息] set [项目类别]='酒水'"));
    }
    static QComboBox* Box(QWidget* form, const char* name) {
        return Child<QComboBox>(form, QString::fromLatin1(name));
    }
    static QString Text(QWidget* form, const char* label) {
        return Child<QLabel>(form, QString::fromLatin1(label))->text();
    }
    // The first column of every row the dataset shows.
    static QStringList Codes(db::Dataset& ds) {
        QStringList out;
        for (int r = 0; r < ds.RecordCount(); ++r) out << db::AsString(ds.ValueAt(r, 0));
        return out;
    }
    // The text colour the grid gives a row.
    static QColor RowColour(QWidget* form, int row) {
        auto* grid = Child<QTableView>(form, QStringLiteral("DBGrid1"));
        // Asks the model for the colour, so nothing needs to be painted. A row without a colour
        // would give an invalid QColor, which does not equal black, so black has to be set as
        // well.
        return grid->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
    }
};

// Stock alarm --------------------------------------------------------------------------------

TEST_F(StockWindows, StockAlarmMarksAndListsExactlyTheItemsAtOrBelowTheirAlarmLevel) {
    // The cases around the limit: B01 has 5 against 5 and alarms, B02 has 6 against 5 and does
    // not, B03 has -1 against 0 and does. B04 is below its level but not stocked, so it is not
    // listed at all.
    seed::Goods("B01")
        .Name("花生")
        .Category("小吃")
        .Stocked(true)
        .Stock(5)
        .AlarmStock(5)
        .Cost(2)
        .Insert(Db());
    seed::Goods("B02").Name("瓜子").Category("小吃").Stocked(true).Stock(6).AlarmStock(5).Insert(
        Db());
    seed::Goods("B03").Name("薯片").Category("小吃").Stocked(true).Stock(-1).AlarmStock(0).Insert(
        Db());
    seed::Goods("B04").Name("毛巾").Category("小吃").Stocked(false).Stock(0).AlarmStock(9).Insert(
        Db());
    db::Dataset& list = zorvmsDMForm->ADODS_kcbj;
    InModal([&] {
        // A01 and A02 have no alarm level: no alarm.
        EXPECT_EQ(Codes(list), QStringList({"A01", "A02", "B01", "B02", "B03"}));
        const QColor red(Qt::red), black(Qt::black);
        const QColor expected[] = {black, black, red, black, red};
        for (int r = 0; r < 5; ++r) EXPECT_EQ(RowColour(kcbjForm, r), expected[r]) << r;

        Box(kcbjForm, "ComboBox1")->setCurrentText(QStringLiteral("小吃"));
        // Choosing a category queries at once, while the name typed below waits for the button.
        EXPECT_EQ(Codes(list), QStringList({"B01", "B02", "B03"}));
        Edit(kcbjForm, "Edit1")->setText(QStringLiteral("瓜"));
        Click(kcbjForm, "BitBtn1");
        EXPECT_EQ(Codes(list), QStringList({"B02"}));

        // The tick rereads the alarm goods, forgets the name and keeps the category.
        Child<QCheckBox>(kcbjForm, QStringLiteral("CheckBox1"))->click();
        EXPECT_TRUE(Edit(kcbjForm, "Edit1")->text().isEmpty());
        // B02 drops out because its stock of 6 is above its level of 5; the category still keeps
        // the list to B goods.
        EXPECT_EQ(Codes(list), QStringList({"B01", "B03"}));
        for (int r = 0; r < 2; ++r) EXPECT_EQ(RowColour(kcbjForm, r), red);
        // A fixed text stands in for the print time, so the golden depends on the rows alone. The
        // text that the print button puts there is checked in the printouts test.
        kcbjreportForm->SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("打印时间："));
        EXPECT_TRUE(testsupport::MatchesGolden(kcbjreportForm->QuickRep1.Prepare(), "kcbjreport"));
        kcbjForm->reject();
    });
    Click(spglForm, "BitBtn8");
    EXPECT_EQ(shownDialogs, QStringList({"TkcbjForm"}));
    // Closing the window also closes its dataset.
    EXPECT_FALSE(list.Active());
}

// Current stock ------------------------------------------------------------------------------

TEST_F(StockWindows, CurrentStockShowsValuesPerWarehouseAndMovementsOfEveryWarehouse) {
    // The goods row holds the overall stock and the warehouse rows hold their own. With 10 overall
    // and 4 in the second warehouse, the test can tell which of the two a label was read from.
    Exec(QStringLiteral("update [商品信息] set [当前库存]=10 where [项目编码]='A01'"));
    seed::Goods("C01").Name("浴巾").Category("小吃").Stocked(false).Cost(3).Stock(2).Insert(Db());
    seed::WarehouseStock("A01", "二号库", 4).Insert(Db());
    seed::WarehouseStock("C01", "二号库", 2).Insert(Db());
    const QString today = QStringLiteral("2024-03-10 09:00:00");
    // A purchase into the main warehouse and a loss from the second, both entered today.
    seed::StockDocumentLine("JH202403100001", "进货", "A01").Quantity(5).Insert(Db());
    seed::StockDocumentLine("SY202403100001", "报损", "A01").Quantity(2).Insert(Db());
    // Puts both movements at nine o'clock today, inside the period the window opens with.
    Exec(QStringLiteral("update [单据明细] set [时间]=?1"), {today});
    db::Dataset& all = zorvmsDMForm->ADODS_spkc;
    InModal([&] {
        EXPECT_EQ(Codes(all), QStringList({"A01", "A02"}));
        // 10 in stock at a unit cost of 2.5.
        EXPECT_DOUBLE_EQ(all.FieldByName(QStringLiteral("库存总额")).AsFloat(), 25);
        EXPECT_EQ(Text(dqkccxForm, "Label14"), QStringLiteral("啤酒"));
        EXPECT_EQ(Text(dqkccxForm, "Label15"), QStringLiteral("10"));
        const char* figures[] = {"Label16", "Label17", "Label18", "Label19", "Label20"};
        // The purchase of 5 is the first figure and the loss of 2 the fourth. The figures have two
        // decimals, while the stock above them is shown as a plain 10.
        const QStringList todays = {"5.00", "0.00", "0.00", "2.00", "0.00"};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(Text(dqkccxForm, figures[k]), todays[k]) << k;

        // One warehouse: its own rows, also of goods not stocked; the figures count every
        // warehouse.
        Box(dqkccxForm, "ComboBox1")->setCurrentText(QStringLiteral("二号库"));
        db::Dataset& one = zorvmsDMForm->ADOQ_spkcck;
        // C01 appears here although it is not stocked and was missing from the overall list.
        EXPECT_EQ(Codes(one), QStringList({"A01", "C01"}));
        EXPECT_EQ(Text(dqkccxForm, "Label15"), QStringLiteral("4"));
        // The value follows the warehouse's own quantity: 4 × 2.5 = 10.
        EXPECT_DOUBLE_EQ(one.FieldByName(QStringLiteral("库存总额")).AsFloat(), 10);
        EXPECT_EQ(Text(dqkccxForm, "Label16"), QStringLiteral("5.00"));
        EXPECT_EQ(Text(dqkccxForm, "Label19"), QStringLiteral("2.00"));
        // The grid moves the list it shows, not the other one.
        auto* grid = Child<QTableView>(dqkccxForm, QStringLiteral("DBGrid1"));
        // Grid rows count from 0 and records from 1, so row 1 is record 2. The overall list has to
        // stay on its record 1.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        EXPECT_EQ(one.RecNo(), 2);
        EXPECT_EQ(all.RecNo(), 1);
        // setCurrentIndex does not emit clicked, so the signal is sent by hand before the labels
        // are read.
        emit grid->clicked(grid->currentIndex());
        EXPECT_EQ(Text(dqkccxForm, "Label14"), QStringLiteral("浴巾"));
        // Goes back to the first row, so the report is printed from a known position.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        dqkccxForm->BitBtn3Click();
        EXPECT_TRUE(testsupport::MatchesGolden(dqkcreportForm->Rendered(), "dqkcreport"));

        // Yesterday's window shows no movement.
        Box(dqkccxForm, "ComboBox1")->setCurrentIndex(0);
        // With both dates on the day before, the period ends before the two movements, so the five
        // figures drop to zero.
        for (const char* date : {"DateEdit1", "DateEdit2"})
            Edit(dqkccxForm, date)->setText(QStringLiteral("2024-03-09"));
        Click(dqkccxForm, "BitBtn1");
        for (const char* f : figures) EXPECT_EQ(Text(dqkccxForm, f), QStringLiteral("0.00"));

        // A typed name waits for "查询"; a category change queries at once.
        Edit(dqkccxForm, "Edit1")->setText(QStringLiteral("可"));
        EXPECT_EQ(Codes(all), QStringList({"A01", "A02"}));
        // Changing the category also applies the name typed before it, so only the cola is left of
        // the two drinks.
        Box(dqkccxForm, "ComboBox2")->setCurrentText(QStringLiteral("酒水"));
        EXPECT_EQ(Codes(all), QStringList({"A02"}));
        EXPECT_EQ(Text(dqkccxForm, "Label14"), QStringLiteral("可乐"));
        Box(dqkccxForm, "ComboBox2")->setCurrentText(QStringLiteral("小吃"));
        // No snack matches the typed name. The labels must then be emptied, or they would still
        // describe the cola.
        EXPECT_TRUE(all.IsEmpty());
        EXPECT_TRUE(Text(dqkccxForm, "Label14").isEmpty());
    });
    Click(spglForm, "BitBtn6");
    EXPECT_EQ(shownDialogs, QStringList({"TdqkccxForm"}));
}

TEST_F(StockWindows, CurrentStockShowsTheStockAtFifteenDigits) {
    // In binary floating point this sum is 0.30000000000000004 at seventeen digits. Fifteen digits
    // round the tail away and leave 0.3.
    Exec(QStringLiteral("update [商品信息] set [当前库存]=0.1+0.2 where [项目编码]='A01'"));
    InModal([&] { EXPECT_EQ(Text(dqkccxForm, "Label15"), QStringLiteral("0.3")); });
    Click(spglForm, "BitBtn6");
}

// Cost analysis ------------------------------------------------------------------------------

class CostAnalysis : public StockWindows {
protected:
    void SetUp() override {
        StockWindows::SetUp();
        // D01 is deliberately not stocked, so the stock flag can be tested. D03 has a Latin name
        // for the comparison without case.
        seed::Goods("D01").Name("果盘").Category("小吃").Cost(6).Stocked(false).Insert(Db());
        seed::Goods("D02").Name("茶水").Category("酒水").Cost(0.5).Stocked(true).Insert(Db());
        seed::Goods("D03").Name("Cola").Category("酒水").Cost(1).Stocked(true).Insert(Db());
    }
    // Adds one settled line. The amount is passed separately and need not equal price × ratio ×
    // quantity, which lets a test place a profit exactly on half a cent. The default time lies
    // within today's period.
    void Settled(const char* item, double price, double ratio, double quantity, double amount,
                 const char* at = "2024-03-10 09:00:00") {
        Exec(QStringLiteral("insert into [结帐清单] ([帐单号],[消费项目],[项目单价],[打折比例],"
                            "[消费数量],[应收金额],[入帐时间]) values ('1',?1,?2,?3,?4,?5,?6)"),
             {QString::fromUtf8(item), price, ratio, quantity, amount, QString::fromUtf8(at)});
    }
    // The row of [成本分析] for a code, as "平均售价/销售数量/销售成本/销售金额/毛利".
    QString Figures(const QString& code) {
        // Gives an empty text when the code has no row, so a missing row differs from one full of
        // zeros. The numbers are printed with up to six significant digits and no trailing zeros,
        // hence 0.5 and not 0.50.
        const QVariantMap r =
            RowOf(QStringLiteral("select * from [成本分析] where [项目编码]=:p1"), {code});
        if (r.isEmpty()) return {};
        return QStringLiteral("%1/%2/%3/%4/%5")
            .arg(r["平均售价"].toDouble())
            .arg(r["销售数量"].toDouble())
            .arg(r["销售成本"].toDouble())
            .arg(r["销售金额"].toDouble())
            .arg(r["毛利"].toDouble());
    }
    void Calculate() {
        // The period is left as the window sets it on opening, so lines dated today count and
        // lines of the day before do not.
        InModal([&] { Click(cbfxForm, "BitBtn1"); });
        Click(spglForm, "BitBtn7");
    }
};

TEST_F(CostAnalysis, EachItemAddsItsLinesAtTheUnitCostOfItsFirstLine) {
    Settled("果盘", 10, 0.9, 2, 18);
    Settled("果盘", 10, 1, 1, 10);
    // The returned and the free item carry a mark in their names and do not count towards the
    // plain item. D01 therefore has 2 + 1 = 3 sold for 18 + 10 = 28, at a cost of 3 × 6 = 18, with
    // a profit of 10 and an average price of 28 / 3 = 9.33.
    Settled("果盘(退)", 10, 1, -1, -10);
    Settled("果盘(赠)", 10, 1, 1, 0);
    // The ticket and the starting fee are not in the goods table, so they give no row in the
    // analysis.
    Settled("门票", 20, 1, 1, 20);
    Settled("初始费用", 0, 1, 1, 0);
    Settled("茶水", 4, 1, 1, 0.625);  // profit 0.125: 0.12
    Settled("可乐", 5, 1, 1, 2.125);  // profit 0.375: 0.38
    Settled("啤酒", 8, 1, 2, 16);
    Settled("啤酒", 8, 1, -2, -16);  // summed quantity 0
    Settled("COLA", 3, 1, 1, 3);     // the database compares names without ASCII case
    Settled("果盘", 10, 1, 5, 50, "2024-03-09 23:59:59");  // before the window
    Calculate();
    EXPECT_EQ(Figures("D01"), QStringLiteral("9.33/3/18/28/10"));
    EXPECT_EQ(Figures("D02"), QStringLiteral("4/1/0.5/0.625/0.12"));
    EXPECT_EQ(Figures("A02"), QStringLiteral("5/1/1.75/2.125/0.38"));
    // The quantities 2 and -2 cancel out. The item keeps its row, with an average of 0 in place of
    // a division by zero.
    EXPECT_EQ(Figures("A01"), QStringLiteral("0/0/0/0/0"));
    EXPECT_EQ(Figures("D03"), QStringLiteral("3/1/1/3/2"));
    // D01, D02, D03, A01 and A02.
    EXPECT_EQ(Count("成本分析"), 5);
    // In SQL, joining with a null gives null, so this also shows that none of the four columns is
    // null. The stock flag adds no characters for an item that is not stocked.
    EXPECT_EQ(Scalar(QStringLiteral("select [项目类别]||[项目名称]||[单位成本]||[进货标记] from "
                                    "[成本分析] where [项目编码]='D01'"))
                  .toString(),
              QStringLiteral("小吃果盘6.00"));
}

TEST_F(CostAnalysis, OneLineAveragesItsPriceTimesRatio) {
    // 10 × 0.9 gives an average of 9. Two sold cost 2 × 6 = 12, which leaves 6 of the 18 taken.
    Settled("果盘", 10, 0.9, 2, 18);
    Calculate();
    EXPECT_EQ(Figures("D01"), QStringLiteral("9/2/12/18/6"));
}

TEST_F(CostAnalysis, FiltersByCategoryNameAndStockFlagWithoutRebuilding) {
    Settled("果盘", 10, 1, 1, 10);
    Settled("茶水", 4, 1, 1, 4);
    Settled("啤酒", 8, 1, 1, 8);
    db::Dataset& table = zorvmsDMForm->ADODS_cbfx;
    InModal([&] {
        Click(cbfxForm, "BitBtn1");
        EXPECT_EQ(Codes(table).size(), 3);
        Box(cbfxForm, "ComboBox1")->setCurrentText(QStringLiteral("酒水"));
        EXPECT_EQ(table.RecordCount(), 2);
        // The typed name takes effect with the next category change: first one row among all
        // items, then none among the snacks.
        Edit(cbfxForm, "Edit1")->setText(QStringLiteral("茶"));
        Box(cbfxForm, "ComboBox1")->setCurrentText(QStringLiteral("所有项目"));
        EXPECT_EQ(table.RecordCount(), 1);
        Box(cbfxForm, "ComboBox1")->setCurrentText(QStringLiteral("小吃"));
        EXPECT_EQ(table.RecordCount(), 0);
        // The tick forgets the name and keeps the category.
        Box(cbfxForm, "ComboBox1")->setCurrentText(QStringLiteral("酒水"));
        Child<QCheckBox>(cbfxForm, QStringLiteral("CheckBox1"))->click();
        EXPECT_TRUE(Edit(cbfxForm, "Edit1")->text().isEmpty());
        EXPECT_EQ(Codes(table).size(), 2);
        // Period and print time get fixed texts before the golden comparison, as for the stock
        // alarm.
        cbfxreportForm->SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("统计日期："));
        cbfxreportForm->SetLabel(QStringLiteral("QRLabel3"), QStringLiteral("打印时间："));
        EXPECT_TRUE(testsupport::MatchesGolden(cbfxreportForm->QuickRep1.Prepare(), "cbfxreport"));
    });
    Click(spglForm, "BitBtn7");
}

TEST_F(CostAnalysis, AFailureAtAnyStatementLeavesTheTableAsItWas) {
    Settled("果盘", 10, 1, 1, 10);
    Settled("茶水", 4, 1, 1, 4);
    Settled("啤酒", 8, 1, 1, 8);
    // A row from an earlier calculation: it shows that the delete is undone along with the inserts
    // when a later statement fails.
    Exec(QStringLiteral("insert into [成本分析] ([项目编码],[毛利]) values ('OLD',1)"));
    const QString before = testsupport::DumpRows(Db());
    // The delete and three inserts.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        Db().FailAfterWrites(n);
        // The period is the last 24 hours, which includes the lines settled this morning.
        EXPECT_THROW(RebuildCostAnalysis(now.addDays(-1), now), std::exception);
        // Zero switches the failure off again before the rows are compared.
        Db().FailAfterWrites(0);
        EXPECT_EQ(testsupport::DumpRows(Db()), before);
    }
    RebuildCostAnalysis(now.addDays(-1), now);
    // The successful run removes the old row and leaves one row for each of the three items sold.
    EXPECT_EQ(Count("成本分析"), 3);
}

TEST_F(CostAnalysis, AFailedCalculationLeavesTheGridClosedAndPrintsNothing) {
    Settled("果盘", 10, 1, 1, 10);
    InModal([&] {
        // The second write is the first insert after the delete, so the calculation breaks off
        // halfway.
        Db().FailAfterWrites(2);
        Click(cbfxForm, "BitBtn1");
        Db().FailAfterWrites(0);
        EXPECT_FALSE(zorvmsDMForm->ADODS_cbfx.Active());
        ASSERT_FALSE(messages.empty());
        // The failure has already been reported. Printing afterwards must add no further message,
        // so the count is kept for comparison.
        const size_t shown = messages.size();
        Click(cbfxForm, "BitBtn3");
        EXPECT_EQ(messages.size(), shown);
    });
    Click(spglForm, "BitBtn7");
}

// Printouts ----------------------------------------------------------------------------------

TEST_F(StockWindows, TheCostAnalysisAndStockAlarmPrintTheirPeriodAndPrintTime) {
    // The labels are compared exactly, so the four trailing spaces belong to the expected text.
    const QString printTime = QStringLiteral("打印时间：2024-03-10 10:00:00    ");
    const struct {
        QDialog* form;
        const char* hubButton;
        report::ReportForm* report;
        std::vector<std::pair<QString, QString>> labels;
    } cases[] = {
        {cbfxForm,
         "BitBtn7",
         cbfxreportForm,
         {{"QRLabel2", "统计日期：2024-03-10 至 2024-03-10"}, {"QRLabel3", printTime}}},
        {kcbjForm, "BitBtn8", kcbjreportForm, {{"QRLabel2", printTime}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hubButton);
        // The labels are cleared first, so a text found later must come from this print and not
        // from an earlier use of the report.
        for (const auto& [label, text] : c.labels) c.report->SetLabel(label, {});
        InModal([&] {
            Click(c.form, "BitBtn3");
            for (const auto& [label, text] : c.labels)
                EXPECT_EQ(c.report->QuickRep1.LabelText(label), text) << label.toStdString();
        });
        Click(spglForm, c.hubButton);
    }
}

// Time windows -------------------------------------------------------------------------------

struct BadWindow {
    // The object name of the edit to spoil. The stock window and the cost analysis both have edits
    // of these names, so one table serves both.
    const char* field;
    const char* text;
    const char* message;
};
// Each row spoils one field and leaves the other three as the window sets them. The first date
// fails although 2024 is a leap year, since February then has 29 days. The forms are reused, so
// each opening has to fill the fields afresh; otherwise a bad start would still be there when a
// bad end is tried.
const BadWindow kBadWindows[] = {
    {"DateEdit1", "2024-02-30", "起始时间不是有效的日期和时间，请重新输入！"},
    {"MaskEdit1", "25:00:00", "起始时间不是有效的日期和时间，请重新输入！"},
    {"DateEdit2", "XXXX", "终止时间不是有效的日期和时间，请重新输入！"},
    {"MaskEdit2", "23:61:00", "终止时间不是有效的日期和时间，请重新输入！"},
};

TEST_F(StockWindows, ABadTimeWindowIsRefusedAndNothingIsQueriedOrRebuilt) {
    Exec(QStringLiteral("insert into [成本分析] ([项目编码]) values ('OLD')"));
    for (const BadWindow& bad : kBadWindows) {
        SCOPED_TRACE(bad.field);
        InModal([&] {
            // The typed name would cut the list to one item if the query ran, so two records
            // afterwards show that it did not.
            Edit(dqkccxForm, "Edit1")->setText(QStringLiteral("可"));
            Edit(dqkccxForm, bad.field)->setText(QString::fromUtf8(bad.text));
            messages.clear();
            Click(dqkccxForm, "BitBtn1");
            // A failed ASSERT leaves just these steps, not the test; the loop then goes on.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromUtf8(bad.message));
            EXPECT_EQ(zorvmsDMForm->ADODS_spkc.RecordCount(), 2);  // not filtered
        });
        Click(spglForm, "BitBtn6");
        InModal([&] {
            // The row is inserted once the window is open, because opening it empties the table:
            // the row added before the loop is gone by now, as the count of 1 below shows. A
            // refused calculation has to keep this one.
            Exec(QStringLiteral("insert into [成本分析] ([项目编码]) values ('OLD')"));
            Edit(cbfxForm, bad.field)->setText(QString::fromUtf8(bad.text));
            messages.clear();
            Click(cbfxForm, "BitBtn1");
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromUtf8(bad.message));
            EXPECT_EQ(Count("成本分析"), 1);
        });
        Click(spglForm, "BitBtn7");
    }
}

}  // namespace
