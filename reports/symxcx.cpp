/*
 * Shows the settled bills of a time window in a grid, narrows them by cashier and way of paying,
 * previews the lines of one bill and prints the list. The object bills_ ties the dataset ADOQ_jzd,
 * the table view and the four date and time fields together, and the button handlers work through
 * it. Launch sets up the choices and runs the first query before the modal window appears; done
 * closes the data on the way out.
 */
#include "reports/symxcx.h"

#include <QTableView>

#include "core/operators.h"
#include "core/zorvmsDM.h"
#include "members/launch.h"
#include "platform/db/filter.h"
#include "platform/ui/grid.h"
#include "platform/ui/shell.h"
#include "reports/skmxreport.h"
#include "ui_symxcx.h"

TsymxcxForm* symxcxForm = nullptr;

namespace {

// Both texts stand at index 0 of their combo boxes, where SpeedButton1Click tests the index and
// not the wording, so they have to stay the first entries.
const QString kAllCashiers = QStringLiteral("所有收银员");
const QString kAllMethods = QStringLiteral("所有方式");

// The grid shows a credit card number with all but its last four characters as "*"; the
// stored value and the printed list keep the number.
class MaskedCardPainter : public ui::GridCellPainter {
public:
    using GridCellPainter::GridCellPainter;
    // A text of 10 characters lets i run from 0 to 5, so six stars and the last four characters
    // are shown. Four characters or fewer, an empty value included, come out unchanged.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        QString text = ui::GridCellPainter::displayText(value, locale);
        for (qsizetype i = 0; i + 4 < text.size(); ++i) text[i] = QLatin1Char('*');
        return text;
    }
};

}  // namespace

TsymxcxForm::TsymxcxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TsymxcxForm) {
    ui->setupUi(this);
    bills_ = std::make_unique<query::QueryGrid>(
        zorvmsDMForm->ADOQ_jzd, ui->DBGrid1,
        query::GridLayout{
            {100, 80, 60, 80,  80,  80, 80, 60,  80, 60, 60,
             60,  60, 80, 120, 120, 80, 80, 100, 80, 80, 150},
            {},
            {QStringLiteral("押金"), QStringLiteral("消费金额"), QStringLiteral("优惠金额"),
             QStringLiteral("实收金额"), QStringLiteral("签单/抹零"), QStringLiteral("现金"),
             QStringLiteral("储值卡"), QStringLiteral("代金券"), QStringLiteral("信用卡")}},
        query::WindowFields{ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2});
    // [信用卡号] is the 19th column of [结帐单], which the grid shows whole.
    ui->DBGrid1->setItemDelegateForColumn(18, new MaskedCardPainter(ui->DBGrid1));

    const std::pair<QAbstractButton*, void (TsymxcxForm::*)()> buttons[] = {
        {ui->SpeedButton1, &TsymxcxForm::SpeedButton1Click},
        {ui->SpeedButton2, &TsymxcxForm::SpeedButton2Click},
        {ui->SpeedButton3, &TsymxcxForm::SpeedButton3Click},
        {ui->SpeedButton4, &TsymxcxForm::SpeedButton4Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    // The ways of paying are fixed and added once here; the cashiers are filled in again at each
    // Launch.
    FormCreate();
}

TsymxcxForm::~TsymxcxForm() = default;

void TsymxcxForm::FormCreate() {
    ui->ComboBox2->addItems({kAllMethods, QStringLiteral("现金"), QStringLiteral("信用卡"),
                             QStringLiteral("储值卡"), QStringLiteral("代金券"),
                             QStringLiteral("联合")});
}

void TsymxcxForm::Launch() {
    query::FillChoices(ui->ComboBox1, kAllCashiers, OperatorNames());
    // Both combo boxes and the window fields must be set before SpeedButton1Click, which builds
    // the first query from them.
    ui->ComboBox2->setCurrentIndex(0);
    bills_->ShowToday();
    SpeedButton1Click();
    ui::ShowModal(this);
}

// An index of 0 or -1 adds no condition; a chosen cashier with every way of paying gives one
// condition, and two choices give two.
void TsymxcxForm::SpeedButton1Click() {
    QStringList conditions;
    if (ui->ComboBox1->currentIndex() > 0)
        conditions << db::FilterEquals(QStringLiteral("收款人"), ui->ComboBox1->currentText());
    if (ui->ComboBox2->currentIndex() > 0)
        conditions << db::FilterEquals(QStringLiteral("收款方式"), ui->ComboBox2->currentText());
    bills_->Query([this](const query::Window& w) { bills_->Reopen(w, "time1", "time2"); },
                  conditions);
}

// The combo boxes keep their choices, which count again at the next query.
void TsymxcxForm::SpeedButton2Click() { bills_->Filter({}); }

void TsymxcxForm::SpeedButton3Click() {
    db::Dataset& bills = bills_->View();
    // Without a current row there is no bill number to preview.
    if (!bills.Active() || bills.IsEmpty()) return;
    PreviewBillLines(bills.FieldByName(QStringLiteral("帐单号")).AsString());
}

void TsymxcxForm::SpeedButton4Click() {
    bills_->Print(
        skmxreportForm,
        query::BoundLabels(QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3"),
                           QStringLiteral("收款起始时间："), QStringLiteral("收款终止时间：")));
}

// Accepting, rejecting and closing the window all pass through done, so the bills are closed
// whichever way the dialog ends.
void TsymxcxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TsymxcxForm::FormClose() { bills_->Close(); }
