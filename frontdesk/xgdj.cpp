/*
 * Adds a further deposit to a tag's open row in 顾客开单 and replaces the note there.
 * LaunchRegistrationChange checks the operator's right and the tag, lets Prepare load the form and
 * shows it modally. BitBtn1Click adds the typed amount to the stored deposit and gives the sum to
 * WriteChange. Label1 holds the tag and is the key for both reading and writing, so Prepare must
 * have succeeded before the form is shown.
 */
#include "frontdesk/xgdj.h"

#include <stdexcept>

#include "core/board.h"
#include "core/login.h"
#include "core/tagrow.h"
#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_xgdj.h"

TxgdjForm* xgdjForm = nullptr;

namespace {

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

const QString kNotOccupied = QStringLiteral("不能对处于非占用状态的手牌进行此项操作！");

}  // namespace

TxgdjForm::TxgdjForm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TxgdjForm>()) {
    ui->setupUi(this);
    ui->CurrencyEdit1->SetName(QStringLiteral("已交押金"));
    ui->CurrencyEdit2->SetName(QStringLiteral("续交押金"));
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TxgdjForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TxgdjForm::BitBtn2Click);
}

TxgdjForm::~TxgdjForm() = default;

bool TxgdjForm::Prepare(const QString& tagNo) {
    const std::optional<OpenBill> bill = ReadOpenBill(tagNo);
    // Leaves before any field is set, so a tag without an open row does not disturb the form.
    if (!bill) return false;
    ui::SetPlainText(ui->Label1, tagNo);
    ui->CurrencyEdit1->setValue(bill->deposit);
    ui->CurrencyEdit2->setValue(0);
    ui->Edit1->setText(bill->note);
    ui->CurrencyEdit2->setFocus();
    // With the 0 selected, typing an amount replaces it.
    ui->CurrencyEdit2->selectAll();
    return true;
}

void TxgdjForm::WriteChange(double deposit, const QString& note) {
    db::Transaction t(Db());
    const int written = db::Run(Db(),
                                QStringLiteral("update [顾客开单] set [押金金额]=:yjje,[备注]=:bz "
                                               "where [手牌号]=:sph and [结帐标志]=0"),
                                {{"yjje", deposit}, {"bz", note}, {"sph", ui->Label1->text()}});
    // The bill was settled while the form was open. Throwing keeps BitBtn1Click from reporting
    // success.
    if (written == 0)
        throw std::runtime_error(
            QStringLiteral("此手牌已经没有未结帐单，修改没有保存！").toStdString());
    t.Commit();
}

void TxgdjForm::BitBtn1Click() {
    double further = 0;
    if (!ui::ReadNumber(ui->CurrencyEdit2, &further)) return;
    // The deposit as stored, not as the field shows it to the cent.
    const std::optional<OpenBill> bill = ReadOpenBill(ui->Label1->text());
    // Without an open row the paid part counts as 0, but nothing is stored on that basis:
    // WriteChange finds no row either and throws.
    const double paid = bill ? bill->deposit : 0;
    const double deposit = money::Round(paid + further);
    // The limit is tested on the sum, since two amounts within it can exceed it together. With 100
    // stored and 50 typed, 150 is tested and written.
    if (!ui::CheckBounds(deposit,
                         {QStringLiteral("押金金额"), -ui::kMaxAmount, ui::kMaxAmount, true}))
        return;
    if (!ui::Guard([&] { WriteChange(deposit, ui->Edit1->text().trimmed()); })) return;
    RefreshMainWindow();
    ui::Warn(QStringLiteral("修改信息成功！"));
    accept();
}

void TxgdjForm::BitBtn2Click() { reject(); }

void LaunchRegistrationChange(const QString& tagNo) {
    // The checks and Prepare read the database, so they run under Guard as well as the form
    // itself.
    ui::Guard([&] {
        if (!CheckOperatorRight(QStringLiteral("修改登记"))) return;
        if (tagNo.isEmpty()) {
            ui::Warn(QStringLiteral("请选择手牌后修改登记！"));
            return;
        }
        // An occupied tag without an open row has no check-in to change.
        if (ReadTagRow(tagNo).state != kTagOccupied || !xgdjForm->Prepare(tagNo)) {
            // The state is tested first, so Prepare fills the form only for an occupied tag.
            ui::Warn(kNotOccupied);
            return;
        }
        ui::ShowModal(xgdjForm);
    });
}
