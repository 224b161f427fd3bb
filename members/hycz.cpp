/*
 * Runs a recharge from dialog to slip. Prepare fills the labels and keeps the opener's callback, a
 * change of the paid amount proposes the credited one, and BitBtn1Click checks both, writes the
 * recharge, updates the checkout label and the opener, and previews the slip. Prepare must run
 * before each showing, because the card number and the ratio live in the labels and are read back
 * from there.
 */
#include "members/hycz.h"

#include <QLabel>

#include "core/card.h"
#include "core/login.h"
#include "core/zorvmsDM.h"
#include "members/hyczreport.h"
#include "members/storedvalue.h"
#include "platform/db/money.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_hycz.h"

ThyczForm* hyczForm = nullptr;

namespace {

// A ratio in its shortest decimal form: "1", "1.2".
QString RatioText(double r) { return QString::number(r, 'g', 15); }

}  // namespace

// Reopens the settings to read them afresh and leaves them closed. An empty table, a switched-off
// ratio or a null one gives 1, so the credited amount proposed equals the paid one.
double RechargeRatio() {
    db::Dataset& hysz = zorvmsDMForm->ADODS_hysz;
    hysz.Close();
    hysz.Open();
    double ratio = 1;
    if (!hysz.IsEmpty() && hysz.FieldByName(S("启用比例")).AsBoolean()) {
        const db::Field f = hysz.FieldByName(S("折对比例"));
        if (!f.IsNull()) ratio = f.AsFloat();
    }
    hysz.Close();
    return ratio;
}

ThyczForm::ThyczForm(QWidget* parent) : QDialog(parent), ui(new Ui::ThyczForm) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    ui->CurrencyEdit1->SetName(S("本次充值金额"));
    ui->CurrencyEdit2->SetName(S("折对现金金额"));
    ui::Connect(ui->CurrencyEdit1, &QDoubleSpinBox::valueChanged, this,
                &ThyczForm::CurrencyEdit1Change);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &ThyczForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &ThyczForm::BitBtn2Click);
    FormCreate();
}

ThyczForm::~ThyczForm() = default;

void ThyczForm::FormCreate() { RechargeMode = 0; }

void ThyczForm::Prepare(const QString& cardNo, const QString& holder, double balance, int mode,
                        Refresh refresh, QLabel* checkoutBalanceLabel) {
    refresh_ = std::move(refresh);
    ui::SetPlainText(ui->Label7, cardNo);
    ui::SetPlainText(ui->Label8, holder);
    ui::SetPlainText(ui->Label9, money::Format(balance));
    ui::SetPlainText(ui->Label10, RatioText(RechargeRatio()));
    ui->CurrencyEdit1->setValue(0);
    // Zeroed separately: if the paid field was already 0, setting it to 0 emits no valueChanged
    // and the old credited amount would stay.
    ui->CurrencyEdit2->setValue(0);
    RechargeMode = mode;
    CheckoutBalanceLabel = checkoutBalanceLabel;
}

void ThyczForm::CurrencyEdit1Change() {
    // Credited amounts are whole cents: 33.33 at 1.2 credits 40.00.
    ui->CurrencyEdit2->setValue(
        money::Round(ui->CurrencyEdit1->value() * ui->Label10->text().toDouble()));
}

void ThyczForm::BitBtn1Click() {
    double typed = 0;
    if (!ui::ReadNumber(ui->CurrencyEdit1, &typed)) return;
    const double paid = money::Round(typed);
    // Tested after rounding, so an amount that rounds to 0.00 is refused as well.
    if (paid == 0) {
        ui::Refuse(ui->CurrencyEdit1, S("请输入充值金额！"));
        return;
    }
    // The credited amount is taken from its field, not worked out again from the ratio.
    if (!ui::ReadNumber(ui->CurrencyEdit2, &typed)) return;
    const double credited = money::Round(typed);
    const MemberCard card = FindMemberCard(ui->Label7->text().trimmed());
    if (!card.found) {
        ui::Warn(S("该会员卡不存在，不能充值！"));
        return;
    }

    const Recharge r{card, paid, credited, ui::Now()};
    double balance = 0;
    try {
        // The recharge records are closed before the write. Both outcomes call refresh_, through
        // which the members window opens them again.
        zorvmsDMForm->ADOQ_hycz.Close();
        balance = WriteRecharge(r);
    } catch (...) {
        if (refresh_) refresh_(false);
        throw;
    }

    if (RechargeMode == 2) {
        // The QPointer is null when no label was passed or the label has since been destroyed.
        if (CheckoutBalanceLabel) ui::SetPlainText(CheckoutBalanceLabel, money::Format(balance));
    }
    if (refresh_) refresh_(true);

    ui::Warn(S("充值成功！当前卡内总金额为：") + money::Format(balance));

    hyczreportForm->SetLabel(QStringLiteral("QRLabel9"), ui->Label7->text());
    hyczreportForm->SetLabel(QStringLiteral("QRLabel10"), ui->Label8->text());
    hyczreportForm->SetLabel(QStringLiteral("QRLabel11"),
                             r.now.toString(QStringLiteral("yy-MM-dd hh:mm")));
    hyczreportForm->SetLabel(QStringLiteral("QRLabel12"), money::Format(paid));
    hyczreportForm->SetLabel(QStringLiteral("QRLabel13"), money::Format(credited));
    hyczreportForm->SetLabel(QStringLiteral("QRLabel14"), money::Format(balance));
    hyczreportForm->SetLabel(QStringLiteral("QRLabel15"), CurrentOperator);
    hyczreportForm->Preview();
    accept();
}

void ThyczForm::BitBtn2Click() { reject(); }
