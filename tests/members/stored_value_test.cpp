// Tests of the stored-value dialogs: recharge (from the members window and from the till),
// transfer between cards and the card password change, with failures injected at each write.
#include <QPushButton>
#include <QTest>

#include "core/login.h"
#include "members/hycz.h"
#include "members/hyczreport.h"
#include "members/hygl.h"
#include "members/hyzz.h"
#include "members/launch.h"
#include "members/members_support.h"
#include "members/xgmm.h"
#include "platform/security/password.h"
#include "support/golden.h"

namespace {

using testsupport::MembersTest;

// Fills in and confirms the recharge, transfer and password dialogs through their widgets, then
// compares messages and database with fixed values. A dialog is worked by a handler that must be
// queued with OnModal before the click that opens it, and the handler returns the dialog's result
// in place of a real modal run. Refusals and injected failures are judged by a Snapshot taken
// before and another taken after. Transfer builds on StoredValue, so both groups start from the
// same three cards, and the expected sums start from the 70 on M1.
class StoredValue : public MembersTest {
protected:
    // Cards and earlier settlements are stored before the members window opens, so the window
    // starts on a database that already holds them.
    void SetUp() override {
        MembersTest::SetUp();
        // M1 is the card that gets a password here, stored as a hash; the transfers are sent from
        // it with 123.
        AddMember(QStringLiteral("M1"), QStringLiteral("张三"), QStringLiteral("储值卡"), 70,
                  HashPassword(QStringLiteral("123")));
        AddMember(QStringLiteral("M2"), QStringLiteral("李四"), QStringLiteral("储值卡"), 20);
        // Created without a password: the password test below opens this card with an empty old
        // password. Being a discount card, it also serves as the refused case for recharge and for
        // both ends of a transfer.
        AddMember(QStringLiteral("D1"), QStringLiteral("王五"), QStringLiteral("折扣卡"));
        // The day's settlements so far, and a later number of another day.
        Exec(
            QStringLiteral("insert into [结帐单] ([帐单号],[收款日期]) values "
                           "('ZD202403100007','2024-03-10'),('ZD202403090099','2024-03-09')"));
        OpenMembersWindow();
    }
    // There is no where clause, so the values go to every row of the settings table. The ratio is
    // stored even when it is switched off, which lets a case show that an unused 1.2 has no
    // effect.
    void SetRatio(bool on, double ratio) {
        Exec(QStringLiteral("update [会员设置] set [启用比例]=?1,[折对比例]=?2"), {on, ratio});
    }
    // The lookup goes by object name, and W has to be the widget's class. Names repeat between the
    // dialogs: Edit1 is the password in the transfer but the member number in the password change.
    template <class W>
    W* In(QWidget* form, const char* name) {
        return Child<W>(form, QString::fromLatin1(name));
    }
    // click() runs the connected slot before it returns, so a handler can read the dialog's result
    // and the messages on the next line.
    void Ok(QWidget* form) { In<QPushButton>(form, "BitBtn1")->click(); }

