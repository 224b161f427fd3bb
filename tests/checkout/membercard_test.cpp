// Tests of the member card at the till: the card checks in their order, the card password
// prompt, and what an accepted discount or stored-value card shows.
#include <QCoreApplication>
#include <QFocusEvent>

#include "checkout/checkout_fixture.h"
#include "checkout/hymm.h"

namespace {

using testsupport::CheckoutFixture;

// A bill of 100.00 with a deposit of 20.00; the level 银卡 may be used three times a day.
class MemberCard : public CheckoutFixture {
protected:
    // Both ratios of 银卡 are 1, so the card leaves the price alone and the bill has 100 - 20 = 80
    // to pay.
    void SetUp() override {
        CheckoutFixture::SetUp();
        OpenBill(QStringLiteral("KD1"), QStringLiteral("A1"), 20);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("啤酒"), 100);
        AddLevel(QStringLiteral("银卡"), 1, 1, true, 3);
    }
    // The bill number is ZD, the date without its dashes and a four-digit count: the first bill
    // added for 2024-03-10 is ZD202403100001.
    void AddBills(const QString& member, const QString& date, const QString& state, int n) {
        for (int i = 0; i < n; ++i)
            Exec(QStringLiteral("insert into [结帐单] ([帐单号],[会员编号],[收款日期],[结帐状态]) "
                                "values(?1,?2,?3,?4)"),
                 {QStringLiteral("ZD%1%2")
                      .arg(QString(date).remove(u'-'))
                      .arg(++bills_, 4, 10, QLatin1Char('0')),
                  member, date, state});
    }
    // Runs on across calls, so bills of different members on the same day still get different
    // numbers.
    int bills_ = 0;
    // Answers the password prompt: types each entry in turn and presses "确定", then "取消"
    // when no entry matched.
    void AnswerPrompt(const QStringList& entries) {
        // The entries are copied into the handler because it runs later, when EnterMember opens
        // the prompt and the caller's list may be gone. AnswerPrompt therefore has to be called
        // before EnterMember.
        OnModal([this, entries](QDialog* d) {
            for (const QString& entry : entries) {
                Child<QLineEdit>(d, QStringLiteral("Edit1"))->setText(entry);
                hymmForm->BitBtn1Click();
                // Stops at the first match, so later entries are not typed into a prompt that has
                // already accepted.
                if (hymmForm->PasswordAccepted) return int(QDialog::Accepted);
            }
            hymmForm->BitBtn2Click();
            return int(QDialog::Rejected);
        });
    }
};

