// Tests of the receipts by cashier and the bill query: the settled bills of a window by cashier,
// way of paying, bill number and state, the lines of a chosen bill, the masked card number and
// the printed lists.
#include <QStyledItemDelegate>

#include "members/grxfmxreport.h"
#include "reports/jzdcx.h"
#include "reports/jzdcxreport.h"
#include "reports/reports_support.h"
#include "reports/skmxreport.h"
#include "reports/symxcx.h"
#include "support/golden.h"
#include "support/grids.h"

namespace {

using testsupport::ReportsTest;

// Stores eight bills, seven on 10 March 2024 and one on the evening before, with differing
// cashiers, ways of paying and states. The tests filter this one set through two forms and compare
// bill numbers, so a change to a row here can alter several expected lists and both printed ones.
class SettledBills : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        // The apostrophe is deliberate data: choosing this cashier must find his bills although
        // his name contains the quote character of SQL.
        AddOperator(QStringLiteral("王'五"), QStringLiteral("1"));
        const struct {
            const char* no;
            const char* cashier;
            const char* method;
            const char* state;
            // In the combined bill the four parts add up to the net amount: 20 + 10 + 5 + 15 = 50.
            // In the first bill the discount comes off the gross: 88 - 8 = 80.
            double deposit, gross, discount, net, cash, card, voucher, credit;
            // "*" is what a bill without a credit card holds here.
            const char* cardNo;
            const char* at;
        } bills[] = {
            {"ZD202403100001", "超级用户", "现金", "已结帐", 100, 88, 8, 80, 80, 0, 0, 0, "*",
             "2024-03-10 09:00:00"},
            {"ZD202403100002", "王'五", "联合", "已结帐", 0, 50, 0, 50, 20, 10, 5, 15,
             "6222021234567890", "2024-03-10 09:30:00"},
            {"ZD202403100003", "超级用户", "现金", "充值卡充值", 0, 200, 0, 200, 200, 0, 0, 0, "*",
             "2024-03-10 10:00:00"},
            {"ZD202403100004", "王'五", "储值卡", "挂帐", 50, 60, 0, 0, 0, 60, 0, 0, "*",
             "2024-03-10 11:00:00"},
            {"ZD202403100005", "超级用户", "现金", "免费", 0, 30, 30, 0, 0, 0, 0, 0, "*",
             "2024-03-10 12:00:00"},
            {"ZD202403100006", "超级用户", "现金", "退单", 0, 20, 20, 0, 0, 0, 0, 0, "*",
             "2024-03-10 13:00:00"},
            {"ZD202403100007", "王'五", "储值卡", "挂帐", 0, 45, 0, 0, 0, 45, 0, 0, "*",
             "2024-03-10 14:00:00"},
            {"ZD202403090001", "超级用户", "现金", "已结帐", 0, 10, 0, 10, 10, 0, 0, 0, "*",
             "2024-03-09 23:00:00"},
        };
        // The day is the first ten characters of the settlement time, so the two can't disagree.
        for (const auto& b : bills)
            seed::Settlement(QString::fromLatin1(b.no))
                .Tag("8")
                .Deposit(b.deposit)
                .Gross(b.gross)
                .Discount(b.discount)
                .Net(b.net)
                .Signed(0)
                .Method(QString::fromUtf8(b.method))
                .Cash(b.cash)
                .Card(b.card)
                .Voucher(b.voucher)
                .Credit(b.credit)
                .Day(QString::fromLatin1(b.at).left(10))
                .At(QString::fromLatin1(b.at))
                .Arrived("2024-03-10 08:00:00")
                .Cashier(QString::fromUtf8(b.cashier))
                .State(QString::fromUtf8(b.state))
                .CreditCardNo(QString::fromLatin1(b.cardNo))
                .Member("*")
                .Note("")
                .Insert(Db());
        // These two lines belong to the first bill; the others have none, which the tests of empty
        // lists rely on.
        for (const char* item : {"浴资", "可乐"})
            seed::SettledLine("ZD202403100001", "8", QString::fromUtf8(item))
                .Price(40)
                .Ratio(1)
                .Quantity(1)
                .Amount(40)
                .Booked("2024-03-10 08:10:00")
                .Insert(Db());
    }
    QStringList Bills(db::Dataset& ds) { return Column(ds, QStringLiteral("帐单号")); }
    // The bill numbers of the lines the bill-lines report printed last.
    QStringList PrintedLines() {
        // Goes through the pages of the last rendered report and gathers the text of the QRDBText1
        // items in print order. For the bills stored here these are the names of the items sold,
        // such as 浴资. A bill without lines gives an empty list.
        QStringList lines;
        for (const report::Page& p : grxfmxreportForm->Rendered().pages)
            for (const report::PageItem& item : p.items)
                if (item.name == QStringLiteral("QRDBText1")) lines << item.text;
        return lines;
    }
};

