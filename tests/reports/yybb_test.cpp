// Tests of the daily and monthly business reports: the daily list and the per-date totals by
// settlement state, the receipt date that counts, and their printed lists.
#include "reports/yybb.h"

#include <optional>

#include "reports/reports_support.h"
#include "reports/ryybbreport.h"
#include "reports/summaries.h"
#include "reports/yyybbreport.h"
#include "support/golden.h"

namespace {

using testsupport::ReportsTest;

// Works on seven bills: six received on 2024-03-10 in different states and one on the 9th. All
// guests arrived on the 8th, so a total grouped by arrival would land on a date that has no
// receipts.
class BusinessReports : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        // In each row net is gross less discount less signedOff, and the four means of payment add
        // up to net: 10.1 is 5.05 in cash and 5.05 by voucher. Keep this when changing a bill, as
        // the expected totals are worked out from these numbers.
        const struct {
            const char* no;
            const char* state;
            double gross, discount, net, signedOff, cash, card, voucher, credit;
            const char* day;
            const char* at;
        } bills[] = {
            {"ZD202403100001", "已结帐", 100, 10, 90, 0, 90, 0, 0, 0, "2024-03-10",
             "2024-03-10 09:00:00"},
            {"ZD202403100002", "已结帐", 60, 0, 60, 0, 0, 60, 0, 0, "2024-03-10",
             "2024-03-10 11:00:00"},
            {"ZD202403100003", "充值卡充值", 200, 0, 200, 0, 200, 0, 0, 0, "2024-03-10",
             "2024-03-10 12:00:00"},
            {"ZD202403100004", "退单", 30, 30, 0, 0, 0, 0, 0, 0, "2024-03-10",
             "2024-03-10 13:00:00"},
            {"ZD202403100005", "挂帐", 40, 0, 0, 40, 0, 0, 0, 0, "2024-03-10",
             "2024-03-10 14:00:00"},
            {"ZD202403100006", "免费", 20, 20, 0, 0, 0, 0, 0, 0, "2024-03-10",
             "2024-03-10 15:00:00"},
            // Received just before midnight, the guest having come the evening before.
            {"ZD202403090001", "已结帐", 10.1, 0, 10.1, 0, 5.05, 0, 5.05, 0, "2024-03-09",
             "2024-03-09 23:59:30"},
        };
        for (const auto& b : bills)
            seed::Settlement(QString::fromLatin1(b.no))
                .Tag("8")
                .Gross(b.gross)
                .Discount(b.discount)
                .Net(b.net)
                .Signed(b.signedOff)
                .Cash(b.cash)
                .Card(b.card)
                .Voucher(b.voucher)
                .Credit(b.credit)
                .Day(QString::fromLatin1(b.day))
                .At(QString::fromLatin1(b.at))
                .Arrived("2024-03-08 22:00:00")
                .Cashier("超级用户")
                .State(QString::fromUtf8(b.state))
                .Insert(Db());
        // Opened after the bills are stored, because opening already runs the queries whose rows
        // the first test reads without a click.
        Open(yybbForm);
    }
    // Reads the view, with amounts formatted to two decimals. A closed view also gives an empty
    // list, so emptiness here does not prove that the table is empty.
    QStringList Totals() {
        return Rows(zorvmsDMForm->ADODS_yyybb, {"结算日期", "消费金额", "优惠金额", "实收金额",
                                                "签单/抹零", "现金", "储值卡", "代金券", "信用卡"});
    }
    // Only sets the choice; the query button has to be clicked afterwards for the lists to follow
    // it.
    void Check(const char* button) {
        Child<QRadioButton>(yybbForm, QString::fromLatin1(button))->setChecked(true);
    }
};

TEST_F(BusinessReports, TheHubShowsTodaysBillsOfEveryStateAndTodaysTotal) {
    // The bill of 23:59:30 the evening before is not among today's.
    EXPECT_EQ(Column(zorvmsDMForm->ADOQ_ryybb, QStringLiteral("帐单号")),
              QStringList({"ZD202403100001", "ZD202403100002", "ZD202403100003", "ZD202403100004",
                           "ZD202403100005", "ZD202403100006"}));
    // Gross is 100 + 60 + 200 + 30 + 40 + 20 = 450, so cancelled, signed and free bills count too;
    // net is 90 + 60 + 200 = 350.
    EXPECT_EQ(Totals(),
              QStringList({"2024-03-10|450.00|60.00|350.00|40.00|290.00|60.00|0.00|0.00"}));
}