TEST_F(MemberCard, RefusesACardForEachReasonInTurnAndKeepsTheOrdinaryPrices) {
    // This card is disabled and expired at once; the expected message shows that the disabled
    // check comes first.
    AddMember({.no = QStringLiteral("9001"),
               .status = QStringLiteral("停用"),
               .permanent = false,
               .expiry = QStringLiteral("2020-01-01")});
    AddMember(
        {.no = QStringLiteral("9002"), .permanent = false, .expiry = QStringLiteral("2024-03-09")});
    AddMember({.no = QStringLiteral("9003"),
               .level = QStringLiteral("银卡"),
               .permanent = false,
               .expiry = QStringLiteral("2024-03-09")});
    AddBills(QStringLiteral("9003"), QStringLiteral("2024-03-10"), QStringLiteral("已结帐"), 3);
    AddMember({.no = QStringLiteral("9004"), .level = QStringLiteral("银卡")});
    // Two settled bills and one on account make the three uses of today. The two recharges and the
    // four bills of the day before must not count, or the message would name a higher number.
    AddBills(QStringLiteral("9004"), QStringLiteral("2024-03-10"), QStringLiteral("已结帐"), 2);
    AddBills(QStringLiteral("9004"), QStringLiteral("2024-03-10"), QStringLiteral("挂帐"), 1);
    AddBills(QStringLiteral("9004"), QStringLiteral("2024-03-10"), QStringLiteral("充值卡充值"), 2);
    AddBills(QStringLiteral("9004"), QStringLiteral("2024-03-09"), QStringLiteral("已结帐"), 4);
    AddMember({.no = QStringLiteral("9005"), .password = HashPassword(QStringLiteral("1234"))});
    struct Case {
        const char* number;
        const char* message;
    } cases[] = {
        {"9999", "没有此会员，请查看会员输入是否有误！"},
        {"9001", "此会员卡已经停用！"},
        {"9002", "此会员卡已经过期！"},
        {"9003", "此会员卡已经过期！"},  // expiry before the daily limit
        {"9004", "此卡每天限制使用3次，今天已使用3次！"},
    };
    Checkout(QStringLiteral("A1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Cleared for each card, so that a size of 1 shows the checks stop at the first reason
        // found.
        messages.clear();
        EnterMember(QString::fromUtf8(c.number));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
        // A refusal empties the field but keeps it enabled, so the next number can be entered in
        // the same checkout.
        EXPECT_TRUE(Edit("Edit1")->text().isEmpty());
        EXPECT_TRUE(Edit("Edit1")->isEnabled());
        EXPECT_EQ(syjzForm->Figures().card, CardKind::None);
        EXPECT_EQ(Text("Label21"), QStringLiteral("普通宾客"));
        EXPECT_EQ(Money("CurrencyEdit1")->value(), 80);
    }
    EXPECT_TRUE(shownDialogs.filter(QStringLiteral("ThymmForm")).isEmpty());

    // A wrong password, then "取消": an error each time, and the ordinary guest stays.
    messages.clear();
    // Neither entry matches 1234: the first is only its beginning. After the second the handler
    // runs out of entries and cancels.
    AnswerPrompt({QStringLiteral("12"), QStringLiteral("4321")});
    EnterMember(QStringLiteral("9005"));
    ASSERT_EQ(MessageTexts(), QStringList({QStringLiteral("密码错误，请重新输入！"),
                                           QStringLiteral("密码错误，请重新输入！")}));
    EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    // Unlike the refusals above, which empty the field, a cancelled prompt puts the ordinary guest
    // back into it.
    EXPECT_EQ(Edit("Edit1")->text(), QStringLiteral("普通宾客"));
    EXPECT_TRUE(Edit("Edit1")->isEnabled());
    EXPECT_FALSE(hymmForm->PasswordAccepted);
    // The prompt form is used again for later cards, so a typed password must not stay in it.
    EXPECT_TRUE(Child<QLineEdit>(hymmForm, QStringLiteral("Edit1"))->text().isEmpty());
    EXPECT_EQ(syjzForm->Figures().card, CardKind::None);
}

TEST_F(MemberCard, AcceptsAValidCardAndShowsItByKind) {
    // With both ratios at 1 this level does not change the price either, so each case has 80 to
    // pay.
    AddLevel(QStringLiteral("金卡"), 1, 1);
    struct Case {
        Member member;
        // Left empty for a card without a password, where no prompt may appear.
        QStringList entries;  // typed into the password prompt
        const char* label8;
        const char* label21;
        const char* label23;
        const char* label14;
        double tendered;
    } cases[] = {
        // Valid through its expiry date; two uses today are within the limit.
        {{.no = QStringLiteral("9101"),
          .level = QStringLiteral("银卡"),
          .points = 120,
          .permanent = false,
          .expiry = QStringLiteral("2024-03-10")},
         {},
         "当前积分：",
         "张三(折扣卡)",
         "120",
         "宾客支付：",
         0},
        // Expired but permanent; the password is matched without its blanks.
        {{.no = QStringLiteral("9102"),
          .kind = QStringLiteral("储值卡"),
          .balance = 300,
          .password = HashPassword(QStringLiteral("1234")),
          .permanent = true,
          .expiry = QStringLiteral("2020-01-01")},
         {QStringLiteral(" 1234 ")},
         "卡内余额：",
         "张三(储值卡)",
         "300.00",
         "扣除储值：",
         80},
        // A password kept from before hashing matches as text.
        {{.no = QStringLiteral("9103"), .password = QStringLiteral("abc")},
         {QStringLiteral("x"), QStringLiteral("abc")},
         "当前积分：",
         "张三(折扣卡)",
         "0",
         "宾客支付：",
         0},
    };
    AddBills(QStringLiteral("9101"), QStringLiteral("2024-03-10"), QStringLiteral("已结帐"), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member.no.toStdString());
        AddMember(c.member);
        Checkout(QStringLiteral("A1"));
        if (!c.entries.isEmpty()) AnswerPrompt(c.entries);
        EnterMember(c.member.no);
        EXPECT_EQ(shownDialogs.count(QStringLiteral("ThymmForm")) > 0, !c.entries.isEmpty());
        shownDialogs.clear();
        EXPECT_FALSE(Edit("Edit1")->isEnabled());
        EXPECT_EQ(Text("Label8"), QString::fromUtf8(c.label8));
        EXPECT_EQ(Text("Label21"), QString::fromUtf8(c.label21));
        EXPECT_EQ(Text("Label22"), c.member.level);
        EXPECT_EQ(Text("Label23"), QString::fromUtf8(c.label23));
        EXPECT_EQ(Text("Label14"), QString::fromUtf8(c.label14));
        // A stored-value card pays the whole 80 and the amount is locked; a discount card starts
        // at 0 and the field stays open for what the guest hands over.
        EXPECT_EQ(Money("CurrencyEdit2")->value(), c.tendered);
        EXPECT_EQ(Money("CurrencyEdit2")->isReadOnly(), c.tendered != 0);
        // The amount tendered less the 80 due: 0.00 for the stored-value card and -80 for a
        // discount card, where nothing has been paid yet.
        EXPECT_EQ(Text("Label28"), money::Format(c.tendered - 80));
        const CheckoutFigures& f = syjzForm->Figures();
        EXPECT_EQ(f.memberNo, c.member.no);
        EXPECT_EQ(f.memberName, QStringLiteral("张三"));
        EXPECT_EQ(f.CardPays(), c.tendered != 0);
        EXPECT_EQ(f.tendered, c.tendered);
        EXPECT_TRUE(Child<QLineEdit>(hymmForm, QStringLiteral("Edit1"))->text().isEmpty());
        // Nothing is written by the member entry.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐单]")).toInt(), 2);
    }
}

