// Tests of the combined payment: the opener's refusals and deposit question, the boxes that
// fill in the rest, the checks of the parts, and the settled bill's payment columns.
#include "checkout/lhjz.h"

#include <QTableView>
#include <QTest>

#include "checkout/gzdjz.h"
#include "checkout/settle_fixture.h"

namespace {

using testsupport::SettleFixture;

// The query has no where clause, so it suits tests that leave a single settled bill. The expected
// strings list the columns in this order, separated by "|".
const QString kPayment = QStringLiteral(
    "select [收款方式],[押金],[实收金额],[现金],[代金券],[信用卡],[储值卡],[信用卡号],[结帐状态],"
    "[结帐备注] from [结帐单]");

// G 150.00, deposit 30.00: N 120.00.
class CombinedPayment : public SettleFixture {
protected:
    void SetUp() override {
        SettleFixture::SetUp();
        OpenBill(QStringLiteral("KD1"), QStringLiteral("A1"), 30);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("浴资"), 150);
        AddMember(QStringLiteral("M1"), QStringLiteral("张三"), QStringLiteral("储值卡"), 200);
    }
    static QCheckBox* Part(QDialog* d, int box) {
        return Child<QCheckBox>(d, QStringLiteral("CheckBox%1").arg(box));
    }
    // The amount of box 1 to 4 (cash, vouchers, credit card, stored value).
    static QDoubleSpinBox* Amount(QDialog* d, int box) {
        // CurrencyEdit1 shows the amount due, so the parts start one number later: box 1 is
        // CurrencyEdit2 and box 4 is CurrencyEdit5.
        return Child<QDoubleSpinBox>(d, QStringLiteral("CurrencyEdit%1").arg(box + 1));
    }
    // "确定" with the confirmation answered OK.
    void Confirm(QDialog* d) {
        AnswerOk();
        Click(d, "BitBtn3");
    }
    // Opens the combined payment from the checkout form and runs the body in it.
    void Combined(const std::function<void(QDialog*)>& body) {
        // OnModal only registers the handler; the click below opens the dialog and so runs it. The
        // body is captured by reference, which holds because the click returns only after the
        // dialog is done.
        OnModal([&](QDialog* d) {
            // Starting from Rejected, the dialog reports Accepted only if a confirmation in the
            // body goes through; after a refused one the bill stays unsettled.
            d->setResult(QDialog::Rejected);
            body(d);
            return d->result();
        });
        Click(syjzForm, "BitBtn2");
    }
};

TEST_F(CombinedPayment, TickedBoxTakesTheRestAndTwoMeansWriteCombined) {
    EXPECT_TRUE(Checkout(QStringLiteral("A1"), [&] {
        Combined([&](QDialog* d) {
            EXPECT_EQ(Child<QDoubleSpinBox>(d, QStringLiteral("CurrencyEdit1"))->value(), 120);
            EXPECT_FALSE(Part(d, 4)->isEnabled());  // no stored-value card
            EXPECT_FALSE(Amount(d, 1)->isEnabled());
            Part(d, 1)->setChecked(true);
            EXPECT_EQ(Amount(d, 1)->value(), 120);
            EXPECT_TRUE(Amount(d, 1)->isEnabled());
            Part(d, 2)->setChecked(true);
            EXPECT_EQ(Amount(d, 2)->value(), 0);
            Amount(d, 1)->setValue(70);
            // The rest is worked out when a box is ticked, so after cash drops to 70 the voucher
            // box is ticked afresh: 120 - 70 = 50.
            Part(d, 2)->setChecked(false);
            Part(d, 2)->setChecked(true);
            EXPECT_EQ(Amount(d, 2)->value(), 50);
            Child<QLineEdit>(d, QStringLiteral("Edit2"))->setText(QStringLiteral(" 团购 "));
            Confirm(d);
        });
    }));
    // The deposit is booked as cash: 70 paid + 30 deposit = 100, which with 50 in vouchers makes
    // up the bill of 150. The received amount equals that cash figure and leaves the vouchers out.
    // The note loses its outer blanks.
    EXPECT_EQ(Row(kPayment), QStringLiteral("联合|30|100|100|50|0|0||已结帐|团购"));
    EXPECT_EQ(Scalar(QStringLiteral("select [状态] from [手牌房间]")).toString(),
              QStringLiteral("可供"));
    EXPECT_FALSE(zorvmsDMForm->ADODS_tmpjzd.Active());
}

