/*
 * Adds a technician type to [技师类型] or changes one, with the columns, their input fields and the
 * key described once in the constructor for the base class. ShowAdd and ShowModify start the mode
 * before the modal display, and the buttons call Save or reject.
 */
#include "settings/fwsdj.h"

#include "core/zorvmsDM.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "ui_fwsdj.h"

TfwsdjForm* fwsdjForm = nullptr;

TfwsdjForm::TfwsdjForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::TfwsdjForm) {
    ui->setupUi(this);
    catalogue::CatalogueTable table;
    table.table = S("技师类型");
    table.fields = {
        {.column = S("类型编号"),
         .caption = S("类型编号"),
         .field = ui->Edit1,
         .required = true,
         .key = true},
        {.column = S("技师类型"), .caption = S("技师类型"), .field = ui->Edit2, .required = true},
    };
    table.keyTaken = S("重复的类型编号！");
    table.grid = &zorvmsDMForm->ADODS_jslx;
    SetCatalogue(std::move(table));
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TfwsdjForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TfwsdjForm::BitBtn2Click);
}

TfwsdjForm::~TfwsdjForm() = default;

void TfwsdjForm::ShowAdd() {
    StartAdd();
    ui::ShowModal(this);
}

void TfwsdjForm::ShowModify() {
    // This is a reference to the grid's own dataset, not a copy, so StartModify works on the row
    // the grid stands on.
    db::Dataset& types = zorvmsDMForm->ADODS_jslx;
    if (!catalogue::HasCurrentRow(types)) return;
    StartModify(types);
    ui::ShowModal(this);
}

void TfwsdjForm::BitBtn1Click() { Save(); }

void TfwsdjForm::BitBtn2Click() { reject(); }
