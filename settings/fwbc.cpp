#include "settings/fwbc.h"

#include "core/zorvmsDM.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "settings/technicianpage.h"
#include "settings/xtsz.h"
#include "ui_fwbc.h"

TfwbcForm* fwbcForm = nullptr;

TfwbcForm::TfwbcForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::TfwbcForm) {
    ui->setupUi(this);
    using catalogue::Kind;
    catalogue::CatalogueTable table;
    table.table = S("班次");
    table.fields = {
        {S("班次"), S("班次名称"), ui->Edit1, true, true},
        {S("上班时间"), S("上班时间"), ui->MaskEdit1, false, false, 0, Kind::Time},
        {S("下班时间"), S("下班时间"), ui->MaskEdit2, false, false, 0, Kind::Time},
        {S("不自动轮班"), S("不自动轮班"), ui->CheckBox1, false, false, 0, Kind::Flag},
    };
    table.grid = &zorvmsDMForm->ADODS_bc;
    table.reopen = [] {
        if (xtszForm) xtszForm->ReopenShifts();
    };
    SetCatalogue(std::move(table));
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TfwbcForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TfwbcForm::BitBtn2Click);
}

TfwbcForm::~TfwbcForm() = default;

void TfwbcForm::ShowAdd() {
    StartAdd();
    ui->MaskEdit1->setText(kAllDayFrom);
    ui->MaskEdit2->setText(kAllDayTo);
    ui::ShowModal(this);
}

void TfwbcForm::ShowModify() {
    db::Dataset& shifts = zorvmsDMForm->ADODS_bc;
    if (!catalogue::HasCurrentRow(shifts)) return;
    StartModify(shifts);
    ui::ShowModal(this);
}

void TfwbcForm::BitBtn1Click() { Save(); }

void TfwbcForm::BitBtn2Click() { reject(); }
