/*
 * Splits one checkout's amount due over four payment parts and settles the bill with them. Prepare
 * takes the figures from the checkout form and resets the entries; each tick box then fills or
 * empties its own part through BoxClick. BitBtn3Click checks the parts, gathers them in a
 * PaymentColumns and passes it with the checkout's SettlementInput to WriteSettlement, then lets
 * the checkout form show the result. Prepare has to run first, as checkout_ is null and due_ is 0
 * until then.
 */
#include "checkout/lhjz.h"

#include "checkout/settle.h"
#include "checkout/syjz.h"
#include "platform/db/money.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_lhjz.h"

TlhjzForm* lhjzForm = nullptr;

TlhjzForm::TlhjzForm(QWidget* parent) : QDialog(parent), ui(new Ui::TlhjzForm) {
    ui->setupUi(this);
    ui->CurrencyEdit1->SetName(QStringLiteral("结算金额"));
    ui->CurrencyEdit2->SetName(QStringLiteral("现金支付金额"));
    ui->CurrencyEdit3->SetName(QStringLiteral("代金券支付金额"));
    ui->CurrencyEdit4->SetName(QStringLiteral("信用卡支付金额"));
    ui->CurrencyEdit5->SetName(QStringLiteral("储值卡支付金额"));
    ui::Connect(ui->CheckBox1, &QCheckBox::toggled, this, &TlhjzForm::CheckBox1Click);
    ui::Connect(ui->CheckBox2, &QCheckBox::toggled, this, &TlhjzForm::CheckBox2Click);
    ui::Connect(ui->CheckBox3, &QCheckBox::toggled, this, &TlhjzForm::CheckBox3Click);
    ui::Connect(ui->CheckBox4, &QCheckBox::toggled, this, &TlhjzForm::CheckBox4Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TlhjzForm::BitBtn3Click);
    ui::Connect(ui->BitBtn4, &QPushButton::clicked, this, &TlhjzForm::BitBtn4Click);
    FormCreate();
}

TlhjzForm::~TlhjzForm() = default;

void TlhjzForm::FormCreate() { SettleMode = 0; }

void TlhjzForm::Prepare(TsyjzForm* checkout) {
    checkout_ = checkout;
    const CheckoutFigures& f = checkout->Figures();
    // Kept in cents so that BitBtn3Click can compare the rounded sum of the parts with it by plain
    // inequality.
    due_ = money::Round(f.net);
    for (QCheckBox* box : {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4})
        box->setChecked(false);
    ui->CheckBox4->setEnabled(f.CardPays());
    // Unticking signals only a box that was ticked, so the parts are emptied here as well,
    // whatever state the boxes were in.
    for (QDoubleSpinBox* amount :
         {ui->CurrencyEdit2, ui->CurrencyEdit3, ui->CurrencyEdit4, ui->CurrencyEdit5}) {
        amount->setValue(0);
        amount->setEnabled(false);
    }
    ui->Edit1->clear();
    ui->Edit1->setEnabled(false);
    ui->Edit2->clear();
    ui->CurrencyEdit1->setValue(due_);
    SettleMode = checkout->SettleMode;
}

double TlhjzForm::Part(const QDoubleSpinBox* amount) const { return money::Round(amount->value()); }

// A ticked box takes what the other parts leave of the amount due; an unticked one pays
// nothing.
void TlhjzForm::BoxClick(QCheckBox* box, QDoubleSpinBox* amount) {
    if (box->isChecked()) {
        // With 300 due and cash lowered to 100, ticking the credit card offers 300 - 100 = 200.
        // The box's own part is left out of the sum, so its old value does not count.
        double others = 0;
        for (const QDoubleSpinBox* other :
             {ui->CurrencyEdit2, ui->CurrencyEdit3, ui->CurrencyEdit4, ui->CurrencyEdit5})
            if (other != amount) others += Part(other);
        amount->setValue(money::Round(due_ - others));
    } else {
        amount->setValue(0);
    }
    amount->setEnabled(box->isChecked());
}

void TlhjzForm::CheckBox1Click() { BoxClick(ui->CheckBox1, ui->CurrencyEdit2); }
void TlhjzForm::CheckBox2Click() { BoxClick(ui->CheckBox2, ui->CurrencyEdit3); }

