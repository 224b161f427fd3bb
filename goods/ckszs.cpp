/*
 * Describes the two columns of [仓库信息] to the shared CatalogueDialog, whose Save and modes do the
 * work for the warehouse register.
 */
#include "goods/ckszs.h"

#include "core/zorvmsDM.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "ui_ckszs.h"

TckszsForm* ckszsForm = nullptr;

TckszsForm::TckszsForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::TckszsForm) {
    ui->setupUi(this);
    catalogue::CatalogueTable table;
    table.table = S("仓库信息");
    table.fields = {
        {.column = S("仓库编号"),
         .caption = S("仓库编号"),
         .field = ui->Edit1,
         .required = true,
         .key = true},
        {.column = S("仓库名称"), .caption = S("仓库名称"), .field = ui->Edit2, .required = true},
    };
    table.keyTaken = S("重复的仓库编号！");
    table.grid = &zorvmsDMForm->ADODS_ckxx;
    // The description is moved away here, so it must be complete by now; its field pointers exist
    // only after setupUi.
    SetCatalogue(std::move(table));
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TckszsForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TckszsForm::BitBtn2Click);
}

TckszsForm::~TckszsForm() = default;

void TckszsForm::BitBtn1Click() { Save(); }

void TckszsForm::BitBtn2Click() { reject(); }
