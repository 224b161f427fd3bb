/*
 * Edits goods items through the shared catalogue dialog, with columns and widgets tied together in
 * the constructor. Both Prepare methods fill the two lists before the shared start call, so that
 * the entries are there when a row is loaded. A modify reads the item afresh by its code and does
 * not rely on the grid's columns. The points field follows its check box: the Prepare methods set
 * its enabled state, and CheckBox2Click changes it while the dialog is open.
 */
#include "settings/spsz.h"

#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "settings/numbers.h"
#include "ui_spsz.h"

TspszForm* spszForm = nullptr;

const QString kBathFeeCode = QStringLiteral("001");

namespace {

const QString kPresetPrice = QStringLiteral("预设单价");

}  // namespace

TspszForm::TspszForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::TspszForm) {
    ui->setupUi(this);
    using catalogue::Kind;
    using catalogue::Written;
    catalogue::CatalogueTable table;
    table.table = S("商品信息");
    // In the order "确定" checks them: the code, the name, the category.
    table.fields = {
        {.column = S("项目编码"),
         .caption = S("项目编码"),
         .field = ui->Edit1,
         .required = true,
         .key = true},
        {.column = S("项目名称"), .caption = S("项目名称"), .field = ui->Edit2, .required = true},
        {.column = S("项目类别"),
         .caption = S("项目类别"),
         .field = ui->ComboBox1,
         .required = true},
        {.column = S("单位"), .caption = S("单位"), .field = ui->Edit3},
        {.column = S("单位成本"),
         .caption = S("单位成本"),
         .field = ui->CurrencyEdit1,
         .kind = Kind::Decimal},
        {.column = S("计费方式"), .caption = S("计费方式"), .field = ui->ComboBox2},
        {.column = S("预设单价"),
         .caption = S("预设单价"),
         .field = ui->CurrencyEdit2,
         .kind = Kind::Decimal},
        {.column = S("进货标记"),
         .caption = S("允许进货"),
         .field = ui->CheckBox1,
         .kind = Kind::Flag},
        {.column = S("允许兑换"),
         .caption = S("允许兑换"),
         .field = ui->CheckBox2,
         .kind = Kind::Flag},
        {.column = S("兑换积分"),
         .caption = S("兑换积分"),
         .field = ui->Edit5,
         .kind = Kind::Integer,
         .max = kNineDigits},
        {.column = S("报警库存"),
         .caption = S("报警库存"),
         .field = ui->Edit4,
         .kind = Kind::Decimal},
    };
    // Stock and sales are kept by the stock documents and the checkout from then on.
    table.computed = {
        {.column = S("当前库存"), .value = [] { return QVariant(0.0); }, .written = Written::OnAdd},
        {.column = S("销售总数"), .value = [] { return QVariant(0.0); }, .written = Written::OnAdd},
    };
    // Puts the settings' own reader in place, with its rule for fields without a digit and its
    // messages.
    table.readNumber = ReadSettingNumber;
    table.grid = &zorvmsDMForm->ADODS_spxx;
    SetCatalogue(std::move(table));
    ui::EnterMovesToNextField(this);

    // The clicked signal is not sent when code sets the box, so loading a row does not reset its
    // points to 0.
    connect(ui->CheckBox2, &QCheckBox::clicked, this,
            [this] { ui::Guard([this] { CheckBox2Click(); }); });
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TspszForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TspszForm::BitBtn2Click);
}

TspszForm::~TspszForm() = default;

void TspszForm::FillLists() {
    db::Connection& c = zorvmsDMForm->mainADOC;
    ui->ComboBox2->clear();
    // Added by hand ahead of the types read from the table, so it can be chosen even when that
    // table is empty.
    ui->ComboBox2->addItem(kPresetPrice);
    ui->ComboBox2->addItems(db::ReadTexts(c, S("select [包厢计费类型] from [钟点计费]")));
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(db::ReadTexts(c, S("select [商品类别] from [商品类别]")));
}

void TspszForm::PrepareAdd() {
    FillLists();
    StartAdd();
    ui->Edit5->setEnabled(false);
}

bool TspszForm::PrepareModify() {
    db::Dataset& items = zorvmsDMForm->ADODS_spxx;
    const QString code = items.FieldByName(S("项目编码")).AsString();
    // Asked before anything is filled or loaded, so a cancel leaves the dialog as it was.
    if (code == kBathFeeCode && !ui::Ask(S("此项目为系统项目，确定修改吗？"))) return false;
    FillLists();
    // The grid shows only some columns; the dialog takes the item's whole row.
    db::Dataset& row = db::Reopen(zorvmsDMForm->ADOQ_xmbmxx, {{"xmbm", code}});
    // The grid can be out of date: an item deleted meanwhile gives an empty result here, and the
    // caller gets false with the lists filled but no row loaded.
    const bool found = !row.IsEmpty();
    if (found) {
        StartModify(row);
        // Has to follow StartModify, since it reads the flag of the row just loaded.
        ui->Edit5->setEnabled(ui->CheckBox2->isChecked());
    }
    row.Close();
    return found;
}

void TspszForm::CheckBox2Click() {
    const bool on = ui->CheckBox2->isChecked();
    ui->Edit5->setEnabled(on);
    // Clearing the box overwrites the points: 50 becomes 0, and ticking it again does not bring
    // the 50 back.
    if (!on) ui->Edit5->setText(QStringLiteral("0"));
}

void TspszForm::BitBtn1Click() { Save(); }

void TspszForm::BitBtn2Click() { reject(); }