    // A recharge of the member from the members window: the paid amount, then (when given)
    // the credited amount typed over the proposal.
    void Recharge(const QString& member, double paid, double credited = -1e9) {
        SelectMember(member);
        OnModal([=, this](QDialog* d) {
            // The form object lives on between openings. Without the reset, an Accepted left by an
            // earlier recharge would be returned even when this one is refused.
            d->setResult(QDialog::Rejected);  // as a modal show starts
            In<QDoubleSpinBox>(d, "CurrencyEdit1")->setValue(paid);
            // Has to follow the paid amount, because setting that one writes a new proposal into
            // this field and would replace the typed value. The mark for "not given" is far below
            // zero since negative amounts such as -50 are real input.
            if (credited > -1e9) In<QDoubleSpinBox>(d, "CurrencyEdit2")->setValue(credited);
            Ok(d);
            return d->result();
        });
        hyglForm->SpeedButton4Click();
    }
    // Everything a recharge or transfer writes, to compare before and after.
    QStringList Snapshot() {
        // Three balances with two decimals, then three row counts. A row added or removed shows in
        // the list; a changed cell in an existing recharge, transfer or bill row does not.
        QStringList s;
        for (const char* m : {"M1", "M2", "D1"})
            s << QString::number(Balance(QString::fromLatin1(m)), 'f', 2);
        for (const char* t : {"会员充值", "会员转帐", "结帐单"})
            s << QString::number(Count(QString::fromUtf8(t)));
        return s;
    }
};

TEST_F(StoredValue, ARechargeAtRatioOneTwoCreditsTheCardAndBooksTheTakings) {
    // Set before the dialog opens, as the dialog shows the ratio in Label10 from the start.
    SetRatio(true, 1.2);
    SelectMember(QStringLiteral("M1"));
    OnModal([&](QDialog* d) {
        d->setResult(QDialog::Rejected);  // as a modal show starts
        EXPECT_EQ(In<QLabel>(d, "Label7")->text(), QStringLiteral("M1"));
        EXPECT_EQ(In<QLabel>(d, "Label9")->text(), QStringLiteral("70.00"));
        EXPECT_EQ(In<QLabel>(d, "Label10")->text(), QStringLiteral("1.2"));
        In<QDoubleSpinBox>(d, "CurrencyEdit1")->setValue(100);
        // The proposal follows the paid amount at once, without a button: 100 * 1.2 = 120.
        EXPECT_DOUBLE_EQ(In<QDoubleSpinBox>(d, "CurrencyEdit2")->value(), 120);
        Ok(d);
        return d->result();
    });
    hyglForm->SpeedButton4Click();

    EXPECT_EQ(LastMessage().text, QStringLiteral("充值成功！当前卡内总金额为：190.00"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
    // The card gains the credited amount and not the paid one: 70 + 120 = 190.
    EXPECT_DOUBLE_EQ(Balance(QStringLiteral("M1")), 190);
    // Joining the columns checks the whole row in one comparison. In SQLite a single NULL makes
    // the joined text NULL, so this also proves that each of these columns is filled.
    EXPECT_EQ(
        Scalar(QStringLiteral("select [会员编号]||'|'||[会员姓名]||'|'||[充值时间]||'|'||"
                              "[本次充值金额]||'|'||[折兑后金额]||'|'||[收款人] from [会员充值]"))
            .toString(),
        QStringLiteral("M1|张三|2024-03-10 10:00:00|100.0|120.0|超级用户"));
    // The stored bills end in 0007 for this day and 0099 for the day before. The number must come
    // from this day's highest, so 0008 is expected and not 0100; with any other number the query
    // finds no row.
    const QString bill = QStringLiteral(
        "select [手牌号]||'|'||[押金]||'|'||[消费金额]||'|'||[优惠金额]||'|'||[实收金额]||'|'||"
        "[签单/抹零]||'|'||[签单人]||'|'||[收款方式]||'|'||[现金]||'|'||[储值卡]||'|'||[代金券]||"
        "'|'||[信用卡]||'|'||[收款日期]||'|'||[收款时间]||'|'||[进店时间]||'|'||[收款人]||'|'||"
        "[结帐状态]||'|'||[信用卡号]||'|'||[会员编号]||'|'||[会员姓名]||'|'||[结帐备注] "
        "from [结帐单] where [帐单号]='ZD202403100008'");
    // The credited 120 is booked as consumption, the 20 above the payment as discount and the 100
    // paid as cash. The stored-value column stays 0, since money comes in here and no card is
    // charged.
    EXPECT_EQ(Scalar(bill).toString(),
              QStringLiteral("*|0.0|120.0|20.0|100.0|0.0|*|现金|100.0|0.0|0.0|0.0|2024-03-10|"
                             "2024-03-10 10:00:00|2024-03-10 10:00:00|超级用户|充值卡充值|*|M1|"
                             "张三|*"));
    // A recharge makes a bill without item lines.
    EXPECT_EQ(Count(QStringLiteral("结帐清单")), 0);
    // The list and the recharge page show it at once; the slip is printed.
    EXPECT_DOUBLE_EQ(zorvmsDMForm->ADODS_hyxx.FieldByName(QStringLiteral("储值卡余额")).AsFloat(),
                     190);
    EXPECT_EQ(zorvmsDMForm->ADOQ_hycz.RecordCount(), 1);
    EXPECT_TRUE(
        testsupport::MatchesGolden(hyczreportForm->Rendered(), QStringLiteral("hyczreport")));

    // The next recharge takes the next number of the day.
    Recharge(QStringLiteral("M1"), 10);
    EXPECT_EQ(Count(QStringLiteral("结帐单"), QStringLiteral("[帐单号]='ZD202403100009'")), 1);
}

TEST_F(StoredValue, CreditedAmountsAreWholeCents) {
    const struct {
        bool ratioOn;
        double ratio, paid, typed;  // typed over the proposal unless -1e9
        double credited, discount;
    } cases[] = {
        {true, 1.2, 33.33, -1e9, 40.00, 6.67},
        {false, 1.2, 80, -1e9, 80, 0},
        {false, 1, 80, 150, 150, 70},
        {false, 1, -50, -1e9, -50, 0},
    };
    // The expected balance runs on through the cases, since they share one database: 70, 110, 190,
    // 340, 290. Changing one case shifts the expectation of those after it.
    double balance = 70;
    for (const auto& c : cases) {
        SetRatio(c.ratioOn, c.ratio);
        Recharge(QStringLiteral("M1"), c.paid, c.typed);
        balance += c.credited;
        EXPECT_DOUBLE_EQ(Balance(QStringLiteral("M1")), balance) << c.paid;
        // Scalar yields a single value, so the descending rowid picks the row this case has just
        // added. The same holds for the bill below.
        EXPECT_DOUBLE_EQ(
            Scalar(QStringLiteral("select [折兑后金额] from [会员充值] order by rowid desc"))
                .toDouble(),
            c.credited);
        EXPECT_DOUBLE_EQ(
            Scalar(QStringLiteral("select [优惠金额] from [结帐单] order by rowid desc"))
                .toDouble(),
            c.discount);
    }
}

TEST_F(StoredValue, ARechargeIsRefusedForNoAmountAndForADiscountCard) {
    const QStringList before = Snapshot();
    // Refused inside the dialog, after the confirm button is clicked.
    Recharge(QStringLiteral("M1"), 0);
    EXPECT_EQ(LastMessage().text, QStringLiteral("请输入充值金额！"));
    SelectMember(QStringLiteral("D1"));
    // No handler is queued, because a discount card is turned away before the dialog opens.
    hyglForm->SpeedButton4Click();
    EXPECT_EQ(LastMessage().text, QStringLiteral("非储值卡不能进行充值！"));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(StoredValue, ARechargeAmountWithACommaIsRefusedAndNothingIsWritten) {
    const QStringList before = Snapshot();
    SelectMember(QStringLiteral("M1"));
    OnModal([&](QDialog* d) {
        d->setResult(QDialog::Rejected);
        // Read as 1.5 by some and as 15 by a spin box of Qt's own, which credits 15.00.
        auto* paid = In<QDoubleSpinBox>(d, "CurrencyEdit1");
        // Selecting the old text first makes the typed keys replace it instead of joining it.
        paid->selectAll();
        // Typed as keys because setValue takes a number and could not carry the comma to the
        // field's own reading of its text.
        QTest::keyClicks(paid, QStringLiteral("1,5"));
        Ok(d);
        // The whole list of messages is compared, so a second message, such as one reporting
        // success, would fail the test too.
        EXPECT_EQ(MessageTexts(), QStringList("本次充值金额“1,5”不是有效的数字：只能输入数字和一"
                                              "个小数点，负数在前面加“-”！"));
        return d->result();
    });
    hyglForm->SpeedButton4Click();
    EXPECT_EQ(Snapshot(), before);
}

// The new balance is worked out from the stored 70 and not from the label: 70 + 10 * 1.2 = 82. Had
// the 999.00 been used, the result would be 1011.00.
TEST_F(StoredValue, ARechargeFromTheTillChecksTheRightAndUpdatesTheTillsBalance) {
    SetRatio(true, 1.2);
    QLabel balance(QStringLiteral("999.00"));  // what the till shows; the stored 70 counts
    OnModal([&](QDialog* d) {
        d->setResult(QDialog::Rejected);  // as a modal show starts
        In<QDoubleSpinBox>(d, "CurrencyEdit1")->setValue(10);
        Ok(d);
        return d->result();
    });
    // The number is passed in lower case and still has to find card M1.
    EXPECT_TRUE(OpenRechargeFromCheckout(QStringLiteral("m1"), QStringLiteral("张三"), &balance));
    EXPECT_EQ(hyczForm->RechargeMode, 2);
    EXPECT_EQ(balance.text(), QStringLiteral("82.00"));
    EXPECT_DOUBLE_EQ(Balance(QStringLiteral("M1")), 82);

    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CurrentOperator = QStringLiteral("小王");
    // The new operator has not been given the recharge right. The call returns false before a
    // dialog opens, which is why no handler is queued.
    EXPECT_FALSE(OpenRechargeFromCheckout(QStringLiteral("M1"), QStringLiteral("张三"), &balance));
    EXPECT_EQ(LastMessage().text, QStringLiteral("对不起，您无权进行会员充值操作！"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    EXPECT_DOUBLE_EQ(Balance(QStringLiteral("M1")), 82);
}

TEST_F(StoredValue, AFailedRechargeLeavesEveryBalanceAndRowAsBefore) {
    const QStringList before = Snapshot();
    // A recharge changes three places: the recharge record, the bill and the balance. Each n has
    // to end in an error; a recharge with fewer writes would get through at n = 3 and fail the
    // test.
    for (int n = 1; n <= 3; ++n) {
        SelectMember(QStringLiteral("M1"));
        OnModal([&](QDialog* d) {
            d->setResult(QDialog::Rejected);  // as a modal show starts
            In<QDoubleSpinBox>(d, "CurrencyEdit1")->setValue(50);
            // Armed after the fields are filled and switched off right after the click, so that
            // the count covers the writes of the confirmation and nothing else.
            Db().FailAfterWrites(n);
            Ok(d);
            Db().FailAfterWrites(0);
            EXPECT_NE(d->result(), QDialog::Accepted);
            return d->result();
        });
        hyglForm->SpeedButton4Click();
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error) << n;
        // The snapshot from before the loop is used in each round, so anything a failed round left
        // behind would show here.
        EXPECT_EQ(Snapshot(), before) << n;
    }
}

// Transfers ---------------------------------------------------------------------------------

class Transfer : public StoredValue {
protected:
    // A transfer from M1 with the password, amount and receiver; the confirmation answered
    // when the transfer gets that far.
    void Run(const char* password, double amount, const char* receiver, bool confirm = true,
             bool asks = true) {
        SelectMember(QStringLiteral("M1"));
        // An answer is queued just for runs that reach the confirmation; the earlier refusals ask
        // nothing and would not use it up.
        if (asks) confirm ? AnswerOk() : AnswerCancel();
        OnModal([=, this](QDialog* d) {
            d->setResult(QDialog::Rejected);  // as a modal show starts
            // This ties Run to a balance of 70: a second Run in the same test works just as long
            // as the one before it moved no money.
            EXPECT_EQ(In<QLabel>(d, "Label8")->text(), QStringLiteral("70"));
            In<QLineEdit>(d, "Edit1")->setText(QString::fromUtf8(password));
            In<QDoubleSpinBox>(d, "CurrencyEdit1")->setValue(amount);
            In<QLineEdit>(d, "Edit2")->setText(QString::fromUtf8(receiver));
            Ok(d);
            return d->result();
        });
        hyglForm->SpeedButton5Click();
    }
};

TEST_F(Transfer, TheWholeBalanceMovesAsTwoRows) {
    // The amount equals the balance, the highest that is allowed. The receiver is typed with
    // blanks and in lower case, yet the rows below must hold M2 as it is stored.
    Run("123", 70, " m2 ");
    EXPECT_EQ(LastMessage().text, QStringLiteral("会员转帐成功！"));
    EXPECT_DOUBLE_EQ(Balance(QStringLiteral("M1")), 0);
    EXPECT_DOUBLE_EQ(Balance(QStringLiteral("M2")), 90);
    EXPECT_EQ(Column(zorvmsDMForm->ADOQ_hyzz, QStringLiteral("转帐类型")),
              QStringList({"转出", "转入"}));
    // One line per row, joined by a semicolon. The sender's amount is negative and the receiver's
    // positive, so the two rows of a transfer add up to zero.
    EXPECT_EQ(
        Scalar(QStringLiteral("select group_concat([会员编号]||'|'||[会员姓名]||'|'||[转帐金额]||"
                              "'|'||[转帐时间]||'|'||[经手人], ';') from [会员转帐]"))
            .toString(),
        QStringLiteral("M1|张三|-70.0|2024-03-10 10:00:00|超级用户;"
                       "M2|李四|70.0|2024-03-10 10:00:00|超级用户"));
    // The sending card's password field keeps nothing.
    EXPECT_TRUE(In<QLineEdit>(hyzzForm, "Edit1")->text().isEmpty());
}

// The first six cases stop before the question: wrong password, zero, negative, one cent above the
// balance, a blank receiver, and the sender's own number in another spelling. A discount card as
// receiver is refused after the OK, and for the unknown X9 the question stays the last message.
TEST_F(Transfer, EachRefusalWritesNothing) {
    const struct {
        const char* password;
        double amount;
        const char* receiver;
        bool asks;            // the confirmation is reached
        bool confirm;         // and answered OK
        const char* message;  // the last message; empty: only the confirmation
    } cases[] = {
        {"12", 10, "M2", false, false, "转帐密码不正确，请重新输入！"},
        {"123", 0, "M2", false, false, "请输入转帐金额！"},
        {"123", -5, "M2", false, false, "请输入转帐金额！"},
        {"123", 70.01, "M2", false, false, "转帐金额不能大于转帐余额！"},
        {"123", 10, "  ", false, false, "请输入接收转帐的编号！"},
        {"123", 10, " m1 ", false, false, "接收转帐的编号不能和转帐编号相同！"},
        {"123", 10, "D1", true, true, "接收编号非储值卡，不能接收转帐！"},
        {"123", 10, "X9", true, true, "确定转帐吗？"},
        {"123", 10, "M2", true, false, "确定转帐吗？"},
    };
    const QStringList before = Snapshot();
    for (const auto& c : cases) {
        Run(c.password, c.amount, c.receiver, c.confirm, c.asks);
        EXPECT_EQ(LastMessage().text, QString::fromUtf8(c.message)) << c.receiver << c.amount;
        EXPECT_EQ(Snapshot(), before) << c.message;
    }
}

TEST_F(Transfer, TheReceiversNameFollowsHisNumber) {
    // The form is filled directly and not shown, as the name lookup needs no modal run.
    hyzzForm->Prepare(QStringLiteral("M1"), 70, {});
    QLineEdit* number = In<QLineEdit>(hyzzForm, "Edit2");
    QLineEdit* name = In<QLineEdit>(hyzzForm, "Edit3");
    number->setText(QStringLiteral(" M2"));
    EXPECT_EQ(name->text(), QStringLiteral("李四"));
    // An unknown number must clear the name; otherwise the previous receiver's name would stand
    // beside a number that is not his.
    number->setText(QStringLiteral("M9"));
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(Transfer, ADiscountCardCannotSend) {
    SelectMember(QStringLiteral("D1"));
    // Refused before the dialog opens, so neither a handler nor an answer is queued.
    hyglForm->SpeedButton5Click();
    EXPECT_EQ(LastMessage().text, QStringLiteral("非储值卡不能进行转帐！"));
}

TEST_F(Transfer, AFailedTransferLeavesBothBalancesAndAllRowsAsBefore) {
    const QStringList before = Snapshot();
    // Four writes are covered: the two balances and the two transfer rows.
    for (int n = 1; n <= 4; ++n) {
        SelectMember(QStringLiteral("M1"));
        // Queued anew in each round, since every attempt gets as far as the confirmation before
        // its writes begin.
        AnswerOk();
        OnModal([&](QDialog* d) {
            d->setResult(QDialog::Rejected);  // as a modal show starts
            In<QLineEdit>(d, "Edit1")->setText(QStringLiteral("123"));
            In<QDoubleSpinBox>(d, "CurrencyEdit1")->setValue(30);
            In<QLineEdit>(d, "Edit2")->setText(QStringLiteral("M2"));
            Db().FailAfterWrites(n);
            Ok(d);
            Db().FailAfterWrites(0);
            return d->result();
        });
        hyglForm->SpeedButton5Click();
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error) << n;
        EXPECT_EQ(Snapshot(), before) << n;
    }
}

// Card password -----------------------------------------------------------------------------

TEST_F(StoredValue, ThePasswordChangeNeedsTheOldPasswordAndStoresTheNewOneHashed) {
    // Puts a plain text into the password column, so the old password must also be accepted
    // against a value that is not a hash.
    Exec(QStringLiteral(
        "update [会员信息] set [密码]='abc' where [会员编号]='M2'"));  // kept from before
    // The cases build on each other and must keep their order: M1 still has 123 after two refusals
    // and then changes to 456, while D1 goes from empty to 1 and back to empty. Blanks around a
    // password are dropped, so " 456 " and "456" count as equal.
    const struct {
        const char* member;
        const char* old;
        const char* fresh;
        const char* confirmation;
        const char* message;
        const char* opensWith;  // the password that opens the card afterwards
    } cases[] = {
        {"M1", "12", "9", "9", "您输入的旧密码不正确，请重新输入！", "123"},
        {"M1", "123", "9", "8", "两次输入的密码不一致，请重新输入！", "123"},
        {"M1", " 123 ", " 456 ", "456", "密码修改成功！", "456"},
        {"M2", "abc", "xyz", "xyz", "密码修改成功！", "xyz"},
        {"D1", "x", "1", "1", "您输入的旧密码不正确，请重新输入！", ""},
        {"D1", "", "1", "1", "密码修改成功！", "1"},
        {"D1", "1", "", "", "密码修改成功！", ""},
    };
    for (const auto& c : cases) {
        const QString member = QString::fromLatin1(c.member);
        SelectMember(member);
        OnModal([&](QDialog* d) {
            d->setResult(QDialog::Rejected);  // as a modal show starts
            EXPECT_EQ(In<QLineEdit>(d, "Edit1")->text(), member);
            In<QLineEdit>(d, "Edit2")->setText(QString::fromUtf8(c.old));
            In<QLineEdit>(d, "Edit3")->setText(QString::fromUtf8(c.fresh));
            In<QLineEdit>(d, "Edit4")->setText(QString::fromUtf8(c.confirmation));
            Ok(d);
            if (d->result() != QDialog::Accepted) d->reject();  // the operator gives up
            return d->result();
        });
        hyglForm->SpeedButton7Click();
        EXPECT_EQ(LastMessage().text, QString::fromUtf8(c.message)) << c.member << c.old;
        const QString stored = Member(member, QStringLiteral("密码")).toString();
        // Tests the first character: an empty opensWith means that the card must end up without a
        // password.
        if (*c.opensWith) {
            EXPECT_TRUE(IsHashed(stored) || stored == QStringLiteral("abc")) << c.member;
            // The hash is checked by opening it with the expected password. For M2 this also shows
            // that the old text is gone, as xyz would not open abc.
            EXPECT_TRUE(VerifyPassword(QString::fromUtf8(c.opensWith), stored)) << c.member;
        } else {
            // Qt treats a null and an empty string as equal here, so either form in the column
            // passes.
            EXPECT_EQ(stored, QString()) << c.member;
        }
        // Checked after refused and successful changes alike: the form outlives the dialog run,
        // and a password left in it would be there at the next opening.
        for (const char* f : {"Edit2", "Edit3", "Edit4"})
            EXPECT_TRUE(In<QLineEdit>(xgmmForm, f)->text().isEmpty());
    }
}

}  // namespace
