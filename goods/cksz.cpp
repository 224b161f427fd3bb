/*
 * Lists the warehouse register in a modal dialog and starts adding, renaming and deleting from it.
 * Launch opens the shared dataset ADODS_ckxx, the handlers work on its current row, and done
 * closes it again. Adding and modifying are handed to the single ckszsForm, which gets a callback
 * that reopens this grid.
 */
#include "goods/cksz.h"

#include "core/zorvmsDM.h"
#include "goods/ckszs.h"
#include "goods/reserved.h"
#include "platform/db/dataset.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "ui_cksz.h"

TckszForm* ckszForm = nullptr;

namespace {

db::Dataset& Warehouses() { return zorvmsDMForm->ADODS_ckxx; }

// The current warehouse may change unless it is the main one, from which checkout and the
// points exchange take goods.
bool MayChange(const char* refusal) {
    return MayChangeCurrentRow(Warehouses(), QStringLiteral("仓库编号"),
                               QString::fromUtf8(refusal));
}

}  // namespace

TckszForm::TckszForm(QWidget* parent) : QDialog(parent), ui(new Ui::TckszForm) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid1, &Warehouses());
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TckszForm::BitBtn2Click);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TckszForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TckszForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TckszForm::BitBtn3Click);
    ui::Connect(ui->BitBtn4, &QPushButton::clicked, this, &TckszForm::BitBtn4Click);
}

TckszForm::~TckszForm() = default;

void TckszForm::Launch() {
    ReopenWarehouses();
    ui::ShowModal(this);
}

void TckszForm::ReopenWarehouses() {
    Warehouses().Close();
    Warehouses().Open();
    ui::LayoutGrid(ui->DBGrid1, {75, 100});
}

// Adding and modifying share one ckszsForm, so the callback and the mode are set each time before
// it is shown.
void TckszForm::BitBtn1Click() {
    ckszsForm->SetReopen([this] { ReopenWarehouses(); });
    ckszsForm->StartAdd();
    ui::ShowModal(ckszsForm);
}

// A double-click arrives here too, so the refusal for the main warehouse has to stand in the
// handler and not in the button's state.
void TckszForm::BitBtn2Click() {
    if (!MayChange("主仓库是系统保留名称，不能被修改！")) return;
    ckszsForm->SetReopen([this] { ReopenWarehouses(); });
    ckszsForm->StartModify(Warehouses());
    ui::ShowModal(ckszsForm);
}

void TckszForm::BitBtn3Click() {
    if (!MayChange("主仓库是系统保留名称，不能被删除！")) return;
    // Only the register row goes: stock rows and documents keep the warehouse's name.
    if (ui::Ask(QStringLiteral("删除后将不能恢复，真的要删除？"))) Warehouses().Delete();
}

void TckszForm::BitBtn4Click() { reject(); }

// The close button, Escape and the window's own close all end in done, so the dataset is closed
// whichever way the dialog is left.
void TckszForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TckszForm::FormClose() { Warehouses().Close(); }
