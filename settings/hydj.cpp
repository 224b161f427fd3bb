/*
 * Adds a member level to [会员等级] or changes one, with the discount ratios and the limit of uses.
 * The constructor gives the base class the fields and one computed column, [限制使用], which Limited
 * derives from the checkbox and the uses field. PrepareAdd or PrepareModify has to run before the
 * dialog is shown, and the caller shows it only if PrepareModify returns true.
 */
#include "settings/hydj.h"

#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "settings/numbers.h"
#include "ui_hydj.h"

ThydjForm* hydjForm = nullptr;

ThydjForm::ThydjForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::ThydjForm) {
    ui->setupUi(this);
    using catalogue::Kind;
    using catalogue::Written;
    catalogue::CatalogueTable table;
    table.table = S("会员等级");
    // Both ratios default to 1, which leaves a price as it is: 100 x 1 stays 100, while a ratio of
    // 0.8 makes it 80.
    table.fields = {
        {.column = S("会员等级"),
         .caption = S("会员等级"),
         .field = ui->Edit1,
         .required = true,
         .key = true},
        {.column = S("初始积分"),
         .caption = S("初始积分"),
         .field = ui->Edit2,
         .kind = Kind::Integer,
         .max = kNineDigits},
        {.column = S("商品打折"),
         .caption = S("商品打折"),
         .field = ui->Edit3,
         .defaultValue = 1,
         .kind = Kind::Decimal},
        {.column = S("房间费打折"),
         .caption = S("房间费打折"),
         .field = ui->Edit4,
         .defaultValue = 1,
         .kind = Kind::Decimal},
        {.column = S("限制次数"),
         .caption = S("限制次数"),
         .field = ui->SpinEdit1,
         .kind = Kind::Integer},
    };
    // A limit without uses is no limit.
    table.computed = {{.column = S("限制使用"), .value = [this] { return QVariant(Limited()); }}};
    table.readNumber = ReadSettingNumber;
    table.grid = &zorvmsDMForm->ADODS_hydj;
    SetCatalogue(std::move(table));
    ui::EnterMovesToNextField(this);

    // Only a press by the operator emits clicked; setChecked in the Prepare methods does not, so
    // it never resets the uses through CheckBox1Click.
    connect(ui->CheckBox1, &QCheckBox::clicked, this,
            [this] { ui::Guard([this] { CheckBox1Click(); }); });
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &ThydjForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &ThydjForm::BitBtn2Click);
}

ThydjForm::~ThydjForm() = default;

// A ticked box with 3 uses gives true; a ticked box with 0 uses, or an unticked box with any
// number, gives false.
bool ThydjForm::Limited() const { return ui->CheckBox1->isChecked() && ui->SpinEdit1->value() > 0; }

void ThydjForm::PrepareAdd() {
    StartAdd();
    ui->Edit3->setText(QStringLiteral("1"));
    ui->Edit4->setText(QStringLiteral("1"));
    ui->CheckBox1->setChecked(false);
    ui->SpinEdit1->setEnabled(true);
}

bool ThydjForm::PrepareModify() {
    // The grid needs a current row here; MemberLevelsPage checks for one before it calls.
    const QString level = zorvmsDMForm->ADODS_hydj.FieldByName(S("会员等级")).AsString();
    // The grid shows only some columns; the dialog takes the level's whole row.
    db::Dataset& row = db::Reopen(zorvmsDMForm->ADOQ_hydjxx, {{"hydj", level}});
    const bool found = !row.IsEmpty();
    if (found) {
        StartModify(row);
        const bool limited = row.FieldByName(S("限制使用")).AsBoolean();
        ui->CheckBox1->setChecked(limited);
        ui->SpinEdit1->setEnabled(limited);
    }
    // The dataset is closed on both paths, and only after the fields are filled; found was taken
    // earlier because the row can no longer be asked.
    row.Close();
    return found;
}

void ThydjForm::CheckBox1Click() {
    const bool on = ui->CheckBox1->isChecked();
    ui->SpinEdit1->setEnabled(on);
    // Unticking also clears the number, so no old limit stays behind in the disabled field.
    if (!on) ui->SpinEdit1->setValue(0);
}

void ThydjForm::BitBtn1Click() { Save(); }

void ThydjForm::BitBtn2Click() { reject(); }
