/*
 * Books a payment on a stock document and runs the small dialog that asks for it. Prepare must run
 * before the dialog is shown: it stores the mode and the document number that BitBtn1Click later
 * passes to BookPayment. The outstanding amount is only displayed and does not enter the booking.
 */
#include "goods/yfys.h"

#include "core/zorvmsDM.h"
#include "platform/db/error.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_yfys.h"

TyfysForm* yfysForm = nullptr;

void BookPayment(int mode, const QString& number, double amount) {
    // A dialog that was never prepared still has mode 0 and ends here.
    if (mode != 1 && mode != 2) return;
    // The column comes from this fixed pair, never from outside.
    const QString column = mode == 1 ? QStringLiteral("[已付帐款]") : QStringLiteral("[已收帐款]");
    db::Connection& c = zorvmsDMForm->mainADOC;
    const db::Params params = {{"dh", number}};
    // The read and the update share this transaction, because the new sum is computed here from
    // the stored one.
    db::Transaction tx(c);
    const double stored = db::AsFloat(db::ReadValue(
        c, QStringLiteral("select %1 from [单据汇总] where [单号]=:dh").arg(column), params));
    const int changed =
        db::Run(c, QStringLiteral("update [单据汇总] set %1=:je where [单号]=:dh").arg(column),
                {{"dh", number}, {"je", money::Round(stored + amount)}});
    // Zero means an unknown number, two or more a duplicate one; the throw skips Commit.
    if (changed != 1)
        throw db::Error(QStringLiteral("货单%1不是唯一的一张单据，未记帐。").arg(number));
    tx.Commit();
}

TyfysForm::TyfysForm(QWidget* parent) : QDialog(parent), ui(new Ui::TyfysForm) {
    ui->setupUi(this);
    setFixedSize(size());
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TyfysForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TyfysForm::BitBtn2Click);
}

TyfysForm::~TyfysForm() = default;

void TyfysForm::Prepare(int mode, const QString& number, double outstanding) {
    PaymentMode = mode;
    number_ = number;
    const bool pay = mode == 1;
    setWindowTitle(pay ? QStringLiteral("应付帐款") : QStringLiteral("应收账款"));
    ui->Label2->setText(pay ? QStringLiteral("应付帐款：") : QStringLiteral("应收帐款："));
    ui->Label3->setText(pay ? QStringLiteral("本次付款：") : QStringLiteral("本次收款："));
    ui->CurrencyEdit1->SetName(pay ? QStringLiteral("本次付款") : QStringLiteral("本次收款"));
    ui::SetPlainText(ui->Label4, number);
    ui->Label5->setText(money::Format(outstanding));
    ui->CurrencyEdit1->setValue(0);
}

// An unreadable amount or a throw from BookPayment skips accept(), so the dialog is not closed as
// booked.
void TyfysForm::BitBtn1Click() {
    double amount = 0;
    if (!ui::ReadNumber(ui->CurrencyEdit1, &amount)) return;
    BookPayment(PaymentMode, number_, amount);
    accept();
}

void TyfysForm::BitBtn2Click() { reject(); }
