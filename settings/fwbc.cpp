/*
 * Adds a shift to [班次] or changes one. The constructor hands the base class a table that ties each
 * column to its input field, and the base class fills and saves the fields from it. ShowAdd and
 * ShowModify first start their mode and then show the dialog modally; the buttons lead to Save or
 * reject.
 */
#include "settings/fwbc.h"

#include "core/zorvmsDM.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "settings/pagetools.h"
#include "ui_fwbc.h"

TfwbcForm* fwbcForm = nullptr;

TfwbcForm::TfwbcForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::TfwbcForm) {
    ui->setupUi(this);
    using catalogue::Kind;
    catalogue::CatalogueTable table;
    table.table = S("班次");
    table.fields = {
        {.column = S("班次"),
         .caption = S("班次名称"),
         .field = ui->Edit1,
         .required = true,
         .key = true},
        {.column = S("上班时间"),
         .caption = S("上班时间"),
         .field = ui->MaskEdit1,
         .kind = Kind::Time},
        {.column = S("下班时间"),
         .caption = S("下班时间"),
         .field = ui->MaskEdit2,
         .kind = Kind::Time},
        {.column = S("不自动轮班"),
         .caption = S("不自动轮班"),
         .field = ui->CheckBox1,
         .kind = Kind::Flag},
    };
    table.grid = &zorvmsDMForm->ADODS_bc;
    SetCatalogue(std::move(table));
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TfwbcForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TfwbcForm::BitBtn2Click);
}

TfwbcForm::~TfwbcForm() = default;

void TfwbcForm::ShowAdd() {
    StartAdd();
    // The hours are set after StartAdd, so the all-day span stands in the fields whatever StartAdd
    // put there.
    ui->MaskEdit1->setText(kAllDayFrom);
    ui->MaskEdit2->setText(kAllDayTo);
    ui::ShowModal(this);
}

void TfwbcForm::ShowModify() {
    db::Dataset& shifts = zorvmsDMForm->ADODS_bc;
    // StartModify takes its values from the current row, so an empty grid has to be turned away
    // first.
    if (!catalogue::HasCurrentRow(shifts)) return;
    StartModify(shifts);
    ui::ShowModal(this);
}

void TfwbcForm::BitBtn1Click() { Save(); }

void TfwbcForm::BitBtn2Click() { reject(); }
