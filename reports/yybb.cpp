/*
 * Runs the daily and the monthly tab of the business report dialog. Each tab is a QueryGrid that
 * joins a dataset, a grid and the fields of its window; the constructor builds both, and the query
 * and print handlers work through them. The daily query reopens its dataset with a filter for the
 * chosen state, while the monthly query has the per-date totals rebuilt for the window and state.
 * Launch sets the fields, queries both tabs and then shows the dialog; done closes both.
 */
#include "reports/yybb.h"

#include <QRadioButton>

#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/ui/shell.h"
#include "reports/ryybbreport.h"
#include "reports/summaries.h"
#include "reports/yyybbreport.h"
#include "ui_yybb.h"

TyybbForm* yybbForm = nullptr;

namespace {

// Both tabs pass this list to their grid layout, so a column added or renamed here changes for the
// daily and the monthly grid alike.
const std::vector<QString> kAmounts = {QStringLiteral("消费金额"), QStringLiteral("优惠金额"),
                                       QStringLiteral("实收金额"), QStringLiteral("签单/抹零"),
                                       QStringLiteral("现金"),     QStringLiteral("储值卡"),
                                       QStringLiteral("代金券"),   QStringLiteral("信用卡")};

// The state of the first of the three state buttons checked; empty ("全部帐单") for none.
QString ChosenState(QRadioButton* settled, QRadioButton* onAccount, QRadioButton* free) {
    if (settled->isChecked()) return QStringLiteral("已结帐");
    if (onAccount->isChecked()) return QStringLiteral("挂帐");
    if (free->isChecked()) return QStringLiteral("免费");
    return {};
}

}  // namespace

TyybbForm::TyybbForm(QWidget* parent) : QDialog(parent), ui(new Ui::TyybbForm) {
    ui->setupUi(this);
    TzorvmsDMForm* dm = zorvmsDMForm;
    daily_ = std::make_unique<query::QueryGrid>(
        dm->ADOQ_ryybb, ui->DBGrid1,
        query::GridLayout{
            {100, 80, 120, 70, 70, 70, 70, 80, 70, 70, 70, 70, 80, 120}, {}, kAmounts},
        query::WindowFields{ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2});
    // The null time fields leave this tab with two dates only, which suits totals kept per date.
    monthly_ = std::make_unique<query::QueryGrid>(
        dm->ADODS_yyybb, ui->DBGrid2,
        query::GridLayout{{80, 78, 78, 78, 78, 78, 78, 78, 78}, {}, kAmounts},
        query::WindowFields{ui->DateEdit3, nullptr, ui->DateEdit4, nullptr});

    const std::pair<QAbstractButton*, void (TyybbForm::*)()> buttons[] = {
        {ui->SpeedButton1, &TyybbForm::SpeedButton1Click},
        {ui->SpeedButton2, &TyybbForm::SpeedButton2Click},
        {ui->SpeedButton4, &TyybbForm::SpeedButton4Click},
        {ui->SpeedButton5, &TyybbForm::SpeedButton5Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    for (QAbstractButton* quit : {ui->SpeedButton3, ui->SpeedButton6})
        connect(quit, &QAbstractButton::clicked, this, &QDialog::reject);
}

TyybbForm::~TyybbForm() = default;

void TyybbForm::Launch() {
    daily_->ShowToday();
    monthly_->ShowToday();
    // These two buttons are not passed to ChosenState, so with them checked the state is empty and
    // no bill is left out. They are set before the query calls below, which read them.
    ui->RadioButton1->setChecked(true);
    ui->RadioButton5->setChecked(true);
    SpeedButton1Click();
    SpeedButton4Click();
    ui->PageControl1->setCurrentIndex(0);
    ui::ShowModal(this);
}

void TyybbForm::SpeedButton1Click() {
    const QString state = ChosenState(ui->RadioButton2, ui->RadioButton3, ui->RadioButton4);
    daily_->Query([this](const query::Window& w) { daily_->Reopen(w, "time1", "time2"); },
                  state.isEmpty()
                      ? QStringList()
                      : QStringList{db::FilterEquals(QStringLiteral("结帐状态"), state)});
}

void TyybbForm::SpeedButton2Click() {
    daily_->Print(ryybbreportForm,
                  query::BoundLabels(QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3")));
}

void TyybbForm::SpeedButton4Click() {
    const QString state = ChosenState(ui->RadioButton6, ui->RadioButton7, ui->RadioButton8);
    // The state is captured by reference, so this relies on Query running the function before it
    // returns.
    monthly_->Query([&](const query::Window& w) {
        query::RebuildTables({&monthly_->View()},
                             [&] { RebuildDateTotals(w.from.date(), w.to.date(), state); });
    });
}

void TyybbForm::SpeedButton5Click() {
    monthly_->Print(yyybbreportForm,
                    query::BoundLabels(QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3")));
}

// QDialog sends accept, reject and the close button through done, so both queries are closed
// whichever way the dialog ends.
void TyybbForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TyybbForm::FormClose() {
    daily_->Close();
    monthly_->Close();
}
