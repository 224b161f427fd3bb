// Tests of the guest consumption details: the open lines of the guests in the house and the
// settled lines of departed guests, their searches and state filter, and the one report that
// prints either tab.
#include "reports/bkxfmx.h"

#include "reports/bkxfmxreport.h"
#include "reports/reports_support.h"
#include "support/golden.h"

namespace {

using testsupport::ReportsTest;

// The set-up seeds five open and five settled lines before the window opens, and one line of each
// five is meant to stay out of the first lists. The tests then work the window's controls and
// compare the shared datasets row by row, order included.
class GuestConsumption : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        const struct {
            const char* bill;
            const char* tag;
            const char* item;
            double price, quantity, amount;
            bool settled;
        } open[] = {
            {"KD202403100001", "8", "浴资", 38, 1, 38, false},
            {"KD202403100001", "8", "可乐", 5, 2, 10, false},
            {"KD202403100002", "12", "可乐", 5, 1, 5, false},
            {"KD202403100002", "12", "可乐(退)", 5, -1, -5, false},
            {"KD202403090001", "3", "浴资", 38, 1, 38, true},
        };
        // Bill KD202403090001 is seeded as settled, so tag 3 appears in none of the expected
        // in-store lists. The return of 可乐 on tag 12 has quantity -1 and amount -5 and is listed
        // as a row of its own instead of cancelling the sale.
        for (const auto& l : open)
            seed::Line(QString::fromLatin1(l.bill), QString::fromLatin1(l.tag),
                       QString::fromUtf8(l.item))
                .Price(l.price)
                .Ratio(1)
                .Quantity(l.quantity)
                .Amount(l.amount)
                .At(QStringLiteral("2024-03-10 09:00:00"))
                .Waiter("*")
                .Clerk("超级用户")
                .Settled(l.settled)
                .Insert(Db());
        const struct {
            const char* bill;
            const char* state;
            const char* item;
            double quantity, amount;
            const char* ended;
        } settled[] = {
            {"ZD202403100001", "已结帐", "浴资", 1, 38, "2024-03-10 08:00:00"},
            {"ZD202403100001", "已结帐", "可乐", 1, 5, "2024-03-10 08:00:00"},
            {"ZD202403100002", "挂帐", "可乐", 2, 10, "2024-03-10 08:30:00"},
            {"ZD202403100003", "退单", "浴资", 1, 38, "2024-03-10 08:45:00"},
            {"ZD202403090001", "已结帐", "浴资", 1, 38, "2024-03-09 22:00:00"},
        };
        // Every line is booked on 2024-03-10 at 07:30, even the one whose bill ended on
        // 2024-03-09. The booking time therefore cannot tell the bills apart in a window test; the
        // ended time can.
        for (const auto& l : settled) {
            const QString bill = QString::fromLatin1(l.bill);
            // A bill with several lines gets one settlement row: for ZD202403100001 the count is 0
            // at 浴资 and 1 at 可乐, so the second pass adds only its line.
            if (Scalar(QStringLiteral("select count(*) from [结帐单] where [帐单号]=?1"), {bill})
                    .toInt() == 0)
                seed::Settlement(bill)
                    .Tag("5")
                    .State(QString::fromUtf8(l.state))
                    .At(QString::fromLatin1(l.ended))
                    .Insert(Db());
            seed::SettledLine(bill, "5", QString::fromUtf8(l.item))
                .Price(l.amount / l.quantity)
                .Ratio(1)
                .Quantity(l.quantity)
                .Amount(l.amount)
                .Booked("2024-03-10 07:30:00")
                .Ended(QString::fromLatin1(l.ended))
                .Clerk("超级用户")
                .Waiter("*")
                .Insert(Db());
        }
        // The window opens last because its in-store tab searches the lines it read at opening;
        // lines seeded after this would not be listed.
        Open(bkxfmxForm);
    }
    QStringList InStore() {
        return Rows(zorvmsDMForm->ADODS_zdxf, {"手牌号", "消费项目", "消费数量"});
    }
    QStringList Departed() {
        return Rows(zorvmsDMForm->ADOQ_ldxf, {"帐单号", "结帐状态", "消费项目"});
    }
};

TEST_F(GuestConsumption, TheInStoreLinesBySearchOverTheLinesReadAtOpening) {
    const QStringList all = {"12|可乐|1.00", "12|可乐(退)|-1.00", "8|浴资|1.00", "8|可乐|2.00"};
    EXPECT_EQ(InStore(), all);
    auto* grid = Child<QTableView>(bkxfmxForm, QStringLiteral("DBGrid1"));
    EXPECT_TRUE(grid->isColumnHidden(0));
    // A line booked meanwhile is not read again by "查询".
    seed::Line("KD202403100001", "8", "茶").Quantity(1).Amount(10).Insert(Db());
    // A keyword matches part of an item name, so 可乐 also finds 可乐(退), and the parentheses in "(退)"
    // are taken literally. A keyword of blanks alone counts as no keyword and gives all four rows.
    const struct {
        const char* by;
        const char* keyword;
        QStringList rows;
    } cases[] = {
        {"按手牌号", "8", {"8|浴资|1.00", "8|可乐|2.00"}},
        {"按消费项目", "可乐", {"12|可乐|1.00", "12|可乐(退)|-1.00", "8|可乐|2.00"}},
        {"按消费项目", "(退)", {"12|可乐(退)|-1.00"}},
        {"按手牌号", "  ", all},
    };
    for (const auto& c : cases) {
        Choose(bkxfmxForm, "ComboBox1", QString::fromUtf8(c.by));
        Edit(bkxfmxForm, "Edit1")->setText(QString::fromUtf8(c.keyword));
        Click(bkxfmxForm, "SpeedButton1");
        EXPECT_EQ(InStore(), c.rows) << c.keyword;
    }
    // Narrowing to tag 8 first hides the two rows of tag 12, so the refresh has something to bring
    // back. The restored list still has no 茶 row.
    Edit(bkxfmxForm, "Edit1")->setText(QStringLiteral("8"));
    Click(bkxfmxForm, "SpeedButton1");
    Click(bkxfmxForm, "SpeedButton2");  // "刷新"
    EXPECT_EQ(InStore(), all);
}

