// Tests of bills on account: a member's bill put on account, the hung-bill window's list,
// search and print, and the settlement of a hung bill on the checkout form.
#include "checkout/gzdjz.h"

#include <QTableView>

#include "checkout/gzdreport.h"
#include "checkout/jzdreport.h"
#include "checkout/settle_fixture.h"
#include "core/login.h"
#include "support/grids.h"

namespace {

using testsupport::SettleFixture;

// The expected strings below list the values in this column order, joined by "|", so a changed
// order here changes them too.
const QString kBill = QStringLiteral(
    "select [结帐状态],[收款方式],[押金],[实收金额],[现金],[储值卡],[消费金额],[优惠金额],"
    "[会员编号] from [结帐单] where [帐单号]=:p1");

// Bills are put on account through the checkout form and not seeded, so the tests start from the
// rows that hanging a bill really writes.
class HungBills : public SettleFixture {
protected:
    // A bill of G 300.00 with a signed discount of 20.00 for the member, put on account.
    void HangBill(const QString& bill, const QString& tag, const QString& member) {
        OpenBill(bill, tag);
        AddLine(bill, tag, QStringLiteral("浴资"), 300);
        EXPECT_TRUE(Checkout(tag, [&] {
            EnterMember(member);
            // Nothing else is discounted here, so the net amount is 300.00 and the signed discount
            // leaves 280.00 to pay.
            syjzForm->ApplySignedDiscount(kSuperUser, 20, syjzForm->Figures().net - 20);
            Box("CheckBox2")->setChecked(true);
            Settle();
        }));
    }
    static QTableView* Grid(QWidget* d, const char* name) {
        return Child<QTableView>(d, QString::fromLatin1(name));
    }
    // Opens the window from the main menu and runs the body while it is shown.
    void InWindow(const std::function<void(QDialog*)>& body) {
        // Set before the window opens, because opening it blocks until the body has run. Ending
        // with reject() takes the window through its normal closing, which the later checks on a
        // closed dataset and a cleared filter depend on.
        OnModal([&](QDialog* d) {
            body(d);
            d->reject();
            return d->result();
        });
        OpenHungBillSettlement();
    }
};

// Both bills come to 300 - 20 = 280. The stored-value card pays from its balance, 500 - 280 = 220,
// with nothing tendered; the discount card's holder pays 280 in cash and keeps the balance of 500.
TEST_F(HungBills, AMembersBillOnAccountIsSettledLaterByCardOrInCash) {
    struct Case {
        const char* kind;
        double tendered;  // typed for a discount card
        const char* settled;
        double balanceAfter;
    } cases[] = {
        {"储值卡", 0, "已结帐|储值卡|0|0|0|280|300|20|M1", 220},
        {"折扣卡", 280, "已结帐|现金|0|280|280|0|300|20|M2", 500},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ++n;
        // The cases share one database, so each has its own member, tag and bill. The counter also
        // gives the expected bill number: the second bill hung that day is ZD202403100002.
        const QString member = QStringLiteral("M%1").arg(n), tag = QStringLiteral("A%1").arg(n);
        AddMember(member, QStringLiteral("张三"), QString::fromUtf8(c.kind), 500);
        HangBill(QStringLiteral("KD%1").arg(n), tag, member);
        const QString number = QStringLiteral("ZD20240310000%1").arg(n);
        // While the bill is on account the payment method already follows the kind of card, but
        // the four amounts received are still 0.
        EXPECT_EQ(Row(kBill, {number}),
                  QStringLiteral("挂帐|%1|0|0|0|0|300|20|%2")
                      .arg(n == 1 ? QStringLiteral("储值卡") : QStringLiteral("现金"), member));
        // The tag is free for the next guest as soon as the bill is hung, not only when it is
        // paid.
        EXPECT_EQ(Scalar(QStringLiteral("select [状态] from [手牌房间] where [编号]=?1"), {tag})
                      .toString(),
                  QStringLiteral("可供"));

        // Ten minutes pass, so the payment time checked below cannot be the time of hanging.
        now = now.addSecs(600);
        InWindow([&](QDialog* window) {
            // One bill in the second round too: the first is settled by then and no longer listed.
            ASSERT_EQ(Grid(window, "DBGrid1")->model()->rowCount(), 1);
            EXPECT_EQ(Grid(window, "DBGrid2")->model()->rowCount(), 1);
            // Set inside the window's body, so it serves the checkout form that the window's
            // settle button opens.
            OnModal([&](QDialog* form) {
                form->setResult(QDialog::Rejected);
                EXPECT_EQ(form->windowTitle(), QStringLiteral("挂帐单结帐"));
                EXPECT_EQ(Text("Label17"), number);
                EXPECT_EQ(Text("Label25"), QStringLiteral("280.00"));
                // The lines are titled with the bill's gross amount, not what is receivable.
                EXPECT_EQ(Text("Panel9"), tag + QStringLiteral("  消费清单  合计：300.00"));
                EXPECT_EQ(Money("CurrencyEdit1")->value(), 280);
                EXPECT_EQ(Edit("Edit1")->text(), member);
                // The member and the on-account box were fixed when the bill was hung and cannot
                // be changed at settlement.
                EXPECT_FALSE(Edit("Edit1")->isEnabled());
                EXPECT_FALSE(Box("CheckBox2")->isEnabled());
                // The amount can be typed only for the discount card, as the stored-value card
                // pays from its balance.
                EXPECT_EQ(Money("CurrencyEdit2")->isReadOnly(), n == 1);
                EXPECT_EQ(syjzForm->SettleMode, 1);
                EXPECT_EQ(zorvmsDMForm->ADODS_tmpjzd.RecordCount(), 1);
                // setValue works on a read-only field too, so the stored-value case leaves it out
                // and pays as an operator would.
                if (c.tendered) Money("CurrencyEdit2")->setValue(c.tendered);
                Settle();
                return form->result();
            });
            Click(window, "SpeedButton2");
            // The settled bill and its lines leave the grids without a press of the refresh
            // button.
            EXPECT_EQ(Grid(window, "DBGrid1")->model()->rowCount(), 0);
            EXPECT_EQ(Grid(window, "DBGrid2")->model()->rowCount(), 0);
        });
        EXPECT_EQ(Row(kBill, {number}), QString::fromUtf8(c.settled));
        EXPECT_EQ(
            Row(QStringLiteral("select [收款时间] from [结帐单] where [帐单号]=:p1"), {number}),
            now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        // The member's total grows by the 280 paid, not by the gross 300, whichever way the bill
        // is settled.
        EXPECT_EQ(Row(QStringLiteral("select [储值卡余额],[累计消费金额] from [会员信息] where "
                                     "[会员编号]=:p1"),
                      {member}),
                  QStringLiteral("%1|280").arg(c.balanceAfter));
        EXPECT_EQ(jzdreportForm->QuickRep1.LabelText(QStringLiteral("QRLabel5")),
                  QStringLiteral("结帐单号：") + number);
        // The lines, stock and tags were settled when the bill was hung.
        EXPECT_EQ(
            Scalar(QStringLiteral("select count(*) from [结帐清单] where [帐单号]=?1"), {number})
                .toInt(),
            1);
    }
    EXPECT_FALSE(zorvmsDMForm->ADODS_gzd.Active());
}

TEST_F(HungBills, SettlingNeedsItsRightWhicheverWayTheWindowOpened) {
    AddMember(QStringLiteral("M1"), QStringLiteral("张三"), QStringLiteral("储值卡"), 500);
    // Hung before the operator changes, so that the rights of 小王 play no part in it.
    HangBill(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("M1"));
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    // The right to query hung bills is given, the right to settle them is not; the two have to be
    // checked apart.
    SetRight(QStringLiteral("小王"), QStringLiteral("挂帐单查询"), true);
    CurrentOperator = QStringLiteral("小王");
    const QString refusal = QStringLiteral("对不起，您无权进行已挂帐单结帐操作！");

    OpenHungBillSettlement();
    EXPECT_EQ(LastMessage().text, refusal);
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    // Filtered by class name, because hanging the bill has already put the checkout form among the
    // shown dialogs.
    EXPECT_TRUE(shownDialogs.filter(QStringLiteral("TgzdjzForm")).isEmpty());

    // The query's way in: the window opens, but "结帐" is refused.
    messages.clear();
    OnModal([&](QDialog* window) {
        Click(window, "SpeedButton2");
        return int(QDialog::Rejected);
    });
    gzdjzForm->ShowBills();
    // Exactly one message: opening the window this way gives none, and the refusal comes from the
    // settle button.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, refusal);
    EXPECT_TRUE(shownDialogs.filter(QStringLiteral("TsyjzForm")).size() == 1);  // hanging only
    EXPECT_EQ(Scalar(QStringLiteral("select [结帐状态] from [结帐单]")).toString(),
              QStringLiteral("挂帐"));
}

TEST_F(HungBills, ABillNoLongerOnAccountIsNotSettledAgain) {
    AddMember(QStringLiteral("M1"), QStringLiteral("张三"), QStringLiteral("储值卡"), 500);
    HangBill(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("M1"));
    InWindow([&](QDialog* window) {
        // The state changes after the window has listed the bill and the form has opened, so a
        // check made on opening would miss it; settling has to look at the stored state again.
        OnModal([&](QDialog* form) {
            // Settled elsewhere in the meantime.
            Exec(QStringLiteral("update [结帐单] set [结帐状态]='已结帐'"));
            Settle();
            EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
            return form->result();
        });
        Click(window, "SpeedButton2");
    });
    // The balance is untouched; 220 would mean that the card had paid for a bill already settled.
    EXPECT_EQ(Scalar(QStringLiteral("select [储值卡余额] from [会员信息]")).toDouble(), 500);
}

TEST_F(HungBills, SearchRefreshAndPrintTheListedBills) {
    AddMember(QStringLiteral("M1"), QStringLiteral("张三"), QStringLiteral("储值卡"), 500);
    AddMember(QStringLiteral("M2"), QStringLiteral("李四"), QStringLiteral("折扣卡"), 0);
    HangBill(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("M1"));
    HangBill(QStringLiteral("KD2"), QStringLiteral("A2"), QStringLiteral("M2"));
    InWindow([&](QDialog* window) {
        QTableView* bills = Grid(window, "DBGrid1");
        QTableView* lines = Grid(window, "DBGrid2");
        EXPECT_EQ(bills->model()->rowCount(), 2);
        testsupport::ExpectLaidOut(bills, 2, 90);
        testsupport::ExpectLaidOut(lines, 2, 120);

        // The outer spaces have to be dropped, and part of a name is enough: 李 finds 李四 but not
        // 张三.
        Child<QLineEdit>(window, QStringLiteral("Edit1"))->setText(QStringLiteral(" 李 "));
        Click(window, "SpeedButton1");
        ASSERT_EQ(bills->model()->rowCount(), 1);
        // The lines follow the bill now listed, the second one hung and so number 0002.
        EXPECT_EQ(zorvmsDMForm->ADOQ_jzqdcx.Param(QStringLiteral("zdh")).toString(),
                  QStringLiteral("ZD202403100002"));
        Click(window, "SpeedButton4");
        // The print holds what the search left in the list, so 李四 is on it and 张三 is not.
        const report::Pages& pages = gzdreportForm->Rendered();
        QStringList texts;
        for (const report::PageItem& item : pages.pages.at(0).items) texts << item.text;
        EXPECT_TRUE(texts.contains(QStringLiteral("挂  帐  单")));
        EXPECT_TRUE(texts.contains(QStringLiteral("李四")));
        EXPECT_FALSE(texts.contains(QStringLiteral("张三")));
        EXPECT_EQ(texts.count(QStringLiteral("300.00")), 2);  // the bill and the column's sum
        EXPECT_EQ(texts.count(QStringLiteral("----")), 5);

        // A quote in the search text is data, not part of the filter.
        Child<QLineEdit>(window, QStringLiteral("Edit1"))->setText(QStringLiteral("李' or '1'='1"));
        Click(window, "SpeedButton1");
        // Had the quote ended the search text, the condition '1'='1' would have listed both bills.
        EXPECT_EQ(bills->model()->rowCount(), 0);
        EXPECT_EQ(lines->model()->rowCount(), 0);

        Click(window, "SpeedButton3");
        // Refreshing drops the search and lists both bills again.
        EXPECT_EQ(bills->model()->rowCount(), 2);
    });
    // Closing clears the search.
    EXPECT_FALSE(zorvmsDMForm->ADODS_gzd.Filtered());
    EXPECT_TRUE(zorvmsDMForm->ADODS_gzd.Filter().isEmpty());
}

TEST_F(HungBills, NoBillOnAccountShowsEmptyGridsAndSettlesNothing) {
    InWindow([&](QDialog* window) {
        // Without a current bill the lines are queried for a number unlike the real ones, which
        // begin with ZD, so the query still has a value to run with.
        EXPECT_EQ(Grid(window, "DBGrid1")->model()->rowCount(), 0);
        EXPECT_EQ(zorvmsDMForm->ADOQ_jzqdcx.Param(QStringLiteral("zdh")).toString(),
                  QStringLiteral("XXXYYYZZZ"));
        Click(window, "SpeedButton2");
    });
    // Pressing settle on an empty list does nothing: no message, and no checkout form besides the
    // window.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(shownDialogs, QStringList{QStringLiteral("TgzdjzForm")});
}

}  // namespace