TEST_F(BusinessReports, EachStateKeepsItsOwnBillsAndEveryBillCountsOnItsReceiptDate) {
    // The recharge and the 退单 bill appear only under the first choice. For 已结帐 the 10th therefore
    // comes to 100 + 60 = 160 gross and 150 net.
    const struct {
        const char* daily;
        const char* monthly;
        QStringList bills;
        QStringList totals;
    } cases[] = {
        {"RadioButton1",
         "RadioButton5",
         {"ZD202403100001", "ZD202403100002", "ZD202403100003", "ZD202403100004", "ZD202403100005",
          "ZD202403100006"},
         {"2024-03-09|10.10|0.00|10.10|0.00|5.05|0.00|5.05|0.00",
          "2024-03-10|450.00|60.00|350.00|40.00|290.00|60.00|0.00|0.00"}},
        {"RadioButton2",
         "RadioButton6",
         {"ZD202403100001", "ZD202403100002"},
         {"2024-03-09|10.10|0.00|10.10|0.00|5.05|0.00|5.05|0.00",
          "2024-03-10|160.00|10.00|150.00|0.00|90.00|60.00|0.00|0.00"}},
        {"RadioButton3",
         "RadioButton7",
         {"ZD202403100005"},
         {"2024-03-10|40.00|0.00|0.00|40.00|0.00|0.00|0.00|0.00"}},
        {"RadioButton4",
         "RadioButton8",
         {"ZD202403100006"},
         {"2024-03-10|20.00|20.00|0.00|0.00|0.00|0.00|0.00|0.00"}},
    };
    // Widens only the monthly window. The daily list stays on today, which is why the bill of the
    // 9th shows up in the totals but in none of the bill lists.
    Edit(yybbForm, "DateEdit3")->setText(QStringLiteral("2024-03-08"));
    for (const auto& c : cases) {
        Check(c.daily);
        Click(yybbForm, "SpeedButton1");
        EXPECT_EQ(Column(zorvmsDMForm->ADOQ_ryybb, QStringLiteral("帐单号")), c.bills) << c.daily;
        Check(c.monthly);
        Click(yybbForm, "SpeedButton4");
        EXPECT_EQ(Totals(), c.totals) << c.monthly;
    }
    // The totals are the plain sums of the bills.
    EXPECT_EQ(Scalar(QStringLiteral("select [消费金额] from [月营业报表]")).toDouble(), 20.0);
    // Nothing was received on the day the late guest came.
    Edit(yybbForm, "DateEdit4")->setText(QStringLiteral("2024-03-08"));
    // Back to all states, so that an empty result can come only from the dates.
    Check("RadioButton5");
    Click(yybbForm, "SpeedButton4");
    EXPECT_TRUE(Totals().isEmpty());
    // Checks the table itself: the rows of the query before must be gone, not merely out of view.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [月营业报表]")).toInt(), 0);
}

TEST_F(BusinessReports, TheListsPrintTheRowsOfTheLastQueryWithTheirSums) {
    // Leaves the bill of 09:00 out of the daily list, so the printed sums have to be those of the
    // queried rows and not of the whole day.
    Edit(yybbForm, "MaskEdit1")->setText(QStringLiteral("10:00:00"));
    Click(yybbForm, "SpeedButton1");
    Edit(yybbForm, "DateEdit3")->setText(QStringLiteral("2024-03-09"));
    Click(yybbForm, "SpeedButton4");
    // Choices changed since are not read by printing.
    Check("RadioButton3");
    // 挂帐 and 免费 each match a single bill, so a printout that followed these choices would differ
    // from the stored picture.
    Check("RadioButton8");
    Click(yybbForm, "SpeedButton2");
    EXPECT_TRUE(
        testsupport::MatchesGolden(ryybbreportForm->Rendered(), QStringLiteral("ryybbreport")));
    Click(yybbForm, "SpeedButton5");
    EXPECT_TRUE(
        testsupport::MatchesGolden(yyybbreportForm->Rendered(), QStringLiteral("yyybbreport")));
}

TEST_F(BusinessReports, EachDateIsWrittenOnceInTheOrderOfItsFirstBill) {
    // Bills of two dates written out of date order; the voucher of one bill is missing.
    Exec(QStringLiteral("delete from [结帐单]"));
    // The 10th comes first and again last: its second bill must be added to the existing row, not
    // start another one after the 8th.
    const struct {
        const char* no;
        const char* day;
        double net;
        std::optional<double> voucher;
    } bills[] = {{"ZD202403100001", "2024-03-10", 10.25, 1.5},
                 {"ZD202403080001", "2024-03-08", 7, 2},
                 {"ZD202403100002", "2024-03-10", 0.75, std::nullopt}};
    for (const auto& b : bills) {
        seed::Settlement settlement(QString::fromLatin1(b.no));
        settlement.Net(b.net).Day(QString::fromLatin1(b.day)).State("已结帐");
        // Skipped for the third bill, whose voucher is then never set. It must add nothing, and
        // the 10th keeps 1.5.
        if (b.voucher) settlement.Voucher(*b.voucher);
        settlement.Insert(Db());
    }
    // Called directly, without the form, so the result is read from the table and not from the
    // view.
    RebuildDateTotals(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Values as stored, not formatted as money: 10.25 + 0.75 gives 11. Cash was set on no bill and
    // still comes out as 0, not as an empty text.
    EXPECT_EQ(
        TableRows(QStringLiteral("月营业报表"),
                  QStringLiteral("[结算日期],[实收金额],[代金券],[现金]")),
        (QStringList{QStringLiteral("2024-03-10|11|1.5|0"), QStringLiteral("2024-03-08|7|2|0")}));
}

TEST_F(BusinessReports, SumsOfManyBillsAreAddedInTableOrder) {
    // 0.1 added ten times in order is not 1.0 exactly; the table keeps that plain sum.
    Exec(QStringLiteral("delete from [结帐单]"));
    // Built up by the same additions as the bills are written, to give the same rounding:
    // 0.9999999999999999 and not 1.
    double expected = 0;
    for (int i = 0; i < 10; ++i) {
        seed::Settlement(QStringLiteral("ZD2024031000%1").arg(i, 2, 10, QLatin1Char('0')))
            .Net(0.1)
            .Day("2024-03-10")
            .At("2024-03-10 09:00:00")
            .State("已结帐")
            .Insert(Db());
        expected += 0.1;
    }
    RebuildDateTotals(QDate(2024, 3, 10), QDate(2024, 3, 10));
    // An exact comparison on purpose: a sum that is rounded or corrected for lost digits would
    // give 1.0 and fail.
    EXPECT_EQ(Scalar(QStringLiteral("select [实收金额] from [月营业报表]")).toDouble(), expected);
}

}  // namespace