void TlhjzForm::CheckBox3Click() {
    BoxClick(ui->CheckBox3, ui->CurrencyEdit4);
    ui->Edit1->setEnabled(ui->CheckBox3->isChecked());
    // BitBtn3Click stores whatever Edit1 holds, so a number left behind would go onto a bill
    // without a credit card part.
    if (!ui->CheckBox3->isChecked()) ui->Edit1->clear();
}

void TlhjzForm::CheckBox4Click() { BoxClick(ui->CheckBox4, ui->CurrencyEdit5); }

void TlhjzForm::BitBtn3Click() {
    double typed = 0;
    // The values read are not used; the loop only stops at an entry that ReadNumber rejects,
    // before anything is asked or written.
    for (ui::CurrencyEdit* amount :
         {ui->CurrencyEdit2, ui->CurrencyEdit3, ui->CurrencyEdit4, ui->CurrencyEdit5})
        if (!ui::ReadNumber(amount, &typed)) return;
    if (!ui::Ask(QStringLiteral("确定要结帐吗？"))) return;
    const double cash = Part(ui->CurrencyEdit2), voucher = Part(ui->CurrencyEdit3),
                 card = Part(ui->CurrencyEdit4), stored = Part(ui->CurrencyEdit5);
    // A negative part would pay the guest: a negative stored-value part would even credit
    // the card without a recharge.
    for (QDoubleSpinBox* amount :
         {ui->CurrencyEdit2, ui->CurrencyEdit3, ui->CurrencyEdit4, ui->CurrencyEdit5})
        if (Part(amount) < 0) {
            ui::Refuse(amount, QStringLiteral("支付金额不能为负数！"));
            return;
        }
    if (money::Round(cash + voucher + card + stored) != due_) {
        ui::Warn(QStringLiteral("付款金额不等于结算金额，请重新输入！"));
        return;
    }
    const QString cardNo = ui->Edit1->text().trimmed();
    if (card != 0 && cardNo.isEmpty()) {
        ui::Refuse(ui->Edit1, QStringLiteral("请填写信用卡卡号！"));
        return;
    }
    const SettlementInput in = checkout_->Settlement();
    const CheckoutFigures& f = in.figures;
    const bool byCard = ui->CheckBox4->isChecked();
    // Either answer ends this attempt: after a recharge the operator has to confirm again, and the
    // figures are then fetched anew from the checkout form.
    if (byCard && stored > money::Round(f.balance)) {
        if (ui::Ask(QStringLiteral("储值卡余额不足，不能结帐，要充值吗？")))
            checkout_->OfferRecharge();
        return;
    }

    PaymentColumns pay;
    const std::pair<QCheckBox*, const char*> boxes[] = {{ui->CheckBox1, "现金"},
                                                        {ui->CheckBox2, "代金券"},
                                                        {ui->CheckBox3, "信用卡"},
                                                        {ui->CheckBox4, "储值卡"}};
    int ticked = 0;
    for (const auto& [box, name] : boxes)
        if (box->isChecked()) {
            ++ticked;
            pay.method = QString::fromUtf8(name);
        }
    // One ticked box names the method itself. Several give "联合", and so does none, which passes
    // the sum check when the amount due is 0.
    if (ticked != 1) pay.method = QStringLiteral("联合");
    pay.deposit = f.CardPays() ? 0 : f.deposit;
    // The net amount already has the deposit taken off, so it is added back: 120 in cash with a
    // deposit of 100 gives 220 received. In settle mode 1 the cash column takes the 120 alone.
    pay.received = money::Round(cash + f.deposit);
    pay.cash = SettleMode == 1 ? cash : money::Round(cash + f.deposit);
    pay.storedValue = stored;
    pay.voucher = voucher;
    pay.creditCard = card;
    pay.creditCardNo = cardNo;
    pay.status = BillStateText(BillState::Paid);
    const QString memo = ui->Edit2->text().trimmed();
    pay.memo = memo.isEmpty() ? QStringLiteral("*") : memo;
    pay.debitCard = byCard;
    pay.cardDebit = stored;
    pay.combined = true;

    SettlementInput settled = in;
    settled.settleMode = SettleMode;
    // A throw here leaves the dialog open with its entries, since close does not exist yet and
    // accept is not called.
    const SettlementResult written = WriteSettlement(settled, pay);
    // Settled: the dialog closes even when the screen cannot follow, so that the bill cannot
    // be settled twice.
    struct Close {
        QDialog* d;
        ~Close() { d->accept(); }
    } close{this};
    checkout_->ShowSettlement(settled, written);
}

void TlhjzForm::BitBtn4Click() { reject(); }