TEST_F(CombinedPayment, CreditCardAloneNeedsItsNumber) {
    EXPECT_TRUE(Checkout(QStringLiteral("A1"), [&] {
        Combined([&](QDialog* d) {
            QLineEdit* number = Child<QLineEdit>(d, QStringLiteral("Edit1"));
            EXPECT_FALSE(number->isEnabled());
            Part(d, 3)->setChecked(true);
            EXPECT_TRUE(number->isEnabled());
            Confirm(d);
            EXPECT_EQ(LastMessage().text, QStringLiteral("请填写信用卡卡号！"));
            // A refusal writes nothing and leaves the dialog open, so the number can be added and
            // the same dialog confirmed again.
            EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐单]")).toInt(), 0);
            number->setText(QStringLiteral(" 6222 0001 "));
            Confirm(d);
        });
    }));
    // A single means is written under its own name. The deposit, though booked as 30 in cash, does
    // not turn it into a combined payment: 30 + 120 = 150. The card number is trimmed at its ends
    // but keeps the inner blank.
    EXPECT_EQ(Row(kPayment), QStringLiteral("信用卡|30|30|30|0|120|0|6222 0001|已结帐|*"));
}

TEST_F(CombinedPayment, PartsMustAddUpAndNoneMayBeNegative) {
    // Against 120 due, 100 and 119.99 fall short, the second by a single cent. 130 - 10 gives the
    // right sum, so only the sign check can refuse it. With no box ticked the parts come to 0.
    struct Case {
        double cash, voucher;
        bool tickNone;
        const char* message;
    } cases[] = {
        {100, 0, false, "付款金额不等于结算金额，请重新输入！"},
        {119.99, 0, false, "付款金额不等于结算金额，请重新输入！"},
        {130, -10, false, "支付金额不能为负数！"},
        {0, 0, true, "付款金额不等于结算金额，请重新输入！"},
    };
    EXPECT_FALSE(Checkout(QStringLiteral("A1"), [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            Combined([&](QDialog* d) {
                if (!c.tickNone) {
                    Part(d, 1)->setChecked(true);
                    Part(d, 2)->setChecked(true);
                    // The amounts are set after both ticks, because ticking a box fills in its
                    // amount and would overwrite them.
                    Amount(d, 1)->setValue(c.cash);
                    Amount(d, 2)->setValue(c.voucher);
                }
                Confirm(d);
                EXPECT_EQ(LastMessage().text, QString::fromUtf8(c.message));
                EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
            });
        }
    }));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐单]")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select [结帐标志] from [顾客开单]")).toInt(), 0);
}

TEST_F(CombinedPayment, APartWithACommaIsRefusedBeforeTheQuestion) {
    EXPECT_FALSE(Checkout(QStringLiteral("A1"), [&] {
        Combined([&](QDialog* d) {
            Part(d, 1)->setChecked(true);
            Part(d, 2)->setChecked(true);
            // Read as 1.20 by some and as 120 by a spin box of Qt's own, which settles.
            QDoubleSpinBox* voucher = Amount(d, 2);
            voucher->setFocus();
            voucher->selectAll();
            QTest::keyClicks(voucher, QStringLiteral("1,20"));
            // With cash at 0, a voucher read as 120 would match the amount due, so adding up the
            // parts would not catch it.
            Amount(d, 1)->setValue(0);
            // Clicked directly and not through Confirm: no answer is lined up, because the
            // question must not appear.
            Click(d, "BitBtn3");
            EXPECT_EQ(MessageTexts(),
                      QStringList("代金券支付金额“1,20”不是有效的数字：只能输入数字和一个小数点，"
                                  "负数在前面加“-”！"));
        });
    }));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐单]")).toInt(), 0);
}

TEST_F(CombinedPayment, StoredValueMemberIsAskedAboutTheDepositAndPaysPartByCard) {
    EXPECT_TRUE(Checkout(QStringLiteral("A1"), [&] {
        EnterMember(QStringLiteral("M1"));
        const QString question = QStringLiteral(
            "采用储值卡联合结帐时，押金必须被加回到结算金额中！\n是否将押金加回到结算金额中？");
        AnswerCancel();
        Click(syjzForm, "BitBtn2");
        EXPECT_EQ(LastMessage().text, question);
        EXPECT_TRUE(shownDialogs.filter(QStringLiteral("TlhjzForm")).isEmpty());

        AnswerOk();
        Combined([&](QDialog* d) {
            EXPECT_TRUE(Part(d, 4)->isEnabled());
            Part(d, 3)->setChecked(true);
            Amount(d, 3)->setValue(50);
            Child<QLineEdit>(d, QStringLiteral("Edit1"))->setText(QStringLiteral("6222"));
            Part(d, 4)->setChecked(true);
            EXPECT_EQ(Amount(d, 4)->value(), 70);
            Confirm(d);
        });
    }));
    // The deposit column becomes 0 and its 30 stands as cash instead: 30 + 50 + 70 = 150.
    EXPECT_EQ(Row(kPayment), QStringLiteral("联合|0|30|30|0|50|70|6222|已结帐|*"));
    // Only the stored-value part leaves the balance, 200 - 70 = 130, while the member's
    // consumption total takes in the whole 150.
    EXPECT_EQ(Scalar(QStringLiteral("select [储值卡余额] from [会员信息]")).toDouble(), 130);
    EXPECT_EQ(Scalar(QStringLiteral("select [累计消费金额] from [会员信息]")).toDouble(), 150);
}

