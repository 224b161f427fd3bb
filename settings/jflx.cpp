#include "settings/jflx.h"

#include <QRegularExpression>

#include "core/hourly.h"
#include "core/zorvmsDM.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_jflx.h"

TjflxForm* jflxForm = nullptr;

namespace {

// This text is both stored in the table and compared on loading, so changing it would make
// existing rows load as the other method.
const QString kSliceRemainder = QStringLiteral("按最小计费单位计费");

// A minutes field never stays empty or zero ("0", "00"): it becomes "1".
void KeepAtLeastOne(QLineEdit* field) {
    // Matches an empty field, blanks, "0" and "00", but not "05" or "10". Setting "1" fires
    // textChanged again; that text no longer matches, so the handler does not loop.
    static const QRegularExpression zero(QStringLiteral("^\\s*0*\\s*$"));
    if (zero.match(field->text()).hasMatch()) field->setText(QStringLiteral("1"));
}

}  // namespace

TjflxForm::TjflxForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::TjflxForm) {
    ui->setupUi(this);
    using catalogue::Kind;
    catalogue::CatalogueTable table;
    table.table = S("钟点计费");
    table.fields = {
        {.column = S("包厢计费类型"),
         .caption = S("计费类型名称"),
         .field = ui->Edit3,
         .required = true,
         .key = true},
        {.column = S("计费单位(分钟)"),
         .caption = S("计费单位"),
         .field = ui->Edit4,
         .defaultValue = 1,
         .kind = Kind::Integer},
        {.column = S("单位价格(元)"),
         .caption = S("单位价格"),
         .field = ui->CurrencyEdit3,
         .kind = Kind::Decimal},
        {.column = S("计费时间片(分钟)"),
         .caption = S("最小计费单位"),
         .field = ui->Edit5,
         .defaultValue = 1,
         .kind = Kind::Integer},
        {.column = S("最高消费"),
         .caption = S("最高消费"),
         .field = ui->CurrencyEdit4,
         .kind = Kind::Decimal},
    };
    table.computed = {
        {.column = S("进店后多久开始计费(分钟)"),
         .value = [this] { return QVariant(fees_.minutes1); }},
        {.column = S("费用1"), .value = [this] { return QVariant(fees_.fee1); }},
        {.column = S("开单时间2"), .value = [this] { return QVariant(fees_.minutes2); }},
        {.column = S("费用2"), .value = [this] { return QVariant(fees_.fee2); }},
        {.column = S("不足计费单位的计费方法"),
         .value =
             [this] {
                 return QVariant(ui->RadioButton1->isChecked() ? kSliceRemainder
                                                               : kWholeUnitRemainder);
             }},
    };
    table.check = [this] { return UnitsAndFees(); };
    table.grid = &zorvmsDMForm->ADODS_zdjf;
    SetCatalogue(std::move(table));
    ui::MakeIntegerField(ui->Edit1, S("开单时间"));
    ui::MakeIntegerField(ui->Edit2, S("开单时间"));
    ui->CurrencyEdit1->SetName(S("费用"));
    ui->CurrencyEdit2->SetName(S("费用"));
    ui::EnterMovesToNextField(this);

    ui::Connect(ui->Edit1, &QLineEdit::textChanged, this, &TjflxForm::Edit1Change);
    ui::Connect(ui->Edit2, &QLineEdit::textChanged, this, &TjflxForm::Edit2Change);
    ui::Connect(ui->Edit4, &QLineEdit::textChanged, this, &TjflxForm::Edit4Change);
    ui::Connect(ui->Edit5, &QLineEdit::textChanged, this, &TjflxForm::Edit5Change);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TjflxForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TjflxForm::BitBtn2Click);
}

TjflxForm::~TjflxForm() = default;

