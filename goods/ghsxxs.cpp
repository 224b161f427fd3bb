#include "goods/ghsxxs.h"

#include "core/zorvmsDM.h"
#include "goods/ghsxx.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "ui_ghsxxs.h"

TghsxxsForm* ghsxxsForm = nullptr;

TghsxxsForm::TghsxxsForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::TghsxxsForm) {
    ui->setupUi(this);
    catalogue::CatalogueTable table;
    table.table = S("供货商");
    table.fields = {
        {S("单位编号"), S("单位编号"), ui->Edit1, true, true},
        {S("单位名称"), S("单位名称"), ui->Edit2, true},
        {S("联系人"), S("联系人"), ui->Edit3},
        {S("联系电话"), S("联系电话"), ui->Edit4},
        {S("联系地址"), S("联系地址"), ui->Edit5},
        {S("备注"), S("备注信息"), ui->Memo1},
    };
    table.keyTaken = S("重复的单位编号！");
    table.grid = &zorvmsDMForm->ADODS_ghs;
    table.reopen = [] {
        if (ghsxxForm) ghsxxForm->ReopenSuppliers();
    };
    SetCatalogue(std::move(table));
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TghsxxsForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TghsxxsForm::BitBtn2Click);
}

TghsxxsForm::~TghsxxsForm() = default;

void TghsxxsForm::BitBtn1Click() {
    const QString name = ui->Edit2->text().trimmed();
    if (Save() && ghsxxForm) ghsxxForm->ShowDocuments(name);
}

void TghsxxsForm::BitBtn2Click() { reject(); }
