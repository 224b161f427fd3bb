/*
 * Runs the register window over one shared dataset of the data module: Vouchers() returns it, the
 * grid is bound to it, and the change and delete buttons act on its current row. Launch fills the
 * search fields, reopens the dataset and shows the window modally. Issuing and changing are handed
 * to ffdjqForm together with a callback to ReopenVouchers, so the grid is read again after a
 * write. Closing goes through done, which unfilters and closes the dataset.
 */
#include "checkout/djqgl.h"

#include <QTableView>

#include "checkout/ffdjq.h"
#include "core/catalogue.h"
#include "core/login.h"
#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "ui_djqgl.h"

TdjqglForm* djqglForm = nullptr;

namespace {

db::Dataset& Vouchers() { return zorvmsDMForm->ADODS_djq; }

}  // namespace

TdjqglForm::TdjqglForm(QWidget* parent) : QDialog(parent), ui(new Ui::TdjqglForm) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid1, &Vouchers());
    ui::MakeDateField(ui->DateEdit1);
    ui::MakeDateField(ui->DateEdit2);
    ui::MakeTimeField(ui->MaskEdit1);
    ui::MakeTimeField(ui->MaskEdit2);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TdjqglForm::SpeedButton2Click);
    ui::Connect(ui->SpeedButton1, &QPushButton::clicked, this, &TdjqglForm::SpeedButton1Click);
    ui::Connect(ui->SpeedButton2, &QPushButton::clicked, this, &TdjqglForm::SpeedButton2Click);
    ui::Connect(ui->SpeedButton3, &QPushButton::clicked, this, &TdjqglForm::SpeedButton3Click);
    ui::Connect(ui->SpeedButton4, &QPushButton::clicked, this, &TdjqglForm::SpeedButton4Click);
}

TdjqglForm::~TdjqglForm() = default;

void TdjqglForm::Launch() {
    // The fields only prepare a search: the register opens on every voucher.
    ui::ShowWholeDay(ui::Now().date(), ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    ReopenVouchers();
    ui::ShowModal(this);
}

void TdjqglForm::ReopenVouchers() {
    Vouchers().Close();
    Vouchers().Open();
    ui::LayoutGrid(ui->DBGrid1, {100, 100, 160, 100, 200}, {QStringLiteral("编号")},
                   {QStringLiteral("票面金额")});
}

// Accept, reject, Escape and the title bar's close button all end here, so the cleanup needs no
// other hook.
void TdjqglForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TdjqglForm::FormClose() {
    // Launch does not touch the filter, so it must be off by now for the next opening to list
    // every voucher.
    Vouchers().SetFiltered(false);
    Vouchers().Close();
}

void TdjqglForm::SpeedButton1Click() {
    ffdjqForm->PrepareIssue([this] { ReopenVouchers(); });
    ui::ShowModal(ffdjqForm);
}

void TdjqglForm::SpeedButton2Click() {
    // Without a current row PrepareChange would have no record to read its fields from.
    if (!catalogue::HasCurrentRow(Vouchers())) return;
    ffdjqForm->PrepareChange(Vouchers(), [this] { ReopenVouchers(); });
    ui::ShowModal(ffdjqForm);
}

void TdjqglForm::SpeedButton3Click() {
    if (!catalogue::HasCurrentRow(Vouchers())) return;
    if (!ui::Ask(QStringLiteral("确定删除该代金券信息吗？"), ui::kCaptionDelete)) return;
    Vouchers().Delete();
}

void TdjqglForm::SpeedButton4Click() {
    QDateTime from, to;
    if (!ui::ReadTimeWindow(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2, &from, &to))
        return;
    // The filter is off while its text is replaced, so a new search takes the place of the last
    // one instead of narrowing it.
    Vouchers().SetFiltered(false);
    Vouchers().SetFilter(db::FilterWithin(QStringLiteral("发放时间"), from, to));
    Vouchers().SetFiltered(true);
}

void OpenVoucherRegister() {
    if (!CheckOperatorRight(QStringLiteral("代金券管理"))) return;
    djqglForm->Launch();
}
