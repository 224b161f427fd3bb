/*
 * Describes the supplier table's columns and their input fields to the CatalogueDialog base, which
 * does the saving. Code and name are required, and the code is the key. The register supplies the
 * callback that runs after a successful save.
 */
#include "goods/ghsxxs.h"

#include "core/zorvmsDM.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "ui_ghsxxs.h"

TghsxxsForm* ghsxxsForm = nullptr;

TghsxxsForm::TghsxxsForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::TghsxxsForm) {
    ui->setupUi(this);
    catalogue::CatalogueTable table;
    table.table = S("供货商");
    table.fields = {
        {.column = S("单位编号"),
         .caption = S("单位编号"),
         .field = ui->Edit1,
         .required = true,
         .key = true},
        {.column = S("单位名称"), .caption = S("单位名称"), .field = ui->Edit2, .required = true},
        {.column = S("联系人"), .caption = S("联系人"), .field = ui->Edit3},
        {.column = S("联系电话"), .caption = S("联系电话"), .field = ui->Edit4},
        {.column = S("联系地址"), .caption = S("联系地址"), .field = ui->Edit5},
        {.column = S("备注"), .caption = S("备注信息"), .field = ui->Memo1},
    };
    table.keyTaken = S("重复的单位编号！");
    table.grid = &zorvmsDMForm->ADODS_ghs;
    SetCatalogue(std::move(table));
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TghsxxsForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TghsxxsForm::BitBtn2Click);
}

TghsxxsForm::~TghsxxsForm() = default;

void TghsxxsForm::BitBtn1Click() {
    // Read before Save, so the callback gets the name as typed whatever saving does to the fields.
    const QString name = ui->Edit2->text().trimmed();
    // A failed save skips the callback, and so does an unset one, since calling an empty
    // std::function would throw.
    if (Save() && saved_) saved_(name);
}

void TghsxxsForm::BitBtn2Click() { reject(); }
