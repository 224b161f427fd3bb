// Tests of the shift handover: the sums since the last handover, the amount checks, the
// re-login that records the handover and changes the operator, the history filter and the
// two printed reports.
#include "core/hbdl.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "core/jbxxhzreport.h"
#include "core/jbxxreport.h"
#include "core/login.h"
#include "core/main.h"
#include "core/relogin.h"
#include "core/schema.h"
#include "core/zorvmsDM.h"
#include "platform/db/value.h"
#include "platform/report/mypreview.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/seed.h"

namespace {

// The tests fill the database through Settle, OpenBill and Handover, show the handover window and
// read back its labels, fields and messages. The latest handover row supplies the start of the
// shift, the outgoing operator and the amount carried over, while the fixture's clock supplies the
// end. Confirming runs from the amount checks through a question to the re-login dialog, and a row
// is written only after a good login. Answers to questions and dialogs must therefore be set up
// before the call that opens them. Cancelling closes the history dataset, which lives in the
// shared data module.
class HandoverTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        CreateForms();
        // The tests need a second operator to hand over to; the expected entry counts of both
        // operator lists include him.
        AddOperator(QStringLiteral("小王"), QStringLiteral("123"));
    }

    // A settled bill (or recharge) paid at the moment with these parts.
    void Settle(const QString& at, double cash, double stored = 0, double voucher = 0,
                double card = 0, double signedOff = 0,
                const QString& state = QStringLiteral("已结帐")) {
        // The placeholders follow the parameter order. Every row gets the number 'ZD', so rows
        // differ only by moment, amounts and state.
        Exec(QStringLiteral("insert into [结帐单] ([帐单号],[收款时间],[现金],[储值卡],[代金券],"
                            "[信用卡],[签单/抹零],[结帐状态]) values('ZD',?1,?2,?3,?4,?5,?6,?7)"),
             {at, cash, stored, voucher, card, signedOff, state});
    }
    // Only the deposit of an unsettled bill counts as money still held; a settled one serves as
    // the counterexample.
    void OpenBill(double deposit, bool settled) {
        seed::Bill("KD").Deposit(deposit).Settled(settled).Insert(Db());
    }
    // Takings, paid-in, handed-down and signed amounts are stored as 0; a test that needs them
    // sets them afterwards.
    void Handover(const QString& at, const QString& from, const QString& to, double left) {
        Exec(QStringLiteral("insert into [交班信息] ([交班时间],[交班员工],[接班员工],[交接金额],"
                            "[本班收款金额],[上交营业款],[下放营业款],[签单金额]) "
                            "values(?1,?2,?3,?4,0,0,0,0)"),
             {at, from, to, left});
    }

    QString Text(const char* label) const {
        return Child<QLabel>(hbdlForm, QString::fromLatin1(label))->text();
    }
    // CurrencyEdit1 holds 上交营业款, the takings paid in, and CurrencyEdit2 holds 下放营业款, the money
    // handed down.
    QDoubleSpinBox* PaidIn() const { return Child<QDoubleSpinBox>(hbdlForm, "CurrencyEdit1"); }
    QDoubleSpinBox* HandedDown() const { return Child<QDoubleSpinBox>(hbdlForm, "CurrencyEdit2"); }
    // The amounts of the current page, in window order: B, X, V, Q, K, S, G, D, shown amount.
    QStringList Amounts() const {
        return {Text("Label4"),  Text("Label6"),  Text("Label8"),  Text("Label10"), Text("Label12"),
                Text("Label14"), Text("Label16"), Text("Label18"), Text("Label22")};
    }
    // The re-login dialog's answer: chooses the operator, types the password, presses "登录".
    void LogInAs(const QString& name, const QString& password) {
        // The name and password are captured by copy because the handler runs when the dialog
        // opens, after this function has returned and its reference arguments may be gone.
        OnModal([=](QDialog* d) {
            Child<QComboBox>(d, "ComboBox1")->setCurrentText(name);
            Child<QLineEdit>(d, "Edit1")->setText(password);
            reloginForm->BitBtn1Click();
            return d->result();
        });
    }
    int HandoverRows() {
        return int(db::AsInteger(Scalar(QStringLiteral("select count(*) from [交班信息]"))));
    }
};

