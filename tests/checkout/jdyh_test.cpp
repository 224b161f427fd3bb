// Tests of the signed discount: the signer's password, the three entry modes and what the
// checkout form shows after the discount.
#include "checkout/jdyh.h"

#include <QComboBox>
#include <QRadioButton>

#include "checkout/checkout_fixture.h"

namespace {

using testsupport::CheckoutFixture;

// A bill of 200.00 without deposit; the operator 小李 signs with "5678".
class SignedDiscount : public CheckoutFixture {
protected:
    // The second bill is 100.05 on purpose: half of it is not a whole cent, which
    // ARatioSplitKeepsBothPartsAddingUpToTheWhole needs. The base set-up comes first, since it
    // prepares the database and the forms.
    void SetUp() override {
        CheckoutFixture::SetUp();
        AddOperator(QStringLiteral("小李"), QStringLiteral("5678"));
        OpenBill(QStringLiteral("KD1"), QStringLiteral("A1"));
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("啤酒"), 200);
        OpenBill(QStringLiteral("KD2"), QStringLiteral("B1"));
        AddLine(QStringLiteral("KD2"), QStringLiteral("B1"), QStringLiteral("啤酒"), 100.05);
    }
    // The figure is kept as typed text and its meaning depends on the mode: "50" by amount takes
    // 50 off, "0.85" by ratio leaves 85 percent to pay, and "120" as final amount is what remains.
    // The default password is the right one, so only the cases about passwords name another.
    struct Entry {
        int mode;  // 1 by amount, 2 by ratio, 3 final amount
        QString figure;
        QString password = QStringLiteral("5678");
    };
    // Presses "优惠" and, in the dialog, signs as 小李 with the entry and presses "确定".
    // Returns the dialog's live figures (A, d) as they stood before confirming.
    std::pair<QString, QString> Sign(const Entry& e) {
        std::pair<QString, QString> shown;
        // Set before the discount button is pressed below. Inside, the mode is chosen before the
        // figure is typed, and both labels are read before confirming, so they show what the
        // dialog worked out while typing.
        OnModal([&](QDialog* d) {
            auto* signer = Child<QComboBox>(d, QStringLiteral("ComboBox1"));
            signer->setCurrentIndex(signer->findText(QStringLiteral("小李")));
            Child<QLineEdit>(d, QStringLiteral("Edit1"))->setText(e.password);
            Child<QRadioButton>(d, QStringLiteral("RadioButton%1").arg(e.mode))->click();
            Child<QLineEdit>(d, QStringLiteral("Edit3"))->setText(e.figure);
            shown = {Child<QLabel>(d, QStringLiteral("Label9"))->text(),
                     Child<QLabel>(d, QStringLiteral("Label10"))->text()};
            jdyhForm->BitBtn1Click();
            // Read while the dialog is still being handled, because a test can't see this field's
            // state at "确定" afterwards.
            passwordAfter = Child<QLineEdit>(d, QStringLiteral("Edit1"))->text();
            return d->result();
        });
        syjzForm->SpeedButton1Click();
        return shown;
    }
    QString passwordAfter;  // the password field after "确定"
    QPushButton* Button() { return Child<QPushButton>(syjzForm, QStringLiteral("SpeedButton1")); }
};

TEST_F(SignedDiscount, OpensWithTheNetAmountAndTheCurrentOperator) {
    Checkout(QStringLiteral("A1"));
    OnModal([&](QDialog* d) {
        auto* signer = Child<QComboBox>(d, QStringLiteral("ComboBox1"));
        EXPECT_EQ(signer->currentText(), QStringLiteral("超级用户"));
        EXPECT_GE(signer->findText(QStringLiteral("小李")), 0);
        // Label8 holds the net before the discount and Label9 the net after it; they are equal as
        // long as no figure is entered.
        EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Label8"))->text(), QStringLiteral("200.00"));
        EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Label9"))->text(), QStringLiteral("200.00"));
        EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Label6"))->text(),
                  QStringLiteral("签单扣减金额："));
        // isHidden tells whether this label itself was hidden. isVisible would also be false
        // whenever the dialog around it is not on screen.
        EXPECT_TRUE(Child<QLabel>(d, QStringLiteral("Label11"))->isHidden());
        Child<QRadioButton>(d, QStringLiteral("RadioButton2"))->click();
        EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Label6"))->text(),
                  QStringLiteral("签单打折比例："));
        EXPECT_FALSE(Child<QLabel>(d, QStringLiteral("Label11"))->isHidden());
        jdyhForm->BitBtn2Click();
        return d->result();
    });
    syjzForm->SpeedButton1Click();
    // Cancelling doesn't use up the one signed discount a checkout allows, so the button stays
    // enabled.
    EXPECT_TRUE(Button()->isEnabled());
    EXPECT_EQ(syjzForm->SignedDiscount, 0);
}

