// Tests of the goods consumption statistics: the per-item summary with its average price, the
// line list, the name filter and the opening fee left out, and their printed lists.
#include "reports/spxftj.h"

#include "reports/reports_support.h"
#include "reports/spxfhzreport.h"
#include "reports/spxfmxreport.h"
#include "support/golden.h"

namespace {

using testsupport::ReportsTest;

// Seeds fourteen settled lines on one bill, opens the goods statistics window and drives it
// through its fields and buttons as an operator would. Results are read from the shared datasets:
// the per-item summary behind SpeedButton1 and the line list behind SpeedButton4, with
// SpeedButton2 and SpeedButton5 printing them. The lines go in before the window opens, because
// opening already runs both queries for today. Lines added later show only after another click on
// a query button.
class GoodsStatistics : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        // Each line is here for a rule: returns carry negative quantity and amount, 茶 has an
        // uneven price, two names hold a quote and a percent sign, and one 可乐 belongs to the day
        // before.
        const struct {
            const char* item;
            double price, quantity, amount;
            const char* booked;
        } lines[] = {
            {"可乐", 10, 3, 30, "2024-03-10 08:00:00"},
            {"浴资", 38, 1, 38, "2024-03-10 08:05:00"},
            {"初始费用", 20, 1, 20, "2024-03-10 08:06:00"},
            {"可乐", 10, -1, -10, "2024-03-10 08:10:00"},  // a return
            {"毛巾", 5, 1, 5, "2024-03-10 08:20:00"},
            {"毛巾", 5, -1, -5, "2024-03-10 08:30:00"},  // returned whole
            {"茶", 10, 1, 10, "2024-03-10 08:40:00"},
            {"茶", 10, 1, 10, "2024-03-10 08:41:00"},
            {"茶", 10.01, 1, 10.01, "2024-03-10 08:42:00"},
            {"沐浴露", 12, 1, 12, "2024-03-10 08:50:00"},
            {"王's茶", 8, 1, 8, "2024-03-10 08:55:00"},
            {"50%折扣", 1, 1, 1, "2024-03-10 08:56:00"},
            {"门票", 30, 1, 30, "2024-03-10 11:00:00"},
            {"可乐", 10, 1, 10, "2024-03-09 20:00:00"},  // booked the day before
        };
        // All lines end at 12:00, the day-before one too, so only the booking moment tells them
        // apart in time.
        for (const auto& l : lines)
            seed::SettledLine("ZD202403100001", "8", QString::fromUtf8(l.item))
                .Price(l.price)
                .Ratio(1)
                .Quantity(l.quantity)
                .Amount(l.amount)
                .Booked(QString::fromLatin1(l.booked))
                .Ended("2024-03-10 12:00:00")
                .Clerk("超级用户")
                .Insert(Db());
        Open(spxftjForm);
    }
    QStringList Summary() {
        return Rows(zorvmsDMForm->ADODS_spxfhz, {"消费项目", "销售数量", "销售单价", "销售金额"});
    }
    QStringList Items(db::Dataset& ds) { return Column(ds, QStringLiteral("消费项目")); }
};

// 可乐 sells 3 and takes back 1, giving 2 for 20.00 at 10.00. 茶 sums to 30.01 over 3, about 10.0033,
// which the table already holds as 10.
TEST_F(GoodsStatistics, TheSummaryAddsSalesAndReturnsPerItemWithItsAveragePrice) {
    // In the view's item order; a fully returned item and the opening fee are not shown.
    EXPECT_EQ(Summary(), QStringList({"50%折扣|1.00|1.00|1.00", "可乐|2.00|10.00|20.00",
                                      "沐浴露|1.00|12.00|12.00", "浴资|1.00|38.00|38.00",
                                      "王's茶|1.00|8.00|8.00", "茶|3.00|10.00|30.01",
                                      "门票|1.00|30.00|30.00"}));
    // The table holds every item once, in the order first sold, the returned one at quantity
    // 0 with its amount total as its price.
    EXPECT_EQ(TableRows(QStringLiteral("商品消费汇总"),
                        QStringLiteral("[消费项目],[销售数量],[销售单价]")),
              QStringList({"可乐|2|10", "浴资|1|38", "毛巾|0|0", "茶|3|10", "沐浴露|1|12",
                           "王's茶|1|8", "50%折扣|1|1", "门票|1|30"}));
    // Of the fourteen lines the opening fee and the 可乐 of the day before drop out. Both 毛巾 lines
    // stay, since the line list does not net returns.
    EXPECT_EQ(zorvmsDMForm->ADOQ_spxfmx.RecordCount(), 12);
    EXPECT_FALSE(Items(zorvmsDMForm->ADOQ_spxfmx).contains(QStringLiteral("初始费用")));
}