TEST_F(HandoverTest, SumsTheShiftSinceTheLastHandover) {
    // Before any handover the shift runs from 2000-01-01 00:00:00, strictly after it.
    Settle(QStringLiteral("2000-01-01 00:00:00"), 1000);
    Settle(QStringLiteral("2024-03-09 20:00:00"), 10, 20, 30, 40, 5);
    // A recharge counts like a settled bill: cash is 10 + 100 = 110.
    Settle(QStringLiteral("2024-03-10 09:00:00"), 100, 0, 0, 0, 0, QStringLiteral("充值卡充值"));
    OpenBill(50, false);
    OpenBill(70, false);
    // Left out of the deposits, which stay at 50 + 70 = 120.
    OpenBill(999, true);

    // OpenShiftHandover blocks until the dialog ends, so the checks run inside the handler, and
    // its return value closes the window.
    OnModal([&](QDialog* d) {
        EXPECT_EQ(d, hbdlForm);
        EXPECT_EQ(Child<QTabWidget>(d, "PageControl1")->currentIndex(), 0);
        EXPECT_EQ(Text("Label2"), QStringLiteral("2000-01-01 00:00:00 至 2024-03-10 10:00:00"));
        EXPECT_EQ(Text("Label24"), kSuperUser);
        // S = B + X + Q + K leaves the stored-value takings out; the deposits are shown.
        EXPECT_EQ(Amounts(), (QStringList{"0.00", "110.00", "20.00", "30.00", "40.00", "180.00",
                                          "5.00", "120.00", "300.00"}));
        // With nothing paid in or handed down, the shown amount is simply 180 + 120 = 300.
        EXPECT_EQ(PaidIn()->value(), 0);
        auto* cashiers = Child<QComboBox>(d, "ComboBox1");
        EXPECT_EQ(cashiers->currentText(), QStringLiteral("所有收银员"));
        // The entry for all cashiers comes on top of the two operators.
        EXPECT_EQ(cashiers->count(), 3);
        EXPECT_EQ(Child<QDateEdit>(d, "DateEdit1")->date(), now.date());
        return int(QDialog::Rejected);
    });
    OpenShiftHandover();

    // After a handover the shift starts at its moment; a bill paid exactly then is left out.
    Handover(QStringLiteral("2024-03-09 20:00:00"), kSuperUser, QStringLiteral("小王"), 12.5);
    // One second past the start is enough to count. Cash becomes 100 + 7 = 107, and with the 12.50
    // carried over the takings are 119.50; adding the 120 of deposits gives 239.50.
    Settle(QStringLiteral("2024-03-09 20:00:01"), 7);
    // Calling FormShow directly reloads the figures without a modal loop, so no dialog handler is
    // needed.
    hbdlForm->FormShow();
    EXPECT_EQ(Text("Label2"), QStringLiteral("2024-03-09 20:00:00 至 2024-03-10 10:00:00"));
    EXPECT_EQ(Text("Label24"), QStringLiteral("小王"));
    EXPECT_EQ(Amounts(), (QStringList{"12.50", "107.00", "0.00", "0.00", "0.00", "119.50", "0.00",
                                      "120.00", "239.50"}));
    hbdlForm->CancelClick();
    EXPECT_FALSE(zorvmsDMForm->ADODS_jbxx.Active());
    EXPECT_EQ(HandoverRows(), 1);
}

TEST_F(HandoverTest, TheOutgoingOperatorIsShownAsHisNameStands) {
    // An operator's name is the database's text, never markup for the label.
    const QString name = QStringLiteral("<b>小王</b>");
    // The incoming operator of the last handover is the outgoing one of the current shift, so this
    // name ends up in Label24.
    Handover(QStringLiteral("2024-03-09 20:00:00"), kSuperUser, name, 0);
    hbdlForm->FormShow();
    auto* label = Child<QLabel>(hbdlForm, QStringLiteral("Label24"));
    // QLabel's default format detects markup and would show the name in bold. text() returns the
    // same string either way, so this check is the one that notices a changed format.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), name);
    hbdlForm->CancelClick();
}

TEST_F(HandoverTest, ChecksTheAmountsOnLeavingTheFieldsAndAgainOnConfirming) {
    Settle(QStringLiteral("2024-03-10 09:00:00"), 100);
    // The deposit raises the shown amount but not the limit for paying in: 100.01 is refused
    // although 130 is held.
    OpenBill(30, false);
    hbdlForm->FormShow();

    // The shown amount is takings + deposits - paid in + handed down: 100 + 30 - 100 + 0 = 30, and
    // 100 + 30 - 40 + 20.5 = 110.50.
    struct Case {
        double paidIn;
        double handedDown;
        const char* message;  // empty: accepted
        const char* shown;    // the shown handover amount after a good exit
    } cases[] = {
        {-0.01, 0, "上交营业款不能为负数！", nullptr},
        {100.01, 0, "上交营业款不能大于营业款总额！", nullptr},
        {0, -5, "下放营业款不能为负数！", nullptr},
        {100, 0, "", "30.00"},
        {40, 20.5, "", "110.50"},
    };
    for (const Case& c : cases) {
        // A QDoubleSpinBox clamps values to its range, so the negative cases reach the check only
        // while the range admits negative amounts.
        PaidIn()->setValue(c.paidIn);
        HandedDown()->setValue(c.handedDown);
        messages.clear();
        // Both exits run in each case, but only one amount is wrong at a time, hence exactly one
        // message.
        hbdlForm->CurrencyEdit1Exit();
        hbdlForm->CurrencyEdit2Exit();
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.message;
            EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
            // The same check stops "确定交班" before its question.
            messages.clear();
            hbdlForm->ConfirmClick();
            // No answer is set up here; a single message shows that the warning came and the
            // question did not follow.
            ASSERT_EQ(messages.size(), 1u) << c.message;
            EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(messages.empty()) << c.shown;
            EXPECT_EQ(Text("Label22"), QString::fromUtf8(c.shown));
        }
    }
    EXPECT_EQ(HandoverRows(), 0);
}

