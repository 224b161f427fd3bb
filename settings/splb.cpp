/*
 * Edits a goods category through the shared catalogue dialog. The constructor describes the table:
 * one key field bound to an edit box and one column computed from the radio buttons. The buttons
 * are not among the bound fields, so both Prepare methods set them by hand after the shared start
 * call.
 */
#include "settings/splb.h"

#include "core/zorvmsDM.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_splb.h"

TsplbForm* splbForm = nullptr;

namespace {

const QString kServed = QStringLiteral("需要");
const QString kNotServed = QStringLiteral("不需要");

}  // namespace

TsplbForm::TsplbForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::TsplbForm) {
    ui->setupUi(this);
    catalogue::CatalogueTable table;
    table.table = S("商品类别");
    table.fields = {
        {.column = S("商品类别"),
         .caption = S("商品类别名称"),
         .field = ui->Edit1,
         .required = true,
         .key = true},
    };
    // The lambda reads the button each time it is called, so the value is the choice at that
    // moment, not the one at construction.
    table.computed = {
        {.column = S("是否需要服务生提供服务"),
         .value =
             [this] { return QVariant(ui->RadioButton1->isChecked() ? kServed : kNotServed); }},
    };
    table.grid = &zorvmsDMForm->ADODS_splb;
    SetCatalogue(std::move(table));
    ui::EnterMovesToNextField(this);

    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TsplbForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TsplbForm::BitBtn2Click);
}

TsplbForm::~TsplbForm() = default;

void TsplbForm::PrepareAdd() {
    StartAdd();
    ui->RadioButton2->setChecked(true);
}

void TsplbForm::PrepareModify() {
    db::Dataset& categories = zorvmsDMForm->ADODS_splb;
    StartModify(categories);
    // Any stored text other than "需要" selects the second button.
    const bool served = categories.FieldByName(S("是否需要服务生提供服务")).AsString() == kServed;
    (served ? ui->RadioButton1 : ui->RadioButton2)->setChecked(true);
}

void TsplbForm::BitBtn1Click() { Save(); }

void TsplbForm::BitBtn2Click() { reject(); }