TEST_F(SignedDiscount, ReducesTheNetAmountByAmountRatioOrFinalAmount) {
    struct Case {
        int mode;
        const char* figure;
        bool askedOk;  // the negative-discount question is answered OK
        const char* net;
        // On a net of 200.00, ratio 0.85 gives 200 * 0.85 = 170 to pay and 30 off. A final amount
        // of 250 gives 200 - 250 = -50, a surcharge, which is accepted only after a question. The
        // amount 200 and the ratios 0 and 1 are the limits still allowed.
        const char* discount;
    } cases[] = {
        {1, "50", false, "150.00", "50.00"},   {1, "200", false, "0.00", "200.00"},
        {2, "0", false, "0.00", "200.00"},     {2, "1", false, "200.00", "0.00"},
        {2, "0.85", false, "170.00", "30.00"}, {3, "120", false, "120.00", "80.00"},
        {3, "250", true, "250.00", "-50.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.figure);
        // No case settles the bill, so opening the checkout again starts each one from 200.00 with
        // no discount and the button enabled.
        Checkout(QStringLiteral("A1"));
        if (c.askedOk) AnswerOk();
        const auto shown = Sign({c.mode, QString::fromUtf8(c.figure)});
        EXPECT_EQ(shown, std::make_pair(QString::fromUtf8(c.net), QString::fromUtf8(c.discount)));
        EXPECT_EQ(money::Format(Money("CurrencyEdit1")->value()), QString::fromUtf8(c.net));
        EXPECT_EQ(Text("Label27"), QString::fromUtf8(c.discount));
        EXPECT_EQ(Text("Label25"), QString::fromUtf8(c.net));
        // Nothing has been tendered yet, so the change is the net with its sign turned: -150.00
        // for a net of 150.00.
        EXPECT_EQ(Text("Label28"), money::Format(-QString::fromUtf8(c.net).toDouble()));
        EXPECT_EQ(money::Format(syjzForm->SignedDiscount), QString::fromUtf8(c.discount));
        EXPECT_EQ(syjzForm->SignerName, QStringLiteral("小李"));
        EXPECT_EQ(money::Format(syjzForm->Figures().net), QString::fromUtf8(c.net));
        EXPECT_FALSE(Button()->isEnabled());  // once per checkout
        // The gross amount stays as it was; a signed discount lowers only the net.
        EXPECT_EQ(Text("Label20"), QStringLiteral("200.00"));
    }
}

TEST_F(SignedDiscount, ARatioSplitKeepsBothPartsAddingUpToTheWhole) {
    Checkout(QStringLiteral("B1"));
    // Half of 100.05 is 50.025. The net is rounded to 50.03 and the discount is the remainder,
    // 50.02. Rounding each half by itself would give 50.03 twice and a sum of 100.06.
    Sign({2, QStringLiteral("0.5")});
    EXPECT_EQ(money::Format(Money("CurrencyEdit1")->value()), QStringLiteral("50.03"));
    EXPECT_EQ(syjzForm->SignedDiscount, 50.02);
}

TEST_F(SignedDiscount, RefusesAWrongPasswordOrATooLargeFigureAndChangesNothing) {
    // A null message marks the case where only the surcharge question appears and is answered with
    // cancel. 200.01 is one cent above the net, and " 5678" shows that the password is not
    // trimmed.
    struct Case {
        Entry entry;
        bool askedCancel;
        const char* message;  // null: the question alone
    } cases[] = {
        // The signer's password is matched exactly as typed.
        {{1, QStringLiteral("50"), QStringLiteral("8888")}, false, "签单密码不正确！"},
        {{1, QStringLiteral("50"), QStringLiteral(" 5678")}, false, "签单密码不正确！"},
        {{1, QStringLiteral("200.01")}, false, "签单金额最多不能超过200.00！"},
        {{2, QStringLiteral("1.5")},
         false,
         "不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！"},
        {{3, QStringLiteral("250")}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.figure.toStdString());
        Checkout(QStringLiteral("A1"));
        messages.clear();
        if (c.askedCancel) AnswerCancel();
        Sign(c.entry);
        // Exactly one message, so a wrong password or figure stops the confirmation at once and no
        // second complaint follows.
        ASSERT_EQ(messages.size(), 1u);
        if (c.message) {
            EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
        }
        EXPECT_EQ(jdyhForm->result(), QDialog::Rejected);
        // Only a wrong password is emptied. After a bad figure the password stays, so the signer
        // has to correct just the figure.
        EXPECT_EQ(passwordAfter.isEmpty(), c.entry.password != QStringLiteral("5678"));
        // A refusal leaves the checkout untouched: the net is still 200, no signer is recorded and
        // the button can be pressed again.
        EXPECT_EQ(Money("CurrencyEdit1")->value(), 200);
        EXPECT_EQ(syjzForm->SignedDiscount, 0);
        EXPECT_TRUE(syjzForm->SignerName.isEmpty());
        EXPECT_TRUE(Button()->isEnabled());
    }
}

TEST_F(SignedDiscount, AStoredValueCardPaysTheReducedAmount) {
    AddMember({.kind = QStringLiteral("储值卡"), .balance = 500});
    Checkout(QStringLiteral("A1"));
    EnterMember(QStringLiteral("8001"));
    Sign({1, QStringLiteral("50")});
    // The card had been covering the full 200. After the discount the form works its payment out
    // again as 150, which leaves a change of 150 - 150 = 0.
    EXPECT_EQ(Money("CurrencyEdit2")->value(), 150);
    EXPECT_EQ(syjzForm->Figures().tendered, 150);
    EXPECT_EQ(Text("Label28"), QStringLiteral("0.00"));
}

TEST_F(SignedDiscount, AMemberCardAcceptedLaterKeepsIt) {
    AddLevel(QStringLiteral("金卡"), 0.9, 1);
    AddMember({});
    Checkout(QStringLiteral("A1"));
    Sign({1, QStringLiteral("50")});
    EnterMember(QStringLiteral("8001"));
    // 20.00 by the level's ratio on top of the signed 50.00.
    EXPECT_EQ(Text("Label27"), QStringLiteral("70.00"));
    EXPECT_EQ(Money("CurrencyEdit1")->value(), 130);
    // The member's 20 is kept apart from the signed part, which still holds only the 50 that was
    // signed for.
    EXPECT_EQ(syjzForm->SignedDiscount, 50);
}

}  // namespace
