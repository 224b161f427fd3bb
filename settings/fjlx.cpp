/*
 * Adds a room type to [房间类型] or changes one, and gives a new type its page on the board. The
 * constructor describes the fields and their rules in a catalogue table, from which the base class
 * works when StartAdd, StartModify and Save are called. PrepareAdd or PrepareModify has to run
 * before the dialog is shown, as they load the billing types and set the checkbox that governs
 * them. AddMode is 1 while adding and decides whether the name and page checks apply.
 */
#include "settings/fjlx.h"

#include <QRegularExpressionValidator>

#include "core/board.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "settings/tags.h"
#include "ui_fjlx.h"

TfjlxForm* fjlxForm = nullptr;

TfjlxForm::TfjlxForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::TfjlxForm) {
    ui->setupUi(this);
    using catalogue::Kind;
    catalogue::CatalogueTable table;
    table.table = S("房间类型");
    // Name and nature form the key together: one name may exist once with "男" and once with "女",
    // and only a repeated pair brings up the keyTaken message.
    table.fields = {
        {.column = S("项目名称"),
         .caption = S("项目类型"),
         .field = ui->Edit1,
         .required = true,
         .key = true},
        {.column = S("项目性质"),
         .caption = S("项目性质"),
         .field = ui->ComboBox1,
         .required = true,
         .key = true},
        {.column = S("计费方式"), .caption = S("计费方式"), .field = ui->ComboBox2},
        {.column = S("容纳人数"),
         .caption = S("容纳人数"),
         .field = ui->Edit2,
         .kind = Kind::Integer},
        {.column = S("初始费用"),
         .caption = S("初始费用"),
         .field = ui->CurrencyEdit1,
         .kind = Kind::Decimal},
        {.column = S("门票价格"),
         .caption = S("门票价格"),
         .field = ui->CurrencyEdit2,
         .kind = Kind::Decimal},
    };
    table.rowIdColumn = S("编号");
    table.keyTaken = S("相同类型和性质的包间项目已存在！");
    table.check = [this] { return NameAndRoomFit(); };
    table.grid = &zorvmsDMForm->ADODS_fjlx;
    SetCatalogue(std::move(table));
    ui::EnterMovesToNextField(this);
    // "(" opens the nature in a page caption; the name never takes it.
    ui->Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^(]*")), ui->Edit1));

    ui::Connect(ui->CheckBox1, &QCheckBox::clicked, this, &TfjlxForm::CheckBox1Click);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TfjlxForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TfjlxForm::BitBtn2Click);
    FormCreate();
}

TfjlxForm::~TfjlxForm() = default;

void TfjlxForm::FormCreate() { ui->ComboBox1->addItems({S("男"), S("女"), S("无")}); }

void TfjlxForm::FillBillingTypes() {
    // Both openers come through here, so without the clearing each opening would list the billing
    // types once more.
    ui->ComboBox2->clear();
    ui->ComboBox2->addItems(
        db::ReadTexts(zorvmsDMForm->mainADOC, S("select [包厢计费类型] from [钟点计费]")));
}

void TfjlxForm::PrepareAdd() {
    FillBillingTypes();
    StartAdd();
    // Index -1 leaves nothing chosen, so the operator has to pick the required nature himself, and
    // no billing type is preset while its checkbox is off.
    ui->ComboBox1->setCurrentIndex(-1);
    ui->ComboBox2->setCurrentIndex(-1);
    ui->CheckBox1->setChecked(false);
    ui->ComboBox2->setEnabled(false);
}

void TfjlxForm::PrepareModify() {
    FillBillingTypes();
    db::Dataset& types = zorvmsDMForm->ADODS_fjlx;
    StartModify(types);
    // The checkbox has no column of its own; its state is derived from the row, an empty [计费方式]
    // meaning that no billing type is set.
    const bool billed = !types.FieldByName(S("计费方式")).AsString().isEmpty();
    ui->CheckBox1->setChecked(billed);
    ui->ComboBox2->setEnabled(billed);
}

// Runs on clicked, which setChecked does not emit, so PrepareModify can tick the box without the
// stored billing type being replaced by the first entry.
void TfjlxForm::CheckBox1Click() {
    const bool on = ui->CheckBox1->isChecked();
    ui->ComboBox2->setEnabled(on);
    ui->ComboBox2->setCurrentIndex(on && ui->ComboBox2->count() > 0 ? 0 : -1);
}

bool TfjlxForm::NameAndRoomFit() {
    // Name and nature are written only when the type is made.
    if (AddMode != 1) return true;
    // The validator restrains typing only; text set by the program does not pass through it, so
    // the name is tested again.
    if (ui->Edit1->text().contains(QLatin1Char('(')))
        return ui::Refuse(ui->Edit1, S("项目类型不能包含字符“(”！"), ui::MsgStyle::Error);
    const int types =
        db::ReadValue(zorvmsDMForm->mainADOC, S("select count(*) from [房间类型]")).toInt();
    // The new type is not yet counted, so kMaxPages - 1 existing types still admit one more.
    if (types >= board::kMaxPages)
        return ui::Refuse(ui->Edit1, S("包间类型已达到%1个，不能再增加！").arg(board::kMaxPages));
    return true;
}

void TfjlxForm::BitBtn1Click() {
    // Mode, name and nature are taken before Save, so the page is made from what the operator
    // entered, whatever Save does to the form.
    const bool adding = AddMode == 1;
    const QString name = ui->Edit1->text().trimmed();
    const QString nature = ui->ComboBox1->currentText().trimmed();
    // A refused save and a modification both end here. After that the warning appears only if the
    // page could not be appended while a main board exists.
    if (!Save() || !adding) return;
    // The new type's page, empty until tags are added to it.
    if (!AppendBoardPage(name, nature) && MainBoard()) WarnBoardFull();
}

void TfjlxForm::BitBtn2Click() { reject(); }