TEST_F(GuestConsumption, TheDepartedLinesByStateAndKeyword) {
    // Four of the five settled lines are listed at opening; the one that ended on 2024-03-09 at
    // 22:00 is left out.
    EXPECT_EQ(Departed().size(), 4);
    // State and keyword must both hold: 结帐宾客 with 可乐 drops the 可乐 of ZD202403100002, which is 挂帐.
    // 离店宾客 takes in every seeded state, and "0002" shows that a bill number also matches by a
    // part.
    const struct {
        const char* state;
        const char* by;
        const char* keyword;
        QStringList rows;
    } cases[] = {
        {"离店宾客",
         "按结帐单号",
         "",
         {"ZD202403100001|已结帐|浴资", "ZD202403100001|已结帐|可乐", "ZD202403100002|挂帐|可乐",
          "ZD202403100003|退单|浴资"}},
        {"退单宾客", "按结帐单号", "", {"ZD202403100003|退单|浴资"}},
        {"挂帐宾客", "按结帐单号", "", {"ZD202403100002|挂帐|可乐"}},
        {"结帐宾客", "按消费项目", "可乐", {"ZD202403100001|已结帐|可乐"}},
        {"离店宾客",
         "按消费项目",
         "浴",
         {"ZD202403100001|已结帐|浴资", "ZD202403100003|退单|浴资"}},
        {"离店宾客", "按结帐单号", "0002", {"ZD202403100002|挂帐|可乐"}},
        {"免费宾客", "按结帐单号", "", {}},
    };
    for (const auto& c : cases) {
        Choose(bkxfmxForm, "ComboBox2", QString::fromUtf8(c.state));
        Choose(bkxfmxForm, "ComboBox3", QString::fromUtf8(c.by));
        Edit(bkxfmxForm, "Edit2")->setText(QString::fromUtf8(c.keyword));
        Click(bkxfmxForm, "SpeedButton4");
        EXPECT_EQ(Departed(), c.rows) << c.state << " " << c.keyword;
    }
    // The last case left the list empty, so four rows here can come only from the refresh.
    Click(bkxfmxForm, "SpeedButton5");  // "刷新"
    EXPECT_EQ(Departed().size(), 4);
    // The window applies to the settlement moment of the lines.
    TypeWindow(bkxfmxForm, "DateEdit1", "MaskEdit1", "DateEdit2", "MaskEdit2",
               QStringLiteral("2024-03-09"), QStringLiteral("00:00:00"),
               QStringLiteral("2024-03-10"), QStringLiteral("08:00:00"));
    // State and keyword are set again so that the result does not depend on what the refresh
    // leaves in these controls.
    Choose(bkxfmxForm, "ComboBox2", QStringLiteral("离店宾客"));
    Edit(bkxfmxForm, "Edit2")->clear();
    Click(bkxfmxForm, "SpeedButton4");
    // The end of the window is inclusive: the bill that ended at exactly 08:00:00 is listed, while
    // those of 08:30 and 08:45 are not.
    EXPECT_EQ(Departed(), QStringList({"ZD202403090001|已结帐|浴资", "ZD202403100001|已结帐|浴资",
                                       "ZD202403100001|已结帐|可乐"}));
}

TEST_F(GuestConsumption, EachTabPrintsItsOwnLinesOneAfterTheOther) {
    Choose(bkxfmxForm, "ComboBox2", QStringLiteral("结帐宾客"));
    Click(bkxfmxForm, "SpeedButton4");
    Click(bkxfmxForm, "SpeedButton3");
    // The first print is kept as text because the next one renders through the same report form
    // and replaces its pages.
    const QString inStore = testsupport::DumpPages(bkxfmxreportForm->Rendered());
    EXPECT_TRUE(testsupport::MatchesGolden(inStore, QStringLiteral("bkxfmxreport_instore")));
    Click(bkxfmxForm, "SpeedButton6");
    EXPECT_TRUE(testsupport::MatchesGolden(bkxfmxreportForm->Rendered(),
                                           QStringLiteral("bkxfmxreport_departed")));
    // Printing the in-store tab again after the departed one must give the first text exactly, so
    // nothing of the other tab may stay behind in the shared form.
    Click(bkxfmxForm, "SpeedButton3");
    EXPECT_EQ(testsupport::DumpPages(bkxfmxreportForm->Rendered()), inStore);
}

}  // namespace