TEST_F(HandoverTest, ReLoginRecordsTheHandoverAndChangesTheOperator) {
    Settle(QStringLiteral("2024-03-10 09:00:00"), 100, 0, 0, 0, 3);
    OpenBill(30, false);
    hbdlForm->FormShow();
    PaidIn()->setValue(100);  // everything paid in: nothing stays but the deposits

    // A wrong password is refused and can be retried at once; nothing is written until then.
    AnswerOk();
    OnModal([&](QDialog* d) {
        EXPECT_EQ(d, reloginForm);
        auto* who = Child<QComboBox>(d, "ComboBox1");
        EXPECT_EQ(who->currentIndex(), 0);
        // Only the two operators are offered, without the history list's entry for all cashiers.
        EXPECT_EQ(who->count(), 2);
        Child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("12"));
        who->setCurrentText(QStringLiteral("小王"));
        // A refused login returns here with the dialog still open, so the second attempt can
        // follow in the same handler.
        reloginForm->BitBtn1Click();
        EXPECT_EQ(LastMessage().text, QStringLiteral("您输入的密码不对，不能换班登录！"));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
        EXPECT_TRUE(Child<QLineEdit>(d, "Edit1")->text().isEmpty());
        EXPECT_EQ(HandoverRows(), 0);
        Child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("123"));
        reloginForm->BitBtn1Click();
        return d->result();
    });
    // The handler above runs inside this call, once AnswerOk has answered the question.
    hbdlForm->ConfirmClick();
    EXPECT_EQ(messages.front().text, QStringLiteral("确定交班吗？"));

    EXPECT_EQ(CurrentOperator, QStringLiteral("小王"));
    EXPECT_EQ(mainForm->StatusPanelText(1), QStringLiteral(" 操作人员：小王"));
    EXPECT_EQ(hbdlForm->result(), int(QDialog::Accepted));
    EXPECT_FALSE(zorvmsDMForm->ADODS_jbxx.Active());
    ASSERT_EQ(HandoverRows(), 1);
    db::Dataset row(&Db(), QStringLiteral("select * from [交班信息]"));
    row.Open();
    QStringList values;
    for (int i = 0; i < row.FieldCount(); ++i) values << row.Fields(i).AsString();
    // The handover amount is stored as 100 - 100 = 0, without the open deposit of 30. The next
    // shift adds open deposits again from the bills, so storing them here would count them twice.
    EXPECT_EQ(values, (QStringList{"2024-03-10 10:00:00", kSuperUser, "小王", "0", "100", "100",
                                   "0", "3"}));

    // The next shift starts at the handover and names the incoming operator.
    now = now.addSecs(3600);
    hbdlForm->FormShow();
    EXPECT_EQ(Text("Label24"), QStringLiteral("小王"));
    EXPECT_EQ(Text("Label2"), QStringLiteral("2024-03-10 10:00:00 至 2024-03-10 11:00:00"));
    hbdlForm->CancelClick();
}

TEST_F(HandoverTest, CancelledQuestionOrReLoginWritesNothing) {
    hbdlForm->FormShow();
    AnswerCancel();
    hbdlForm->ConfirmClick();
    // Declining the question must end the attempt before the re-login dialog opens.
    EXPECT_TRUE(shownDialogs.isEmpty());

    AnswerOk();
    OnModal([](QDialog* d) {
        reloginForm->BitBtn2Click();
        return d->result();
    });
    hbdlForm->ConfirmClick();
    EXPECT_EQ(HandoverRows(), 0);
    EXPECT_EQ(CurrentOperator, kSuperUser);
    EXPECT_TRUE(zorvmsDMForm->ADODS_jbxx.Active());  // the handover window stays open

    // The same operator may take over again; the handover is recorded all the same.
    AnswerOk();
    LogInAs(kSuperUser, InitialAdminPassword());
    hbdlForm->ConfirmClick();
    EXPECT_EQ(HandoverRows(), 1);
    EXPECT_EQ(CurrentOperator, kSuperUser);
}