TEST_F(SettledBills, ReceiptsByCashierAndWayOfPaying) {
    Open(symxcxForm);
    auto* cashiers = Child<QComboBox>(symxcxForm, QStringLiteral("ComboBox1"));
    EXPECT_EQ(cashiers->itemText(0), QStringLiteral("所有收银员"));
    EXPECT_EQ(cashiers->itemText(2), QStringLiteral("王'五"));
    // The form fills a dataset of the shared data module, so the tests read the result there and
    // not from the grid.
    db::Dataset& bills = zorvmsDMForm->ADOQ_jzd;
    const QStringList all = {"ZD202403100001", "ZD202403100002", "ZD202403100003", "ZD202403100004",
                             "ZD202403100005", "ZD202403100006", "ZD202403100007"};
    // The eighth bill, of 9 March at 23:00, is absent: the window the form opens with does not
    // reach back to it.
    EXPECT_EQ(Bills(bills), all);
    const struct {
        const char* cashier;
        const char* method;
        QStringList bills;
    } cases[] = {
        {"所有收银员", "所有方式", all},
        {"所有收银员", "联合", {"ZD202403100002"}},
        {"王'五", "所有方式", {"ZD202403100002", "ZD202403100004", "ZD202403100007"}},
        {"王'五", "储值卡", {"ZD202403100004", "ZD202403100007"}},
        {"超级用户", "储值卡", {}},
    };
    // Both boxes are set before the button applies them, and they narrow the list together: 王'五
    // has three bills, and two of them were paid by 储值卡.
    for (const auto& c : cases) {
        Choose(symxcxForm, "ComboBox1", QString::fromUtf8(c.cashier));
        Choose(symxcxForm, "ComboBox2", QString::fromUtf8(c.method));
        Click(symxcxForm, "SpeedButton1");
        EXPECT_EQ(Bills(bills), c.bills) << c.cashier << " " << c.method;
    }
    Click(symxcxForm, "SpeedButton2");  // "刷新"
    // The last case left an empty list, so the refresh must have dropped both choices.
    EXPECT_EQ(Bills(bills), all);
    // Printed after the refresh, so the stored report it is compared with covers all seven bills.
    Click(symxcxForm, "SpeedButton4");
    EXPECT_TRUE(
        testsupport::MatchesGolden(skmxreportForm->Rendered(), QStringLiteral("skmxreport")));

    // The combined payment's parts, and its card number shown masked only.
    Choose(symxcxForm, "ComboBox1", QStringLiteral("所有收银员"));
    Choose(symxcxForm, "ComboBox2", QStringLiteral("联合"));
    Click(symxcxForm, "SpeedButton1");
    // The dataset still holds the full card number; the masking takes place in the grid's delegate
    // for that column.
    EXPECT_EQ(Rows(bills, {"现金", "储值卡", "代金券", "信用卡", "信用卡号"}),
              QStringList({"20.00|10.00|5.00|15.00|6222021234567890"}));
    auto* grid = Child<QTableView>(symxcxForm, QStringLiteral("DBGrid1"));
    const int column = bills.FieldIndex(QStringLiteral("信用卡号"));
    auto* painter = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(column));
    // The pointer is used right below, so a column without such a delegate has to end the test
    // here.
    ASSERT_NE(painter, nullptr);
    // Of the 16 digits the last four stay readable and the other 12 become stars.
    EXPECT_EQ(painter->displayText(grid->model()->index(0, column).data(), QLocale::c()),
              QStringLiteral("************7890"));
    // The mark for no card is passed through unchanged.
    EXPECT_EQ(painter->displayText(QStringLiteral("*"), QLocale::c()), QStringLiteral("*"));
}

