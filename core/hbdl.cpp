#include "core/hbdl.h"

#include <QComboBox>

#include "core/jbxxhzreport.h"
#include "core/jbxxreport.h"
#include "core/operators.h"
#include "core/relogin.h"
#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/ui/grid.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_hbdl.h"

ThbdlForm* hbdlForm = nullptr;

namespace {

const QString kAllCashiers = QStringLiteral("所有收银员");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kSlipTime = QStringLiteral("yy-MM-dd hh:mm");

// A sum read from the database, rounded to cents (none gives 0).
double Amount(const db::Field& f) { return money::Round(f.AsFloat()); }

}  // namespace

ThbdlForm::ThbdlForm(QWidget* parent) : QDialog(parent), ui(new Ui::ThbdlForm) {
    ui->setupUi(this);
    model_.SetDataset(&zorvmsDMForm->ADODS_jbxx);
    for (int column = 3; column <= 7; ++column)
        model_.SetColumnFormat(column, QStringLiteral("0.00"));
    ui->DBGrid1->setModel(&model_);
    ui::UseStandardCellPainting(ui->DBGrid1);
    ui->CurrencyEdit1->SetName(QStringLiteral("上交营业款"));
    ui->CurrencyEdit2->SetName(QStringLiteral("下放营业款"));

    ui::Connect(ui->CurrencyEdit1, &QDoubleSpinBox::editingFinished, this,
                &ThbdlForm::CurrencyEdit1Exit);
    ui::Connect(ui->CurrencyEdit2, &QDoubleSpinBox::editingFinished, this,
                &ThbdlForm::CurrencyEdit2Exit);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &ThbdlForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &ThbdlForm::ConfirmClick);
    ui::Connect(ui->BitBtn6, &QPushButton::clicked, this, &ThbdlForm::ConfirmClick);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &ThbdlForm::CancelClick);
    ui::Connect(ui->BitBtn7, &QPushButton::clicked, this, &ThbdlForm::CancelClick);
    ui::Connect(ui->BitBtn4, &QPushButton::clicked, this, &ThbdlForm::BitBtn4Click);
    ui::Connect(ui->BitBtn5, &QPushButton::clicked, this, &ThbdlForm::BitBtn5Click);
}

ThbdlForm::~ThbdlForm() = default;

void ThbdlForm::FormShow() {
    start_ = QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0));
    outgoing_ = QStringLiteral("超级用户");
    previous_ = 0;

    db::Dataset& history = zorvmsDMForm->ADODS_jbxx;
    history.Close();
    history.SetFiltered(false);
    history.Open();
    ui::SetColumnLayout(ui->DBGrid1, {120, 60, 60, 60, 80, 80, 80, 60});
    if (!history.IsEmpty()) {
        history.First();
        start_ = history.FieldByName(QStringLiteral("交班时间")).AsDateTime();
        outgoing_ = history.FieldByName(QStringLiteral("接班员工")).AsString();
        previous_ = Amount(history.FieldByName(QStringLiteral("交接金额")));
    }

    db::Dataset& sums = db::Reopen(zorvmsDMForm->ADOQ_jzdjexx, {{"sksj", start_}});
    cash_ = Amount(sums.Fields(0));
    stored_ = Amount(sums.Fields(1));
    vouchers_ = Amount(sums.Fields(2));
    card_ = Amount(sums.Fields(3));
    signed_ = Amount(sums.Fields(4));
    sums.Close();
    takings_ = money::Round(previous_ + cash_ + vouchers_ + card_);

    deposits_ = money::Round(db::AsFloat(db::ReadValue(
        zorvmsDMForm->mainADOC,
        QStringLiteral("select sum([押金金额]) from [顾客开单] where [结帐标志]=0"))));

    end_ = ui::Now();
    ui->Label2->setText(start_.toString(kTimeFormat) + QStringLiteral(" 至 ") +
                        end_.toString(kTimeFormat));
    ui->Label4->setText(money::Format(previous_));
    ui->Label6->setText(money::Format(cash_));
    ui->Label8->setText(money::Format(stored_));
    ui->Label10->setText(money::Format(vouchers_));
    ui->Label12->setText(money::Format(card_));
    ui->Label14->setText(money::Format(takings_));
    ui->Label16->setText(money::Format(signed_));
    ui->Label18->setText(money::Format(deposits_));
    ui->Label22->setText(money::Format(takings_ + deposits_));
    ui->Label24->setText(outgoing_);
    ui->CurrencyEdit1->setValue(0);
    ui->CurrencyEdit2->setValue(0);

    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(kAllCashiers);
    ui->ComboBox1->addItems(OperatorNames());
    ui->ComboBox1->setCurrentIndex(0);
    ui->DateEdit1->setDate(ui::Now().date());
    ui->PageControl1->setCurrentIndex(0);
}

double ThbdlForm::PaidIn() const { return money::Round(ui->CurrencyEdit1->value()); }
double ThbdlForm::HandedDown() const { return money::Round(ui->CurrencyEdit2->value()); }
// With takings of 700, deposits of 200, 500 paid in and 100 handed down, this gives 500.
double ThbdlForm::ShownHandoverAmount() const {
    return money::Round(takings_ + deposits_ - PaidIn() + HandedDown());
}
void ThbdlForm::ShowHandoverAmount() { ui->Label22->setText(money::Format(ShownHandoverAmount())); }