TEST_F(HandoverTest, HistoryShowsTheChosenDayAndCashier) {
    // The rows sit on both sides of each midnight, and each has its own amount, so the amounts
    // alone tell which rows a filter lets through.
    Handover(QStringLiteral("2024-03-08 23:59:59"), kSuperUser, QStringLiteral("小王"), 1);
    Handover(QStringLiteral("2024-03-09 00:00:00"), QStringLiteral("小王"), kSuperUser, 2);
    Handover(QStringLiteral("2024-03-09 12:00:00"), kSuperUser, QStringLiteral("小王"), 3);
    Handover(QStringLiteral("2024-03-09 23:59:59"), QStringLiteral("小王"), kSuperUser, 4);
    Handover(QStringLiteral("2024-03-10 00:00:00"), kSuperUser, QStringLiteral("小王"), 5);
    // The doubled quote is SQL's way of writing one; the stored name O'Neil checks that a quote
    // does not break the filter.
    Exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values('O''Neil','x')"));
    hbdlForm->FormShow();
    // On opening, the history is unfiltered, although the date field already shows today.
    EXPECT_EQ(zorvmsDMForm->ADODS_jbxx.RecordCount(), 5);

    struct Case {
        QDate day;
        QString cashier;
        // The cashier is matched as the one handing over: 小王 gives 4 and 2, while row 3, where he
        // takes over, stays out.
        std::vector<double> amounts;  // 交接金额 of the rows shown, latest first
    } cases[] = {
        {QDate(2024, 3, 9), QStringLiteral("所有收银员"), {4, 3, 2}},
        {QDate(2024, 3, 9), QStringLiteral("小王"), {4, 2}},
        {QDate(2024, 3, 9), QStringLiteral("O'Neil"), {}},
        {QDate(2024, 3, 7), QStringLiteral("所有收银员"), {}},
    };
    for (const Case& c : cases) {
        Child<QDateEdit>(hbdlForm, "DateEdit1")->setDate(c.day);
        Child<QComboBox>(hbdlForm, "ComboBox1")->setCurrentText(c.cashier);
        hbdlForm->BitBtn4Click();
        std::vector<double> shown;
        db::Dataset& list = zorvmsDMForm->ADODS_jbxx;
        for (list.First(); !list.Eof(); list.Next())
            shown.push_back(list.FieldByName(QStringLiteral("交接金额")).AsFloat());
        EXPECT_EQ(shown, c.amounts) << c.cashier.toStdString();
    }
    hbdlForm->CancelClick();
    // The dataset is shared, so a filter left on it would hide rows from its next user.
    EXPECT_FALSE(zorvmsDMForm->ADODS_jbxx.Filtered());
}

TEST_F(HandoverTest, PrintsTheSlipAndTheListOfTheDay) {
    Settle(QStringLiteral("2024-03-10 09:00:00"), 100, 20, 30, 40, 5);
    OpenBill(30, false);
    Handover(QStringLiteral("2024-03-09 08:00:00"), kSuperUser, QStringLiteral("小王"), 10);
    Handover(QStringLiteral("2024-03-09 20:00:00"), QStringLiteral("小王"), kSuperUser, 12.5);
    // Without a where clause this fills both handovers, giving the printed list amounts other than
    // 0.
    Exec(QStringLiteral("update [交班信息] set [本班收款金额]=100,[上交营业款]=90,[签单金额]=1"));
    hbdlForm->FormShow();
    // The takings are 12.5 + 100 + 30 + 40 = 182.5, so paying in 150 stays within the limit.
    PaidIn()->setValue(150);
    HandedDown()->setValue(10);
    // Leaving the field recalculates the shown amount: 182.5 + 30 - 150 + 10 = 72.5.
    hbdlForm->CurrencyEdit1Exit();
    // Opening at 10:00 and printing at 10:05 now differ, so the golden slip fixes which moment is
    // printed.
    now = now.addSecs(300);

    hbdlForm->BitBtn1Click();
    EXPECT_TRUE(
        testsupport::MatchesGolden(jbxxreportForm->Rendered(), QStringLiteral("jbxxreport")));

    Child<QDateEdit>(hbdlForm, "DateEdit1")->setDate(QDate(2024, 3, 9));
    // The day must be filtered before printing, since opening the window leaves the list
    // unfiltered.
    hbdlForm->BitBtn4Click();
    hbdlForm->BitBtn5Click();
    EXPECT_TRUE(
        testsupport::MatchesGolden(jbxxhzreportForm->Rendered(), QStringLiteral("jbxxhzreport")));
    hbdlForm->CancelClick();
}

}  // namespace