TEST_F(SettledBills, TheLinesOfTheChosenBill) {
    Open(symxcxForm);
    Click(symxcxForm, "SpeedButton3");
    // No row was chosen, so the form stands on the first bill, the one with two lines.
    EXPECT_EQ(PrintedLines(), QStringList({"浴资", "可乐"}));
    // Records count from 1, so this is ZD202403100003.
    zorvmsDMForm->ADOQ_jzd.SetRecNo(3);  // the recharge has no lines
    Click(symxcxForm, "SpeedButton3");
    // The report form was used just before, so this also shows that the earlier bill's lines do
    // not linger.
    EXPECT_TRUE(PrintedLines().isEmpty());
    EXPECT_EQ(ItemText(grxfmxreportForm->Rendered(), QStringLiteral("QRLabel1")),
              QStringLiteral("个人消费明细"));
}

TEST_F(SettledBills, TheBillQueryByNumberAndByState) {
    Open(jzdcxForm);
    db::Dataset& bills = zorvmsDMForm->ADOQ_jzdcx;
    EXPECT_EQ(bills.RecordCount(), 7);
    // Part of the number is enough and the spaces around it are ignored: of the seven bills,
    // ZD202403100002 alone contains 0002.
    Edit(jzdcxForm, "Edit1")->setText(QStringLiteral(" 0002 "));
    Click(jzdcxForm, "SpeedButton1");
    EXPECT_EQ(Bills(bills), QStringList({"ZD202403100002"}));
    // A state replaces the number search.
    jzdcxForm->N2Click();
    // Bill 0002 is not among these, so the number typed before no longer applies.
    EXPECT_EQ(Bills(bills), QStringList({"ZD202403100004", "ZD202403100007"}));
    // The dataset holds the two 挂帐 bills at this point, and the stored report has to match that
    // state.
    Click(jzdcxForm, "SpeedButton5");
    EXPECT_TRUE(
        testsupport::MatchesGolden(jzdcxreportForm->Rendered(), QStringLiteral("jzdcxreport")));
    const struct {
        // The items are called as methods of the form through member pointers, without opening a
        // menu.
        void (TjzdcxForm::*item)();
        QStringList bills;
    } states[] = {
        {&TjzdcxForm::N1Click, {"ZD202403100001", "ZD202403100002"}},
        {&TjzdcxForm::N3Click, {"ZD202403100005"}},
        {&TjzdcxForm::N4Click, {"ZD202403100006"}},
        {&TjzdcxForm::N5Click, {"ZD202403100003"}},
    };
    // A state also replaces the state before it. If they were combined, the second pass would
    // already be empty, as a bill has one state.
    for (const auto& s : states) {
        (jzdcxForm->*s.item)();
        EXPECT_EQ(Bills(bills), s.bills);
    }
    // "列清单" on the recharge: an empty list.
    Click(jzdcxForm, "SpeedButton4");
    // N5Click ran last and left the recharge as the sole bill, so that is the one listed, and no
    // lines are stored for it.
    EXPECT_TRUE(PrintedLines().isEmpty());
    Click(jzdcxForm, "SpeedButton3");  // "刷新"
    // The refresh lifts the state filter, and the list is back to the seven bills it opened with.
    EXPECT_EQ(bills.RecordCount(), 7);
}

TEST_F(SettledBills, TheBillQueryShowsBillNumbersTimesAndAmountsWhole) {
    seed::Settlement(QStringLiteral("ZD2024031000081"))
        .Tag("8")
        .Deposit(0)
        .Gross(12345.5)
        .Net(12345.5)
        .Day("2024-03-10")
        .At("2024-03-10 15:00:00")
        .Arrived("2024-03-10 08:00:00")
        .State("已结帐")
        .Insert(Db());
    Open(jzdcxForm);
    auto* grid = Child<QTableView>(jzdcxForm, QStringLiteral("DBGrid1"));
    const int parts[] = {90, 70, 70, 70, 70, 120, 120, 70, 200};
    ASSERT_EQ(grid->model()->columnCount(), 9);
    ASSERT_EQ(grid->model()->rowCount(), 8);
    for (int c = 0; c < 9; ++c) testsupport::ExpectLaidOut(grid, c, parts[c]);
    // The bill number, the amounts and both times of every bill.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        for (int c : {0, 2, 3, 4, 5, 6})
            EXPECT_GE(grid->columnWidth(c), testsupport::CellNeeds(grid, r, c)) << r << "," << c;
}

}  // namespace