bool ThbdlForm::ReadAmount(ui::CurrencyEdit* field, double* value) {
    // The message box takes the focus from the edit; that is no second exit.
    checking_ = true;
    const bool read = ui::ReadNumber(field, value);
    checking_ = false;
    if (!read) FocusAmount(field);
    return read;
}

// The result is false in every case, so a check can show its message and fail in one statement.
bool ThbdlForm::RefuseAmount(ui::CurrencyEdit* field, const QString& text) {
    checking_ = true;
    ui::Warn(text);
    checking_ = false;
    FocusAmount(field);
    return false;
}

void ThbdlForm::FocusAmount(ui::CurrencyEdit* field) {
    // Confirming from the other page can lead here, and a field on a hidden page cannot take the
    // focus, so the page is switched first.
    ui->PageControl1->setCurrentIndex(0);
    field->setFocus();
}

bool ThbdlForm::CheckPaidIn() {
    double paid = 0;
    if (!ReadAmount(ui->CurrencyEdit1, &paid)) return false;
    if (paid < 0) return RefuseAmount(ui->CurrencyEdit1, QStringLiteral("上交营业款不能为负数！"));
    // The limit is the takings without the deposits: with 700 and 200, at most 700 can be paid in.
    if (paid > takings_)
        return RefuseAmount(ui->CurrencyEdit1, QStringLiteral("上交营业款不能大于营业款总额！"));
    return true;
}

bool ThbdlForm::CheckHandedDown() {
    double handedDown = 0;
    if (!ReadAmount(ui->CurrencyEdit2, &handedDown)) return false;
    if (handedDown < 0)
        return RefuseAmount(ui->CurrencyEdit2, QStringLiteral("下放营业款不能为负数！"));
    return true;
}

void ThbdlForm::CurrencyEdit1Exit() {
    // The message box takes the focus from the edit; that is no second exit.
    if (checking_) return;
    if (CheckPaidIn()) ShowHandoverAmount();
}

void ThbdlForm::CurrencyEdit2Exit() {
    if (checking_) return;
    if (CheckHandedDown()) ShowHandoverAmount();
}

void ThbdlForm::BitBtn1Click() {
    TjbxxreportForm& slip = *jbxxreportForm;
    const QString values[] = {
        start_.toString(kSlipTime),
        end_.toString(kSlipTime),
        money::Format(previous_),
        money::Format(cash_),
        money::Format(stored_),
        money::Format(vouchers_),
        money::Format(card_),
        money::Format(takings_),
        money::Format(signed_),
        money::Format(PaidIn()),
        money::Format(HandedDown()),
        money::Format(deposits_),
        money::Format(ShownHandoverAmount()),
        outgoing_,
        ui::Now().toString(kSlipTime),
    };
    // The values fill QRLabel17 to QRLabel31 in array order: the takings, eighth in the list, land
    // in QRLabel24. Inserting or moving an entry shifts the labels after it.
    int label = 17;
    for (const QString& v : values) slip.SetLabel(QStringLiteral("QRLabel%1").arg(label++), v);
    slip.Preview();
}

void ThbdlForm::ConfirmClick() {
    // Checked again because a refused amount can still stand in its field after the exit check and
    // could otherwise be confirmed.
    if (!CheckPaidIn() || !CheckHandedDown()) return;
    ShowHandoverAmount();
    if (!ui::Ask(QStringLiteral("确定交班吗？"))) return;
    // Filled by position, so the order here must follow the members of Handover.
    reloginForm->Handover = {outgoing_, takings_, PaidIn(), HandedDown(), signed_};
    reloginForm->Prepare();
    // A login that is not accepted leaves this window open.
    if (ui::ShowModal(reloginForm) == QDialog::Accepted) accept();
}

void ThbdlForm::CancelClick() { reject(); }

void ThbdlForm::BitBtn4Click() {
    const QString day = ui->DateEdit1->date().toString(QStringLiteral("yyyy-MM-dd"));
    // Both bounds are inclusive and cover the chosen day to its last full second.
    QString filter = QStringLiteral("[交班时间]>=%1 and [交班时间]<=%2")
                         .arg(db::FilterQuote(day + QStringLiteral(" 00:00:00")),
                              db::FilterQuote(day + QStringLiteral(" 23:59:59")));
    const QString cashier = ui->ComboBox1->currentText();
    // The first entry of the list stands for no restriction by operator.
    if (cashier != kAllCashiers)
        filter += QStringLiteral(" and ") + db::FilterEquals(QStringLiteral("交班员工"), cashier);
    db::Dataset& history = zorvmsDMForm->ADODS_jbxx;
    history.SetFilter(filter);
    history.SetFiltered(true);
}

void ThbdlForm::BitBtn5Click() { jbxxhzreportForm->Preview(); }

void ThbdlForm::done(int result) {
    // accept and reject both go through done, so overriding it covers confirming, cancelling and
    // closing from the title bar.
    db::Dataset& history = zorvmsDMForm->ADODS_jbxx;
    history.SetFiltered(false);
    history.Close();
    QDialog::done(result);
}

void OpenShiftHandover() {
    hbdlForm->FormShow();
    ui::ShowModal(hbdlForm);
}