void TjflxForm::PrepareAdd() {
    StartAdd();
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit4, ui->Edit5})
        e->setText(QStringLiteral("1"));
    for (ui::CurrencyEdit* money :
         {ui->CurrencyEdit1, ui->CurrencyEdit2, ui->CurrencyEdit3, ui->CurrencyEdit4})
        money->setValue(0);
    ui->RadioButton2->setChecked(true);
    // textChanged stays silent when a field already held "1", so the title is set here in any
    // case.
    Retitle();
}

void TjflxForm::PrepareModify() {
    db::Dataset& types = zorvmsDMForm->ADODS_zdjf;
    StartModify(types);
    // Any stored text other than kSliceRemainder, an empty one included, selects the whole-unit
    // button.
    const QString remainder = types.FieldByName(S("不足计费单位的计费方法")).AsString();
    (remainder == kSliceRemainder ? ui->RadioButton1 : ui->RadioButton2)->setChecked(true);
    ui->Edit1->setText(
        QString::number(types.FieldByName(S("进店后多久开始计费(分钟)")).AsInteger()));
    // These values are set first so that, when no rule is found, nothing remains from the type
    // edited before.
    ui->Edit2->setText(QStringLiteral("1"));
    ui->CurrencyEdit1->setValue(0);
    ui->CurrencyEdit2->setValue(0);
    // The second step and both fees come from the parsed rule; the first step's minutes come from
    // the grid's row.
    const std::optional<HourlyRule> rule =
        FindHourlyRule(zorvmsDMForm->mainADOC, types.FieldByName(S("包厢计费类型")).AsString());
    if (rule) {
        ui->Edit2->setText(QString::number(rule->openTime2));
        ui->CurrencyEdit1->setValue(rule->fee1);
        ui->CurrencyEdit2->setValue(rule->fee2);
    }
    Retitle();
}

void TjflxForm::Retitle() {
    // The title names the later step: with 10 and 30 minutes in the fields it says 30, whichever
    // field holds it.
    const double later = std::max(ui::ShownNumber(ui->Edit1), ui::ShownNumber(ui->Edit2));
    ui->GroupBox2->setTitle(S("开单点单") + QString::number(qint64(later)) + S("分钟后的计费方式"));
}

void TjflxForm::Edit1Change() {
    KeepAtLeastOne(ui->Edit1);
    Retitle();
}

void TjflxForm::Edit2Change() {
    KeepAtLeastOne(ui->Edit2);
    Retitle();
}

void TjflxForm::Edit4Change() { KeepAtLeastOne(ui->Edit4); }

void TjflxForm::Edit5Change() { KeepAtLeastOne(ui->Edit5); }

bool TjflxForm::UnitsAndFees() {
    // Everything is read into local variables first, so a number that cannot be read ends the
    // check with fees_ unchanged.
    double unit = 0, slice = 0, minutes1 = 0, minutes2 = 0, fee1 = 0, fee2 = 0;
    if (!ui::ReadNumber(ui->Edit4, &unit) || !ui::ReadNumber(ui->Edit5, &slice)) return false;
    // A slice as long as the unit is allowed: 60 and 60 pass, while a slice of 61 with a unit of
    // 60 is refused.
    if (unit < slice) return ui::Refuse(ui->Edit5, S("最小计费单位不能大于基本计费单位！"));
    if (!ui::ReadNumber(ui->Edit1, &minutes1) || !ui::ReadNumber(ui->CurrencyEdit1, &fee1) ||
        !ui::ReadNumber(ui->Edit2, &minutes2) || !ui::ReadNumber(ui->CurrencyEdit2, &fee2))
        return false;
    // The longer time is stored first together with its own fee, so the operator may enter the
    // steps in either order. For example, 10 minutes at 20 and 30 minutes at 50 become {30, 50,
    // 10, 20}. With equal times the second pair of fields goes first.
    if (minutes1 > minutes2)
        fees_ = {qint64(minutes1), fee1, qint64(minutes2), fee2};
    else
        fees_ = {qint64(minutes2), fee2, qint64(minutes1), fee1};
    return true;
}

void TjflxForm::BitBtn1Click() { Save(); }

void TjflxForm::BitBtn2Click() { reject(); }
