/*
 * Shows commission totals per technician and, below them, the services of one technician, both
 * read from work tables that are rebuilt on demand. QuerySummary rebuilds both tables together and
 * picks the technician for the detail; a click in the summary rebuilds the detail alone. The
 * detail follows the window of the last summary shown, and detailNumber_ and detailName_ record
 * whose rows it holds, for the printed title.
 */
#include "reports/fwstccx.h"

#include <QTableView>

#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/ui/shell.h"
#include "reports/summaries.h"
#include "reports/ygtcmxreport.h"
#include "reports/ygtctjreport.h"
#include "ui_fwstccx.h"

TfwstccxForm* fwstccxForm = nullptr;

TfwstccxForm::TfwstccxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TfwstccxForm) {
    ui->setupUi(this);
    TzorvmsDMForm* dm = zorvmsDMForm;
    const query::WindowFields window{ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2};
    summary_ = std::make_unique<query::QueryGrid>(
        dm->ADODS_ygtchz, ui->DBGrid1,
        query::GridLayout{{210, 210, 210}, {}, {QStringLiteral("提成金额")}}, window);
    // The detail is read for the summary's window; only the summary reads the fields.
    detail_ = std::make_unique<query::QueryGrid>(
        dm->ADODS_ygtcmx, ui->DBGrid2,
        query::GridLayout{{130, 130, 100, 90, 90, 90},
                          {},
                          {QStringLiteral("消费总额"), QStringLiteral("提成金额")}});

    const std::pair<QAbstractButton*, void (TfwstccxForm::*)()> buttons[] = {
        {ui->SpeedButton1, &TfwstccxForm::SpeedButton1Click},
        {ui->SpeedButton2, &TfwstccxForm::SpeedButton2Click},
        {ui->SpeedButton3, &TfwstccxForm::SpeedButton3Click},
        {ui->SpeedButton4, &TfwstccxForm::SpeedButton4Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    // The detail is tied to the click, not to the dataset's current row, so moving through the
    // summary by keyboard does not rebuild it.
    connect(ui->DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& index) { ui::Guard([&] { DBGrid1CellClick(index); }); });
}

TfwstccxForm::~TfwstccxForm() = default;

void TfwstccxForm::Launch() {
    summary_->ShowToday();
    ui->Edit1->clear();
    // The tables are emptied inside Query so that today's window becomes the one Shown() returns,
    // which the detail needs just below.
    summary_->Query([this](const query::Window&) {
        query::RebuildTables({&summary_->View(), &detail_->View()}, ClearCommissionTables);
    });
    detail_->Show(summary_->Shown());
    detailNumber_.clear();
    detailName_.clear();
    ui::ShowModal(this);
}

// Both tables are rebuilt in one callback, and the technician for the detail is picked from the
// totals just computed, before the summary is shown.
void TfwstccxForm::QuerySummary(bool byName) {
    const QStringList conditions =
        byName ? query::IfTyped(QStringLiteral("技师姓名"), ui->Edit1->text()) : QStringList();
    // Stays at kNoRow when no total passes the filter; the detail is then rebuilt for nobody and
    // comes out empty.
    QString number = kNoRow;
    QString technician;
    const bool read = summary_->Query(
        [&](const query::Window& w) {
            query::RebuildTables({&summary_->View(), &detail_->View()}, [&] {
                const std::vector<CommissionTotal> totals = RebuildCommissionSummary(w.from, w.to);
                // The first technician the summary will show, its filter applied.
                const auto filter =
                    conditions.isEmpty() ? nullptr : db::ParseFilter(conditions.first());
                for (const CommissionTotal& t : totals) {
                    // Only the name has a value here; a condition on another column would be
                    // tested against an empty value.
                    const auto field = [&t](const QString& f) {
                        return f == QStringLiteral("技师姓名") ? QVariant(t.name) : QVariant();
                    };
                    // If the first two of five totals fail the filter and the third passes, the
                    // third one's number is taken and the loop ends.
                    if (!filter || filter->Eval(field)) {
                        number = t.number;
                        technician = t.name;
                        break;
                    }
                }
                RebuildCommissionDetail(number, w.from, w.to);
            });
        },
        conditions);
    // Without a completed query the recorded technician stays as it was.
    if (!read) return;
    detail_->Show(summary_->Shown());
    // kNoRow serves the query only; it is turned into an empty number so that it cannot appear in
    // a printed title.
    detailNumber_ = number == kNoRow ? QString() : number;
    detailName_ = technician;
}

void TfwstccxForm::SpeedButton1Click() { QuerySummary(true); }

void TfwstccxForm::SpeedButton2Click() { QuerySummary(false); }

void TfwstccxForm::DBGrid1CellClick(const QModelIndex& index) {
    db::Dataset& summary = summary_->View();
    if (!summary.Active() || !index.isValid()) return;
    // Grid rows count from 0 and records from 1, so a click on the top row selects record 1.
    summary.SetRecNo(index.row() + 1);
    const QString number = summary.FieldByName(QStringLiteral("技师编号")).AsString();
    const QString name = summary.FieldByName(QStringLiteral("技师姓名")).AsString();
    // The window last shown is used, not the fields, so the services cover the same period as the
    // total clicked.
    const query::Window w = summary_->Shown();
    // Only the detail's view is handed over; the summary stays open on the clicked row.
    query::RebuildTables({&detail_->View()},
                         [&] { RebuildCommissionDetail(number, w.from, w.to); });
    detail_->Show(w);
    // Recorded after the rebuild has gone through, so a failure does not put the new name on rows
    // that were not read.
    detailNumber_ = number;
    detailName_ = name;
}

void TfwstccxForm::SpeedButton3Click() {
    db::Dataset& detail = detail_->View();
    if (!detail.Active() || detail.IsEmpty()) return;
    // The title joins name and number, as in 名（12）提成明细表 for number 12, and is set before printing
    // because the report form is shared and keeps its last text.
    ygtcmxreportForm->SetLabel(
        QStringLiteral("QRLabel1"),
        detailName_ + QStringLiteral("（") + detailNumber_ + QStringLiteral("）提成明细表"));
    detail_->Print(ygtcmxreportForm);
}

void TfwstccxForm::SpeedButton4Click() {
    summary_->Print(ygtctjreportForm,
                    query::BoundLabels(QStringLiteral("QRLabel2"), QStringLiteral("QRLabel6")));
}

// The datasets are closed before the base class ends the modal call, whether the dialog is
// accepted or rejected.
void TfwstccxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TfwstccxForm::FormClose() {
    summary_->Close();
    detail_->Close();
}
