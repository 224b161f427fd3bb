/*
 * Runs two independent queries in one dialog, each a QueryGrid with its own dataset, window
 * editors and name field. The summary side rewrites a stored table for its window and then shows
 * it, while the detail side only reopens its query. The item name therefore takes effect before
 * the summing on the first side and as a condition on single lines on the second. Both sides print
 * with the period text from PeriodLabel, and both are closed together when the dialog ends.
 */
#include "reports/spxftj.h"

#include "core/zorvmsDM.h"
#include "platform/ui/shell.h"
#include "reports/spxfhzreport.h"
#include "reports/spxfmxreport.h"
#include "reports/summaries.h"
#include "ui_spxftj.h"

TspxftjForm* spxftjForm = nullptr;

namespace {

// "统计时间：" + the window's start + " 至 " + its end, on the report's QRLabel2.
query::Labels PeriodLabel(const query::Window& w) {
    return {{QStringLiteral("QRLabel2"),
             query::Period(QStringLiteral("统计时间："), w.StartText(), w.EndText())}};
}

}  // namespace

TspxftjForm::TspxftjForm(QWidget* parent) : QDialog(parent), ui(new Ui::TspxftjForm) {
    ui->setupUi(this);
    TzorvmsDMForm* dm = zorvmsDMForm;
    summary_ = std::make_unique<query::QueryGrid>(
        dm->ADODS_spxfhz, ui->DBGrid1,
        query::GridLayout{
            {178, 150, 150, 150}, {}, {QStringLiteral("销售单价"), QStringLiteral("销售金额")}},
        query::WindowFields{ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2});
    lines_ = std::make_unique<query::QueryGrid>(
        dm->ADOQ_spxfmx, ui->DBGrid2,
        query::GridLayout{{120, 75, 75, 75, 80, 120, 80},
                          {},
                          {QStringLiteral("项目单价"), QStringLiteral("应收金额")}},
        query::WindowFields{ui->DateEdit3, ui->MaskEdit3, ui->DateEdit4, ui->MaskEdit4});

    const std::pair<QAbstractButton*, void (TspxftjForm::*)()> buttons[] = {
        {ui->SpeedButton1, &TspxftjForm::SpeedButton1Click},
        {ui->SpeedButton2, &TspxftjForm::SpeedButton2Click},
        {ui->SpeedButton4, &TspxftjForm::SpeedButton4Click},
        {ui->SpeedButton5, &TspxftjForm::SpeedButton5Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    // Both quit buttons go through reject, which ends in done, so the two datasets are closed on
    // this path as well.
    for (QAbstractButton* quit : {ui->SpeedButton3, ui->SpeedButton6})
        connect(quit, &QAbstractButton::clicked, this, &QDialog::reject);
}

TspxftjForm::~TspxftjForm() = default;

// Both windows and both names are reset first because the two click handlers read them. Opening
// the dialog thus already rewrites the summary table, even if only the details are wanted.
void TspxftjForm::Launch() {
    summary_->ShowToday();
    lines_->ShowToday();
    ui->Edit1->clear();
    ui->Edit2->clear();
    SpeedButton1Click();
    SpeedButton4Click();
    ui->PageControl1->setCurrentIndex(0);
    ui::ShowModal(this);
}

// The name is passed into the rebuild because the sums are made there; a newly typed name changes
// nothing until the table is rebuilt. Each run replaces the rows of the one before.
void TspxftjForm::SpeedButton1Click() {
    const QString name = ui->Edit1->text().trimmed();
    summary_->Query([&](const query::Window& w) {
        query::RebuildTables({&summary_->View()}, [&] { RebuildGoodsSummary(w.from, w.to, name); });
    });
}

// PeriodLabel is handed over as a function of the window, so the printed period is built from the
// window that Print supplies.
void TspxftjForm::SpeedButton2Click() { summary_->Print(spxfhzreportForm, PeriodLabel); }

// Nothing is written here. The names begintime and endtime must match the parameters in the
// dataset's own SQL, which differ from the time1 and time2 of the bill query.
void TspxftjForm::SpeedButton4Click() {
    lines_->Query([this](const query::Window& w) { lines_->Reopen(w, "begintime", "endtime"); },
                  query::IfTyped(QStringLiteral("消费项目"), ui->Edit2->text()));
}

void TspxftjForm::SpeedButton5Click() { lines_->Print(spxfmxreportForm, PeriodLabel); }

void TspxftjForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TspxftjForm::FormClose() {
    summary_->Close();
    lines_->Close();
}
