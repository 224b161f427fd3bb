/*
 * Works out a signed discount on a base amount, entered as a deduction, as a ratio or as the final
 * amount. Prepare sets base_ and the callback, ModeChanged resets the figures when a mode is
 * picked, and Edit3Change recomputes discount_ and amount_ as the operator types. Each
 * recomputation starts from base_, so keystrokes do not add up. BitBtn1Click checks the signer's
 * password and then the entry before it hands the result to the callback.
 */
#include "checkout/jdyh.h"

#include "core/login.h"
#include "core/operators.h"
#include "platform/db/money.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_jdyh.h"

TjdyhForm* jdyhForm = nullptr;

TjdyhForm::TjdyhForm(QWidget* parent) : QDialog(parent), ui(new Ui::TjdyhForm) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->RadioButton1, &QRadioButton::clicked, this, &TjdyhForm::RadioButton1Click);
    ui::Connect(ui->RadioButton2, &QRadioButton::clicked, this, &TjdyhForm::RadioButton2Click);
    ui::Connect(ui->RadioButton3, &QRadioButton::clicked, this, &TjdyhForm::RadioButton3Click);
    ui::Connect(ui->Edit3, &QLineEdit::textChanged, this, &TjdyhForm::Edit3Change);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TjdyhForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TjdyhForm::BitBtn2Click);
    ModeChanged();
}

TjdyhForm::~TjdyhForm() = default;

void TjdyhForm::Prepare(double base, SignedDiscount signedDiscount) {
    signed_ = std::move(signedDiscount);
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(OperatorNames());
    // An operator missing from the list gives -1, which leaves no signer chosen.
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(CurrentOperator));

    ui->Edit1->clear();
    // setChecked raises no clicked signal, so ModeChanged is called by hand below. It must follow
    // the assignment of base_, which it copies into amount_.
    ui->RadioButton1->setChecked(true);
    base_ = money::Round(base);
    ModeChanged();
}

TjdyhForm::Mode TjdyhForm::CurrentMode() const {
    if (ui->RadioButton2->isChecked()) return Mode::ByRatio;
    if (ui->RadioButton3->isChecked()) return Mode::FinalAmount;
    return Mode::ByAmount;
}

void TjdyhForm::RadioButton1Click() { ModeChanged(); }
void TjdyhForm::RadioButton2Click() { ModeChanged(); }
void TjdyhForm::RadioButton3Click() { ModeChanged(); }

void TjdyhForm::ModeChanged() {
    // Indexed by the value of Mode, so the captions must stay in the order of that enumeration.
    static const QString captions[] = {QStringLiteral("签单扣减金额："),
                                       QStringLiteral("签单打折比例："),
                                       QStringLiteral("最终收取金额：")};
    const Mode mode = CurrentMode();
    ui->Label6->setText(captions[int(mode)]);
    // The field is named after its caption in its messages.
    ui::MakeDecimalField(ui->Edit3, captions[int(mode)].chopped(1), ui::kMaxAmount);
    ui->Label11->setVisible(mode == Mode::ByRatio);
    {
        // Clearing the field would otherwise fire textChanged and run Edit3Change on an empty
        // entry. The figures are set directly instead: no discount, the full base to pay.
        const QSignalBlocker quiet(ui->Edit3);
        ui->Edit3->clear();
    }
    amount_ = base_;
    discount_ = 0;
    ShowFigures();
}

void TjdyhForm::Edit3Change() {
    const double p = ui::ShownNumber(ui->Edit3);
    // The two parts always add up to the base: one is rounded, the other is what is left.
    switch (CurrentMode()) {
        // Base 88 with 8 typed: discount 8, amount 80.
        case Mode::ByAmount:
            discount_ = money::Round(p);
            amount_ = money::Round(base_ - discount_);
            break;
        // The ratio is the part still paid: base 88 with 0.8 typed gives discount 17.60 and amount
        // 70.40.
        case Mode::ByRatio:
            discount_ = money::Round(base_ * (1 - p));
            amount_ = money::Round(base_ - discount_);
            break;
        // Base 88 with 80 typed: amount 80, discount 8. An amount above the base makes the
        // discount negative.
        case Mode::FinalAmount:
            amount_ = money::Round(p);
            discount_ = money::Round(base_ - amount_);
            break;
    }
    ShowFigures();
}

void TjdyhForm::ShowFigures() {
    ui->Label8->setText(money::Format(base_));
    ui->Label9->setText(money::Format(amount_));
    ui->Label10->setText(money::Format(discount_));
}

void TjdyhForm::BitBtn1Click() {
    const QString signer = ui->ComboBox1->currentText();
    // No signer chosen (or one deleted since): nothing to confirm.
    const OperatorCheck check = CheckOperatorPassword(signer, ui->Edit1->text());
    if (check == OperatorCheck::NoSuchOperator) return;
    if (check == OperatorCheck::WrongPassword) {
        ui->Edit1->clear();
        ui::Refuse(ui->Edit1, QStringLiteral("签单密码不正确！"));
        return;
    }
    double p = 0;
    // The live figures come from ShownNumber, which refuses nothing here; this is where a bad
    // entry stops the confirmation. The field's own limit is the same in all modes, so the limits
    // of each mode follow below.
    if (!ui::ReadNumber(ui->Edit3, &p)) return;
    const Mode mode = CurrentMode();
    if (mode == Mode::ByAmount && p > base_) {
        ui::Refuse(ui->Edit3, QStringLiteral("签单金额最多不能超过") + money::Format(base_) +
                                  QStringLiteral("！"));
        return;
    }
    if (mode == Mode::ByRatio && p > 1) {
        ui::Refuse(ui->Edit3,
                   QStringLiteral("不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！"));
        return;
    }
    // Charging more than the base is allowed once confirmed: base 88 with 100 typed passes on a
    // discount of -12. The question is asked only in that case, as p > base_ is tested first.
    if (mode == Mode::FinalAmount && p > base_ &&
        !ui::Ask(QStringLiteral("实际优惠金额是负数，确定优惠吗？")))
        return;
    // Passes on the figures Edit3Change last computed, the same ones the labels show. The callback
    // runs while the dialog is still open.
    if (signed_) signed_(signer, discount_, amount_);
    accept();
}

void TjdyhForm::BitBtn2Click() { reject(); }

void TjdyhForm::done(int result) {
    // Clears the signer's password on every close, so it does not linger in the reused dialog.
    ui->Edit1->clear();
    QDialog::done(result);
}