TEST_F(GoodsStatistics, QuantitiesThatCancelLeaveExactlyNothing) {
    // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, so a plain sum would not be zero and the
    // item could still appear in the summary.
    for (double q : {0.1, 0.2, -0.3})
        seed::SettledLine("ZD202403100002", "9", "精油")
            .Quantity(q)
            .Amount(q * 100)
            .Booked("2024-03-10 09:00:00")
            .Insert(Db());
    // The window was opened before these lines existed, so the summary has to be queried again.
    Click(spxftjForm, "SpeedButton1");
    EXPECT_EQ(
        Scalar(QStringLiteral("select [销售数量] from [商品消费汇总] where [消费项目]='精油'"))
            .toDouble(),
        0.0);
    EXPECT_FALSE(Items(zorvmsDMForm->ADODS_spxfhz).contains(QStringLiteral("精油")));
}

// The typed text matches anywhere in the name and wildcards count as ordinary characters: % finds
// only 50%折扣 and * finds nothing. Blanks alone mean no filter, and 初始 finds nothing because the
// opening fee is left out beforehand.
TEST_F(GoodsStatistics, TheNameFilterMatchesTypedCharactersOnBothTabs) {
    const struct {
        const char* name;
        QStringList items;
    } cases[] = {
        {"浴", {"沐浴露", "浴资"}},
        {"  ", {"50%折扣", "可乐", "沐浴露", "浴资", "王's茶", "茶", "门票"}},
        {"'s", {"王's茶"}},
        {"%", {"50%折扣"}},
        {"初始", {}},
        {"*", {}},
    };
    for (const auto& c : cases) {
        Edit(spxftjForm, "Edit1")->setText(QString::fromUtf8(c.name));
        Click(spxftjForm, "SpeedButton1");
        EXPECT_EQ(Items(zorvmsDMForm->ADODS_spxfhz), c.items) << c.name;
        Edit(spxftjForm, "Edit2")->setText(QString::fromUtf8(c.name));
        Click(spxftjForm, "SpeedButton4");
        QStringList lines = Items(zorvmsDMForm->ADOQ_spxfmx);
        // The line list repeats an item per line and still has the returned 毛巾, which the summary
        // hides. Duplicates and 毛巾 are removed and both sides sorted, so that only the set of
        // names is compared.
        lines.removeDuplicates();
        lines.removeAll(QStringLiteral("毛巾"));
        lines.sort();
        QStringList expected = c.items;
        expected.sort();
        EXPECT_EQ(lines, expected) << c.name;
    }
}

// The end is inclusive: 浴资 booked at exactly 08:05:00 counts. 可乐 is 3 plus 1 from the day before,
// and its return at 08:10 falls outside.
TEST_F(GoodsStatistics, TheWindowAppliesToTheBookingMoment) {
    TypeWindow(spxftjForm, "DateEdit1", "MaskEdit1", "DateEdit2", "MaskEdit2",
               QStringLiteral("2024-03-09"), QStringLiteral("00:00:00"),
               QStringLiteral("2024-03-10"), QStringLiteral("08:05:00"));
    Click(spxftjForm, "SpeedButton1");
    EXPECT_EQ(Summary(), QStringList({"可乐|4.00|10.00|40.00", "浴资|1.00|38.00|38.00"}));
}

TEST_F(GoodsStatistics, BothListsPrint) {
    Edit(spxftjForm, "Edit1")->setText(QStringLiteral("茶"));
    Click(spxftjForm, "SpeedButton1");
    Click(spxftjForm, "SpeedButton2");
    EXPECT_TRUE(
        testsupport::MatchesGolden(spxfhzreportForm->Rendered(), QStringLiteral("spxfhzreport")));
    // The second tab has its own window fields. This range ends before the 茶 lines, the first of
    // which is booked at 08:40.
    TypeWindow(spxftjForm, "DateEdit3", "MaskEdit3", "DateEdit4", "MaskEdit4",
               QStringLiteral("2024-03-10"), QStringLiteral("08:00:00"),
               QStringLiteral("2024-03-10"), QStringLiteral("08:30:00"));
    Click(spxftjForm, "SpeedButton4");
    Click(spxftjForm, "SpeedButton5");
    EXPECT_TRUE(
        testsupport::MatchesGolden(spxfmxreportForm->Rendered(), QStringLiteral("spxfmxreport")));
}

}  // namespace
