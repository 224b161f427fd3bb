#include "settings/jssz.h"

#include "core/technicianstate.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "settings/pagetools.h"
#include "ui_jssz.h"

TjsszForm* jsszForm = nullptr;

TjsszForm::TjsszForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::TjsszForm) {
    ui->setupUi(this);
    using catalogue::Written;
    const auto fixed = [](const QString& text) { return [text] { return QVariant(text); }; };
    catalogue::CatalogueTable table;
    table.table = S("技师");
    table.fields = {
        {.column = S("编号"),
         .caption = S("技师编号"),
         .field = ui->Edit1,
         .required = true,
         .key = true},
        {.column = S("姓名"), .caption = S("姓名"), .field = ui->Edit2},
        {.column = S("性别"), .caption = S("性别"), .field = ui->ComboBox1},
        {.column = S("技师类型"), .caption = S("技师类型"), .field = ui->ComboBox2},
        {.column = S("联系方式"), .caption = S("联系方式"), .field = ui->Edit3},
        {.column = S("身份证号"), .caption = S("身份证号"), .field = ui->Edit4},
        {.column = S("描述"), .caption = S("描述"), .field = ui->Memo1},
    };
    // A new technician starts idle, without shift, on duty all day, serving nobody.
    table.computed = {
        {.column = S("当前状态"), .value = fixed(kTechnicianIdle), .written = Written::OnAdd},
        {.column = S("服务班次"), .value = fixed(S("")), .written = Written::OnAdd},
        {.column = S("起始时间"), .value = fixed(kAllDayFrom), .written = Written::OnAdd},
        {.column = S("终止时间"), .value = fixed(kAllDayTo), .written = Written::OnAdd},
        {.column = S("当前服务对象"), .value = fixed(S("")), .written = Written::OnAdd},
    };
    table.alsoWrite = [this](db::Connection& c) { WriteScheduleRow(c); };
    table.grid = &zorvmsDMForm->ADODS_js;
    SetCatalogue(std::move(table));
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TjsszForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TjsszForm::BitBtn2Click);
    FormCreate();
}

TjsszForm::~TjsszForm() = default;

void TjsszForm::FormCreate() {
    ui->ComboBox1->addItems({QStringLiteral("男"), QStringLiteral("女")});
}

// Has to run before StartAdd or StartModify: clearing the box afterwards would wipe the type they
// put there.
void TjsszForm::FillTypes() {
    ui->ComboBox2->clear();
    ui->ComboBox2->addItems(
        db::ReadTexts(zorvmsDMForm->mainADOC, QStringLiteral("select [技师类型] from [技师类型]")));
}

void TjsszForm::ShowAdd() {
    FillTypes();
    StartAdd();
    ui::ShowModal(this);
}

void TjsszForm::ShowModify() {
    db::Dataset& technicians = zorvmsDMForm->ADODS_js;
    if (!catalogue::HasCurrentRow(technicians)) return;
    FillTypes();
    StartModify(technicians);
    ui::ShowModal(this);
}

// Only an add (AddMode 1) inserts a row; a second one on modify would duplicate the technician's
// schedule. The number is trimmed, and the empty shift and all-day times repeat the start values
// of the technician row.
void TjsszForm::WriteScheduleRow(db::Connection& c) {
    if (AddMode != 1) return;
    db::Run(c,
            QStringLiteral("insert into [技师排班] ([排班时间],[技师编号],[服务班次],[起始时间],"
                           "[终止时间]) values (:pbsj,:bh,'',:qssj,:zzsj)"),
            {{"pbsj", ui::Now().date()},
             {"bh", ui->Edit1->text().trimmed()},
             {"qssj", kAllDayFrom},
             {"zzsj", kAllDayTo}});
}

void TjsszForm::BitBtn1Click() { Save(); }

void TjsszForm::BitBtn2Click() { reject(); }