TEST_F(MemberCard, LeavingTheFieldChecksTheCardButSwitchingWindowsDoesNot) {
    AddMember({});
    Checkout(QStringLiteral("A1"));
    Edit("Edit1")->setText(QStringLiteral("8001"));
    // The events are sent by hand so that the reason can be chosen. A switch to another window
    // must leave a number that may be half typed unchecked.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(Edit("Edit1"), &away);
    EXPECT_EQ(syjzForm->Figures().card, CardKind::None);
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(Edit("Edit1"), &tab);
    EXPECT_EQ(syjzForm->Figures().card, CardKind::Discount);
    EXPECT_FALSE(Edit("Edit1")->isEnabled());
}

TEST_F(MemberCard, ARechargeShowsTheNewBalanceOfAStoredValueCard) {
    AddMember({.kind = QStringLiteral("储值卡"), .balance = 30});
    Checkout(QStringLiteral("A1"));
    EnterMember(QStringLiteral("8001"));
    // The label and the figures must change together: one is what the cashier sees, the other what
    // the form's figures report.
    syjzForm->SetCardBalance(130);
    EXPECT_EQ(Text("Label23"), QStringLiteral("130.00"));
    EXPECT_EQ(syjzForm->Figures().balance, 130);
}

TEST_F(MemberCard, ANewCheckoutStartsAsAnOrdinaryGuest) {
    AddMember({.kind = QStringLiteral("储值卡"), .balance = 300});
    Checkout(QStringLiteral("A1"));
    EnterMember(QStringLiteral("8001"));
    // The first checkout was not settled, and the same form is used again, so whatever the
    // stored-value card changed has to be undone: the captions, the locked amount, the disabled
    // member field and the card kind.
    Checkout(QStringLiteral("A1"));
    EXPECT_TRUE(Edit("Edit1")->isEnabled());
    EXPECT_EQ(Edit("Edit1")->text(), QStringLiteral("普通宾客"));
    EXPECT_EQ(Text("Label14"), QStringLiteral("宾客支付："));
    EXPECT_EQ(Text("Label8"), QStringLiteral("当前积分："));
    EXPECT_EQ(Text("Label23"), QStringLiteral("无"));
    EXPECT_FALSE(Money("CurrencyEdit2")->isReadOnly());
    EXPECT_EQ(syjzForm->Figures().card, CardKind::None);
}

}  // namespace