TEST_F(CombinedPayment, StoredValuePartAboveTheBalanceOffersARecharge) {
    Exec(QStringLiteral("update [会员信息] set [储值卡余额]=60"));
    EXPECT_FALSE(Checkout(QStringLiteral("A1"), [&] {
        EnterMember(QStringLiteral("M1"));
        AnswerOk();  // the deposit question
        Combined([&](QDialog* d) {
            Part(d, 4)->setChecked(true);
            // The answers are used in order: OK to the confirmation, then cancel to the recharge
            // offer, which follows it.
            AnswerOk();
            AnswerCancel();  // no recharge
            Click(d, "BitBtn3");
            EXPECT_EQ(LastMessage().text, QStringLiteral("储值卡余额不足，不能结帐，要充值吗？"));
        });
    }));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐单]")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select [储值卡余额] from [会员信息]")).toDouble(), 60);
}

TEST_F(CombinedPayment, NotOfferedWhenTheDepositCoversTheBillOrABoxIsTicked) {
    OpenBill(QStringLiteral("KD2"), QStringLiteral("B1"), 200);
    AddLine(QStringLiteral("KD2"), QStringLiteral("B1"), QStringLiteral("浴资"), 150);
    const QString refusal = QStringLiteral("押金已足够支付消费金额，不用采取联合结帐！");
    Checkout(QStringLiteral("B1"), [&] { Click(syjzForm, "BitBtn2"); });
    EXPECT_EQ(LastMessage().text, refusal);
    Checkout(QStringLiteral("A1"), [&] {
        // This bill still has 120 to pay, so the ticked box alone brings the refusal.
        Box("CheckBox3")->setChecked(true);
        Click(syjzForm, "BitBtn2");
    });
    EXPECT_EQ(LastMessage().text, refusal);
    EXPECT_TRUE(shownDialogs.filter(QStringLiteral("TlhjzForm")).isEmpty());
}

TEST_F(CombinedPayment, SettlesABillOnAccountWithItsParts) {
    EXPECT_TRUE(Checkout(QStringLiteral("A1"), [&] {
        EnterMember(QStringLiteral("M1"));
        Box("CheckBox2")->setChecked(true);
        Settle();
    }));
    // Three dialogs nest here: the window of bills on account, the checkout form and the combined
    // payment. Each handler is registered before the click that opens its dialog.
    OnModal([&](QDialog* window) {
        OnModal([&](QDialog* form) {
            form->setResult(QDialog::Rejected);
            Combined([&](QDialog* d) {
                EXPECT_EQ(lhjzForm->SettleMode, 1);
                Part(d, 2)->setChecked(true);
                Amount(d, 2)->setValue(100);
                // The whole 150 is due here, without the deposit taken off, so the credit card
                // takes 150 - 100 = 50.
                Part(d, 3)->setChecked(true);
                Child<QLineEdit>(d, QStringLiteral("Edit1"))->setText(QStringLiteral("6222"));
                Confirm(d);
            });
            return form->result();
        });
        Click(window, "SpeedButton2");
        EXPECT_EQ(Child<QTableView>(window, QStringLiteral("DBGrid1"))->model()->rowCount(), 0);
        window->reject();
        return window->result();
    });
    OpenHungBillSettlement();
    EXPECT_EQ(Row(kPayment), QStringLiteral("联合|0|0|0|100|50|0|6222|已结帐|*"));
    // The member's stored-value card was entered when the bill went on account, but no part was
    // paid from it, so the balance stays at 200.
    EXPECT_EQ(Scalar(QStringLiteral("select [储值卡余额] from [会员信息]")).toDouble(), 200);
}

}  // namespace
