#include "settings/hydj.h"

#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "settings/numbers.h"
#include "settings/xtsz.h"
#include "ui_hydj.h"

ThydjForm* hydjForm = nullptr;

ThydjForm::ThydjForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::ThydjForm) {
    ui->setupUi(this);
    using catalogue::Kind;
    using catalogue::Written;
    catalogue::CatalogueTable table;
    table.table = S("会员等级");
    table.fields = {
        {S("会员等级"), S("会员等级"), ui->Edit1, true, true},
        {S("初始积分"), S("初始积分"), ui->Edit2, false, false, 0, Kind::Integer, Written::Always,
         kNineDigits},
        {S("商品打折"), S("商品打折"), ui->Edit3, false, false, 1, Kind::Decimal},
        {S("房间费打折"), S("房间费打折"), ui->Edit4, false, false, 1, Kind::Decimal},
        {S("限制次数"), S("限制次数"), ui->SpinEdit1, false, false, 0, Kind::Integer},
    };
    // A limit without uses is no limit.
    table.computed = {{S("限制使用"), [this] { return QVariant(Limited()); }}};
    table.readNumber = ReadSettingNumber;
    table.grid = &zorvmsDMForm->ADODS_hydj;
    table.reopen = [] {
        if (xtszForm) xtszForm->ReopenLevels();
    };
    SetCatalogue(std::move(table));
    ui::EnterMovesToNextField(this);

    connect(ui->CheckBox1, &QCheckBox::clicked, this,
            [this] { ui::Guard([this] { CheckBox1Click(); }); });
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &ThydjForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &ThydjForm::BitBtn2Click);
}

ThydjForm::~ThydjForm() = default;

bool ThydjForm::Limited() const { return ui->CheckBox1->isChecked() && ui->SpinEdit1->value() > 0; }

void ThydjForm::PrepareAdd() {
    StartAdd();
    ui->Edit3->setText(QStringLiteral("1"));
    ui->Edit4->setText(QStringLiteral("1"));
    ui->CheckBox1->setChecked(false);
    ui->SpinEdit1->setEnabled(true);
}

bool ThydjForm::PrepareModify() {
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
    row.Close();
    return found;
}

void ThydjForm::CheckBox1Click() {
    const bool on = ui->CheckBox1->isChecked();
    ui->SpinEdit1->setEnabled(on);
    if (!on) ui->SpinEdit1->setValue(0);
}

void ThydjForm::BitBtn1Click() { Save(); }

void ThydjForm::BitBtn2Click() { reject(); }
