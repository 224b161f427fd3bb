/*
 * Moves an amount from one stored-value card to another once the password, amount and receiver
 * have passed their checks. Prepare has to run first, because it sets the sending card's number,
 * which BitBtn1Click looks up again, and the callback that refreshes the opener. The balance on
 * the form is for the operator to read; the limit is checked against the card row read on
 * confirming.
 */
#include "members/hyzz.h"

#include <cmath>

#include "core/card.h"
#include "core/zorvmsDM.h"
#include "members/storedvalue.h"
#include "platform/db/money.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_hyzz.h"

ThyzzForm* hyzzForm = nullptr;

namespace {

// Whole cents make comparisons exact. 0.29 * 100 is 28.999999999999996 as a double, which llround
// turns into 29 where a cast would give 28.
qint64 Cents(double amount) { return std::llround(money::Round(amount) * 100); }

}  // namespace

ThyzzForm::ThyzzForm(QWidget* parent) : QDialog(parent), ui(new Ui::ThyzzForm) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    ui->CurrencyEdit1->SetName(S("转帐金额"));
    ui::Connect(ui->Edit2, &QLineEdit::textChanged, this, &ThyzzForm::Edit2Change);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &ThyzzForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &ThyzzForm::BitBtn2Click);
}

ThyzzForm::~ThyzzForm() = default;

// Both accept and reject end here, so the password is emptied whichever way the dialog closes.
void ThyzzForm::done(int result) {
    ui->Edit1->clear();
    QDialog::done(result);
}

void ThyzzForm::Prepare(const QString& cardNo, double balance, Refresh refresh) {
    refresh_ = std::move(refresh);
    ui::SetPlainText(ui->Label7, cardNo);
    // Fifteen significant digits keep large balances readable: 1234567.89 stays as it is, where
    // the default six would give 1.23457e+06.
    ui::SetPlainText(ui->Label8, QString::number(money::Round(balance), 'g', 15));
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->CurrencyEdit1->setValue(0);
}

// Runs on every change of the text, so the name is emptied first and a partly typed number does
// not keep showing the previous receiver.
void ThyzzForm::Edit2Change() {
    ui->Edit3->clear();
    const QString number = ui->Edit2->text().trimmed();
    if (number.isEmpty()) return;
    const MemberCard receiver = FindMemberCard(number);
    if (receiver.found) ui->Edit3->setText(receiver.name);
}

void ThyzzForm::BitBtn1Click() {
    // Read afresh, so the password and balance compared below are those stored at confirmation,
    // not those from when the dialog opened.
    const MemberCard sender = FindMemberCard(ui->Label7->text());
    if (!sender.found) return;
    if (!CardPasswordMatches(ui->Edit1->text(), sender.password)) {
        ui->Edit1->clear();
        ui::Refuse(ui->Edit1, S("转帐密码不正确，请重新输入！"));
        return;
    }
    double typedAmount = 0;
    if (!ui::ReadNumber(ui->CurrencyEdit1, &typedAmount)) return;
    const double amount = money::Round(typedAmount);
    if (Cents(amount) <= 0) {
        ui::Refuse(ui->CurrencyEdit1, S("请输入转帐金额！"));
        return;
    }
    // Checked against the stored balance, to the cent.
    if (Cents(amount) > Cents(sender.balance)) {
        ui::Refuse(ui->CurrencyEdit1, S("转帐金额不能大于转帐余额！"));
        return;
    }
    const QString receiverNo = ui->Edit2->text().trimmed();
    if (receiverNo.isEmpty()) {
        ui::Refuse(ui->Edit2, S("请输入接收转帐的编号！"));
        return;
    }
    // The same card however its number is typed: the rows are compared, not the texts.
    const MemberCard typed = FindMemberCard(receiverNo);
    if (typed.found && typed.rowid == sender.rowid) {
        ui::Refuse(ui->Edit2, S("接收转帐的编号不能和转帐编号相同！"));
        return;
    }
    if (!ui::Ask(S("确定转帐吗？"))) return;

    // Looked up again because the question may have stayed open for some time; the kind check and
    // the write use this later row.
    const MemberCard receiver = FindMemberCard(receiverNo);
    if (!receiver.found) return;
    if (receiver.kind != S("储值卡")) {
        ui::Refuse(ui->Edit2, S("接收编号非储值卡，不能接收转帐！"));
        return;
    }

    try {
        zorvmsDMForm->ADOQ_hyzz.Close();
        WriteCardTransfer({sender, receiver, amount, ui::Now()});
    } catch (...) {
        // The opener is told of the failure before the same exception travels on. The callback may
        // be empty, hence the test.
        if (refresh_) refresh_(false);
        throw;
    }
    if (refresh_) refresh_(true);
    ui::Warn(S("会员转帐成功！"));
    accept();
}

void ThyzzForm::BitBtn2Click() { reject(); }
