#include "settings/xtsz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <functional>

#include "core/board.h"
#include "core/catalogue.h"
#include "core/main.h"
#include "core/technicianstate.h"
#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "settings/fjlx.h"
#include "settings/fwbc.h"
#include "settings/fwsdj.h"
#include "settings/hydj.h"
#include "settings/jflx.h"
#include "settings/jssz.h"
#include "settings/numbers.h"
#include "settings/plspfj.h"
#include "settings/spfj.h"
#include "settings/splb.h"
#include "settings/spsz.h"
#include "settings/tags.h"
#include "settings/tcsz.h"
#include "settings/yhfa.h"
#include "ui_xtsz.h"

TxtszForm* xtszForm = nullptr;

namespace {

const QString kAllTags = QStringLiteral("所有包间");
const QString kAllItems = QStringLiteral("所有项目");
const QString kAllTechnicians = QStringLiteral("所有技师");

// The number fields of the settings panels: what messages call them, whether they take a
// decimal point, and what a field without any digit stands for.
struct SettingNumber {
    const char* object;
    const char* name;
    bool decimals;
    double empty;
};
const SettingNumber kSettingNumbers[] = {
    {"Edit2", "消费基数", false, 0},     {"Edit3", "折对比例", true, 1},
    {"Edit9", "生日提前天数", false, 0}, {"Edit4", "全场打折比率", true, 1},
    {"Edit5", "消费打折金额", true, 0},  {"Edit6", "消费打折比率", true, 1},
    {"Edit7", "消费优惠金额", true, 0},  {"Edit8", "优惠金额", true, 0},
};

const SettingNumber& SettingOf(const QLineEdit* field) {
    for (const SettingNumber& n : kSettingNumbers)
        if (field->objectName() == QLatin1String(n.object)) return n;
    throw std::logic_error("not a settings number field");
}

void MakeSettingNumber(QLineEdit* field) {
    const SettingNumber& n = SettingOf(field);
    if (n.decimals)
        ui::MakeDecimalField(field, S(n.name), ui::kMaxAmount);
    else
        ui::MakeIntegerField(field, S(n.name), kNineDigits);
}

// Reads a number field of a settings panel by the settings rule, with its empty value.
bool ReadSetting(QLineEdit* field, double* value) {
    return ReadSettingNumber(field, SettingOf(field).empty, value);
}

// The shortest decimal text of a stored number; empty for none.
QString NumberText(const QVariant& v) {
    return db::IsNull(v) ? QString() : QString::number(db::AsFloat(v), 'g', 15);
}

// Tells how a single-row save went: the row is written only when the table holds it.
void ReportSettingsSaved(bool saved) {
    if (saved)
        ui::Warn(S("设置保存成功！"));
    else
        ui::Fail(S("设置记录不存在，保存失败！"));
}

// A billing type is in use while a room type, a goods item or an unsettled line names it:
// the minute tick would stop pricing those lines.
bool BillingTypeInUse(const QString& name) {
    return !db::ReadValue(zorvmsDMForm->mainADOC,
                          S("select 1 where exists (select 1 from [房间类型] where "
                            "[计费方式]=:jflx) or exists (select 1 from [商品信息] where "
                            "[计费方式]=:jflx) or exists (select 1 from [顾客消费] where "
                            "[计费方式]=:jflx and [结帐标志]=0)"),
                          {{"jflx", name}})
                .isNull();
}

// After room types went: the board built anew with its counters, the info panel cleared
// with the selected tile.
void RebuildBoardAfterDelete() {
    const bool selected = !SelectedTag().isEmpty();
    if (!RebuildBoard()) WarnBoardFull();
    if (selected && mainForm) mainForm->ClearInfoPanel();
}

// A delete of rows that may be in use: refused before the question, asked, and done in one
// transaction that checks the use again, so that nothing taken meanwhile goes. A failed
// write reopens the grids and goes on to the standard error report. Rows that are never in
// use leave inUse empty.
struct GuardedDelete {
    std::function<bool()> inUse = {};
    QString refusal = {};
    QString question;
    QString caption;
    std::function<void()> remove;  // the deleting statements
    std::function<void()> reopen;  // the grids as the database holds them
};

bool DeleteUnlessInUse(const GuardedDelete& d) {
    const auto inUse = [&d] { return d.inUse && d.inUse(); };
    if (inUse()) {
        ui::Warn(d.refusal);
        return false;
    }
    if (!ui::Ask(d.question, d.caption)) return false;
    bool deleted = false;
    try {
        db::Transaction tx(zorvmsDMForm->mainADOC);
        if (!inUse()) {
            d.remove();
            tx.Commit();
            deleted = true;
        }
    } catch (...) {
        d.reopen();
        throw;
    }
    if (!deleted) {
        d.reopen();
        ui::Warn(d.refusal);
    }
    return deleted;
}

void FillList(QComboBox* list, const QString& first, const QStringList& entries) {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(first);
    list->addItems(entries);
}

}  // namespace

TxtszForm::TxtszForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxtszForm) {
    ui->setupUi(this);
    TzorvmsDMForm* dm = zorvmsDMForm;
    const std::pair<QTableView*, db::Dataset*> grids[] = {
        {ui->DBGrid1, &dm->ADODS_fjlx}, {ui->DBGrid2, &dm->ADODS_spfj},
        {ui->DBGrid3, &dm->ADODS_splb}, {ui->DBGrid4, &dm->ADODS_spxx},
        {ui->DBGrid5, &dm->ADODS_bc},   {ui->DBGrid6, &dm->ADODS_jslx},
        {ui->DBGrid7, &dm->ADODS_js},   {ui->DBGrid8, &dm->ADODS_hydj},
        {ui->DBGrid9, &dm->ADODS_yhfa}, {ui->DBGrid10, &dm->ADODS_zdjf},
        {ui->DBGrid11, &dm->ADOQ_yhmx},
    };
    for (const auto& [view, dataset] : grids) ui::BindGrid(view, dataset);
    for (const SettingNumber& n : kSettingNumbers)
        MakeSettingNumber(findChild<QLineEdit*>(QString::fromLatin1(n.object)));

    const std::pair<QAbstractButton*, void (TxtszForm::*)()> buttons[] = {
        {ui->BitBtn2, &TxtszForm::BitBtn2Click},
        {ui->BitBtn3, &TxtszForm::BitBtn3Click},
        {ui->BitBtn4, &TxtszForm::BitBtn4Click},
        {ui->BitBtn6, &TxtszForm::BitBtn6Click},
        {ui->BitBtn7, &TxtszForm::BitBtn7Click},
        {ui->BitBtn8, &TxtszForm::BitBtn8Click},
        {ui->BitBtn9, &TxtszForm::BitBtn9Click},
        {ui->BitBtn18, &TxtszForm::BitBtn18Click},
        {ui->BitBtn21, &TxtszForm::BitBtn21Click},
        {ui->BitBtn24, &TxtszForm::BitBtn24Click},
        {ui->BitBtn27, &TxtszForm::BitBtn27Click},
        {ui->BitBtn28, &TxtszForm::BitBtn28Click},
        {ui->BitBtn38, &TxtszForm::BitBtn38Click},
        {ui->BitBtn32, &TxtszForm::BitBtn32Click},
        {ui->BitBtn33, &TxtszForm::BitBtn33Click},
        {ui->BitBtn34, &TxtszForm::BitBtn34Click},
        {ui->BitBtn35, &TxtszForm::BitBtn35Click},
        {ui->BitBtn19, &TxtszForm::BitBtn19Click},
        {ui->BitBtn20, &TxtszForm::BitBtn20Click},
        {ui->BitBtn22, &TxtszForm::BitBtn22Click},
        {ui->BitBtn23, &TxtszForm::BitBtn23Click},
        {ui->BitBtn25, &TxtszForm::BitBtn25Click},
        {ui->BitBtn26, &TxtszForm::BitBtn26Click},
        {ui->BitBtn10, &TxtszForm::BitBtn10Click},
        {ui->BitBtn11, &TxtszForm::BitBtn11Click},
        {ui->BitBtn12, &TxtszForm::BitBtn12Click},
        {ui->BitBtn13, &TxtszForm::BitBtn13Click},
        {ui->BitBtn14, &TxtszForm::BitBtn14Click},
        {ui->BitBtn15, &TxtszForm::BitBtn15Click},
        {ui->BitBtn17, &TxtszForm::BitBtn17Click},
        {ui->BitBtn29, &TxtszForm::BitBtn29Click},
        {ui->BitBtn30, &TxtszForm::BitBtn30Click},
        {ui->BitBtn31, &TxtszForm::BitBtn31Click},
        {ui->BitBtn5, &TxtszForm::BitBtn5Click},
        {ui->BitBtn16, &TxtszForm::BitBtn16Click},
        {ui->BitBtn39, &TxtszForm::BitBtn39Click},
        {ui->SpeedButton1, &TxtszForm::SpeedButton1Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TxtszForm::BitBtn3Click);
    ui::Connect(ui->DBGrid2, &QTableView::doubleClicked, this, &TxtszForm::BitBtn8Click);
    ui::Connect(ui->DBGrid10, &QTableView::doubleClicked, this, &TxtszForm::BitBtn33Click);
    ui::Connect(ui->DBGrid3, &QTableView::doubleClicked, this, &TxtszForm::BitBtn11Click);
    ui::Connect(ui->DBGrid4, &QTableView::doubleClicked, this, &TxtszForm::BitBtn14Click);
    ui::Connect(ui->DBGrid8, &QTableView::doubleClicked, this, &TxtszForm::BitBtn30Click);
    ui::Connect(ui->DBGrid9, &QTableView::clicked, this, &TxtszForm::DBGrid9CellClick);
    ui::Connect(ui->ComboBox3, &QComboBox::currentIndexChanged, this, &TxtszForm::ComboBox3Change);
    ui::Connect(ui->DBGrid5, &QTableView::doubleClicked, this, &TxtszForm::BitBtn20Click);
    ui::Connect(ui->DBGrid6, &QTableView::doubleClicked, this, &TxtszForm::BitBtn23Click);
    ui::Connect(ui->DBGrid7, &QTableView::doubleClicked, this, &TxtszForm::BitBtn26Click);
    ui::Connect(ui->ComboBox2, &QComboBox::currentIndexChanged, this, &TxtszForm::ComboBox2Change);
    ui::Connect(ui->ComboBox4, &QComboBox::currentIndexChanged, this, &TxtszForm::ComboBox4Change);

    const std::pair<QCheckBox*, void (TxtszForm::*)()> toggles[] = {
        {ui->CheckBox3, &TxtszForm::CheckBox3Click}, {ui->CheckBox4, &TxtszForm::CheckBox4Click},
        {ui->CheckBox5, &TxtszForm::CheckBox5Click}, {ui->CheckBox8, &TxtszForm::CheckBox8Click},
        {ui->CheckBox9, &TxtszForm::CheckBox9Click}, {ui->CheckBox12, &TxtszForm::CheckBox12Click},
    };
    for (const auto& [box, handler] : toggles) ui::Connect(box, &QCheckBox::toggled, this, handler);
    // "clicked" is the operator's press, by mouse or by key; a box set by the program is not.
    const std::pair<std::vector<QCheckBox*>, void (TxtszForm::*)(QCheckBox*)> pressed[] = {
        {{ui->CheckBox8, ui->CheckBox9, ui->CheckBox12, ui->CheckBox15},
         &TxtszForm::SchemeBoxPressed},
        {{ui->CheckBox6, ui->CheckBox7}, &TxtszForm::RoundingBoxPressed},
        {{ui->CheckBox10, ui->CheckBox11, ui->CheckBox13, ui->CheckBox14},
         &TxtszForm::MemberBoxPressed},
    };
    for (const auto& [boxes, handler] : pressed)
        for (QCheckBox* box : boxes)
            connect(box, &QCheckBox::clicked, this,
                    [this, box, handler = handler] { ui::Guard([&] { (this->*handler)(box); }); });
}

TxtszForm::~TxtszForm() = default;

void TxtszForm::Launch(SettingsPage first) {
    OpenGrids();
    FillFilterLists();
    LoadTechnicianSwitches();
    LoadMemberSettings();
    LoadCheckoutSettings();
    ui->Panel1->hide();
    ui->PageControl1->setCurrentIndex(int(first));
    ui->PageControl2->setCurrentIndex(0);
    ui->PageControl3->setCurrentIndex(0);
    ui::ShowModal(this);
}

void TxtszForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TxtszForm::FormClose() {
    TzorvmsDMForm* dm = zorvmsDMForm;
    for (db::Dataset* ds : {&dm->ADODS_spfj, &dm->ADODS_js, &dm->ADODS_spxx})
        ds->SetFiltered(false);
    for (db::Dataset* ds : {&dm->ADODS_fjlx, &dm->ADODS_spfj, &dm->ADODS_hydj, &dm->ADODS_bc,
                            &dm->ADODS_jslx, &dm->ADODS_js, &dm->ADODS_zdjf, &dm->ADODS_splb,
                            &dm->ADODS_spxx, &dm->ADODS_yhfa, &dm->ADOQ_yhmx})
        ds->Close();
}

// Opening ------------------------------------------------------------------------------

void TxtszForm::ReopenRoomTypes() {
    db::Reopen(zorvmsDMForm->ADODS_fjlx);
    ui::LayoutGrid(ui->DBGrid1, {110, 110, 70, 70, 80, 70}, {S("编号")},
                   {S("初始费用"), S("门票价格")});
}

void TxtszForm::ReopenTags() {
    db::Reopen(zorvmsDMForm->ADODS_spfj);
    ui::LayoutGrid(ui->DBGrid2, {90, 90, 90, 90, 150}, {S("ID")});
}

void TxtszForm::ReopenBillingTypes() {
    db::Reopen(zorvmsDMForm->ADODS_zdjf);
    ui::LayoutGrid(ui->DBGrid10, {80, 90, 90, 100, 150, 80, 140}, {},
                   {S("单位价格(元)"), S("最高消费")});
}

void TxtszForm::ReopenCategories() {
    db::Reopen(zorvmsDMForm->ADODS_splb);
    ui::LayoutGrid(ui->DBGrid3, {200, 310});
}

void TxtszForm::ReopenItems() {
    db::Reopen(zorvmsDMForm->ADODS_spxx);
    ui::LayoutGrid(ui->DBGrid4, {80, 80, 110, 60, 60, 60, 60}, {}, {}, {S("进货标记")});
}

void TxtszForm::ReopenLevels() {
    db::Reopen(zorvmsDMForm->ADODS_hydj);
    ui::LayoutGrid(ui->DBGrid8, {125, 125, 125, 125});
}

void TxtszForm::ReopenSchemes() {
    db::Reopen(zorvmsDMForm->ADODS_yhfa);
    ui::LayoutGrid(ui->DBGrid9, {170, 170}, {}, {S("消费金额")});
    ShowSchemeItems();
}

void TxtszForm::ShowSchemeItems() {
    db::Dataset& schemes = zorvmsDMForm->ADODS_yhfa;
    // A name no scheme has shows no items.
    const QString name =
        catalogue::HasCurrentRow(schemes) ? schemes.FieldByName(S("方案名称")).AsString() : kNoRow;
    db::Reopen(zorvmsDMForm->ADOQ_yhmx, {{"famc", name}});
    ui::LayoutGrid(ui->DBGrid11, {120, 120, 100});
}

void TxtszForm::ReopenShifts() {
    db::Reopen(zorvmsDMForm->ADODS_bc);
    ui::LayoutGrid(ui->DBGrid5, {65, 65, 65}, {S("不自动轮班")});
}

void TxtszForm::ReopenTechnicianTypes() {
    db::Reopen(zorvmsDMForm->ADODS_jslx);
    ui::LayoutGrid(ui->DBGrid6, {80, 115});
}

void TxtszForm::ReopenTechnicians() {
    db::Reopen(zorvmsDMForm->ADODS_js);
    ui::LayoutGrid(ui->DBGrid7, {70, 70, 70, 80, 80, 120, 150});
}

void TxtszForm::ReopenTechnicianPage() {
    ReopenShifts();
    ReopenTechnicianTypes();
    ReopenTechnicians();
}

void TxtszForm::OpenGrids() {
    ReopenRoomTypes();
    ReopenTags();
    ReopenCategories();
    ReopenItems();
    ReopenTechnicianPage();
    ReopenLevels();
    ReopenBillingTypes();
}

void TxtszForm::FillFilterLists() {
    db::Connection& c = zorvmsDMForm->mainADOC;
    FillList(ui->ComboBox2, kAllTags, RoomTypeCaptions());
    FillList(ui->ComboBox3, kAllItems, db::ReadTexts(c, S("select [商品类别] from [商品类别]")));
    FillList(ui->ComboBox4, kAllTechnicians,
             db::ReadTexts(c, S("select [技师类型] from [技师类型]")));
    // The first entries show every row.
    for (QComboBox* list : {ui->ComboBox2, ui->ComboBox3, ui->ComboBox4}) list->setCurrentIndex(0);
    ComboBox2Change();
    ComboBox3Change();
    ComboBox4Change();
}

void TxtszForm::LoadTechnicianSwitches() {
    db::Dataset& row = db::Reopen(zorvmsDMForm->ADODS_jszt);
    const auto flag = [&row](const char* column) {
        return !row.IsEmpty() && row.FieldByName(S(column)).AsBoolean();
    };
    ui->CheckBox1->setChecked(flag("启用状态"));
    ui->CheckBox2->setChecked(flag("连续服务"));
    ui->CheckBox17->setChecked(flag("自动排班"));
    row.Close();
}

void TxtszForm::LoadMemberSettings() {
    db::Dataset& row = db::Reopen(zorvmsDMForm->ADODS_hysz);
    const auto value = [&row](const char* column) {
        return row.IsEmpty() ? QVariant() : row.FieldByName(S(column)).Value();
    };
    ui->CheckBox3->setChecked(db::AsBoolean(value("启用积分")));
    ui->Edit2->setText(NumberText(value("消费积分")));
    ui->CheckBox4->setChecked(db::AsBoolean(value("启用比例")));
    ui->Edit3->setText(NumberText(value("折对比例")));
    ui->CheckBox5->setChecked(db::AsBoolean(value("启用提醒")));
    const QVariant days = value("生日提醒");
    ui->Edit9->setText(db::IsNull(days) ? QString() : QString::number(db::AsInteger(days)));
    row.Close();
    CheckBox3Click();
    CheckBox4Click();
    CheckBox5Click();
}

void TxtszForm::LoadCheckoutSettings() {
    db::Dataset& row = db::Reopen(zorvmsDMForm->ADODS_xfsz);
    const auto value = [&row](const char* column) {
        return row.IsEmpty() ? QVariant() : row.FieldByName(S(column)).Value();
    };
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {ui->CheckBox6, "结帐取整"},      {ui->CheckBox7, "结帐四舍五入"},
        {ui->CheckBox8, "启用全场打折"},  {ui->CheckBox9, "启用消费打折"},
        {ui->CheckBox10, "会员打折"},     {ui->CheckBox11, "非会员打折"},
        {ui->CheckBox12, "启用消费优惠"}, {ui->CheckBox13, "会员优惠"},
        {ui->CheckBox14, "非会员优惠"},   {ui->CheckBox15, "启用消费打折方案"},
        {ui->CheckBox16, "任意打折"},
    };
    for (const auto& [box, column] : boxes) box->setChecked(db::AsBoolean(value(column)));
    const std::pair<QLineEdit*, const char*> fields[] = {
        {ui->Edit4, "全场打折比率"}, {ui->Edit5, "消费打折金额"}, {ui->Edit6, "消费打折"},
        {ui->Edit7, "消费优惠金额"}, {ui->Edit8, "优惠金额"},
    };
    for (const auto& [field, column] : fields) field->setText(NumberText(value(column)));
    row.Close();
    // Only the first scheme of 1 to 3 that is on has its fields enabled.
    for (const auto& [field, column] : fields) field->setEnabled(false);
    if (ui->CheckBox8->isChecked())
        CheckBox8Click();
    else if (ui->CheckBox9->isChecked())
        CheckBox9Click();
    else if (ui->CheckBox12->isChecked())
        CheckBox12Click();
}

// "基础项目设置" ---------------------------------------------------------------------------

void TxtszForm::BitBtn2Click() {
    fjlxForm->PrepareAdd();
    ui::ShowModal(fjlxForm);
}

void TxtszForm::BitBtn3Click() {
    if (!catalogue::HasCurrentRow(zorvmsDMForm->ADODS_fjlx)) return;
    fjlxForm->PrepareModify();
    ui::ShowModal(fjlxForm);
}

void TxtszForm::BitBtn4Click() {
    db::Dataset& types = zorvmsDMForm->ADODS_fjlx;
    if (!catalogue::HasCurrentRow(types)) return;
    const QString name = types.FieldByName(S("项目名称")).AsString();
    const QString nature = types.FieldByName(S("项目性质")).AsString();
    const bool deleted = DeleteUnlessInUse({
        [&] { return RoomTypeInUse(name, nature); },
        S("此包间类型正在使用，不能删除！"),
        S("删除此包间类型将连同属于此包间类型的手牌全部删除！真的要删除？"),
        ui::kCaptionDelete,
        [&] {
            db::Run(zorvmsDMForm->mainADOC,
                    S("delete from [手牌房间] where [名称]=:mc and [性质]=:xz"),
                    {{"mc", name}, {"xz", nature}});
            types.Delete();
        },
        [this] {
            ReopenRoomTypes();
            ReopenTags();
        },
    });
    if (!deleted) return;
    ReopenTags();
    RebuildBoardAfterDelete();
}

void TxtszForm::ComboBox2Change() {
    db::Dataset& tags = zorvmsDMForm->ADODS_spfj;
    tags.SetFiltered(false);
    if (ui->ComboBox2->currentIndex() <= 0) return;
    const board::RoomType type = board::ParsePageCaption(ui->ComboBox2->currentText());
    tags.SetFilter(db::FilterEquals(S("名称"), type.name) + QStringLiteral(" and ") +
                   db::FilterEquals(S("性质"), type.nature));
    tags.SetFiltered(true);
}

void TxtszForm::BitBtn6Click() {
    spfjForm->PrepareAdd();
    ui::ShowModal(spfjForm);
}

void TxtszForm::BitBtn7Click() {
    plspfjForm->Prepare();
    ui::ShowModal(plspfjForm);
}

void TxtszForm::BitBtn8Click() {
    db::Dataset& tags = zorvmsDMForm->ADODS_spfj;
    if (!catalogue::HasCurrentRow(tags)) return;
    if (TagInUse(tags.FieldByName(S("ID")).AsInteger())) {
        ui::Warn(S("此手牌正在使用，不能修改！"));
        return;
    }
    spfjForm->PrepareModify();
    ui::ShowModal(spfjForm);
}

void TxtszForm::BitBtn9Click() {
    db::Dataset& tags = zorvmsDMForm->ADODS_spfj;
    if (!catalogue::HasCurrentRow(tags)) return;
    const qint64 id = tags.FieldByName(S("ID")).AsInteger();
    const QString caption = board::PageCaption(tags.FieldByName(S("名称")).AsString(),
                                               tags.FieldByName(S("性质")).AsString());
    const bool deleted = DeleteUnlessInUse({
        [id] { return TagInUse(id); },
        S("此手牌正在使用，不能删除！"),
        S("删除后将不能恢复，真的要删除？"),
        ui::kCaptionInfo,
        [&tags] { tags.Delete(); },
        [this] { ReopenTags(); },
    });
    if (deleted) RefillTagPage(caption);
}

// "商品项目设置" ---------------------------------------------------------------------------

void TxtszForm::BitBtn10Click() {
    splbForm->PrepareAdd();
    ui::ShowModal(splbForm);
}

void TxtszForm::BitBtn11Click() {
    if (!catalogue::HasCurrentRow(zorvmsDMForm->ADODS_splb)) return;
    splbForm->PrepareModify();
    ui::ShowModal(splbForm);
}

void TxtszForm::BitBtn12Click() {
    TzorvmsDMForm* dm = zorvmsDMForm;
    db::Dataset& categories = dm->ADODS_splb;
    if (!catalogue::HasCurrentRow(categories)) return;
    const QString name = categories.FieldByName(S("商品类别")).AsString();
    if (name == S("基础类") || name == S("服务类")) {
        ui::Warn(S("此项目为系统项目类型，不能删除！"));
        return;
    }
    // The bath fee goes with no category: a category holding it stays.
    const auto holdsBathFee = [&name] {
        return !db::ReadValue(zorvmsDMForm->mainADOC,
                              S("select 1 from [商品信息] where [项目类别]=:xmlb and "
                                "[项目编码]=:xmbm"),
                              {{"xmlb", name}, {"xmbm", kBathFeeCode}})
                    .isNull();
    };
    // Stock rows, commissions and scheme items of the goods stay as they are.
    const bool deleted = DeleteUnlessInUse(
        {holdsBathFee, S("此商品类型包含系统项目，不能删除！"),
         S("删除此商品类型将连同属于此商品类型的商品全部删除！真的要删除？"), ui::kCaptionDelete,
         [&] {
             dm->ADODS_spxx.Close();
             db::Run(dm->mainADOC, S("delete from [商品信息] where [项目类别]=:xmlb"),
                     {{"xmlb", name}});
             categories.Delete();
         },
         [this] {
             ReopenCategories();
             ReopenItems();
         }});
    if (deleted) ReopenItems();
}

void TxtszForm::ComboBox3Change() {
    db::Dataset& items = zorvmsDMForm->ADODS_spxx;
    items.SetFiltered(false);
    if (ui->ComboBox3->currentIndex() <= 0) return;
    items.SetFilter(db::FilterEquals(S("项目类别"), ui->ComboBox3->currentText()));
    items.SetFiltered(true);
}

void TxtszForm::BitBtn13Click() {
    spszForm->PrepareAdd();
    ui::ShowModal(spszForm);
}

void TxtszForm::BitBtn14Click() {
    if (!catalogue::HasCurrentRow(zorvmsDMForm->ADODS_spxx)) return;
    if (spszForm->PrepareModify()) ui::ShowModal(spszForm);
}

void TxtszForm::BitBtn15Click() {
    db::Dataset& items = zorvmsDMForm->ADODS_spxx;
    if (!catalogue::HasCurrentRow(items)) return;
    if (items.FieldByName(S("项目编码")).AsString() == kBathFeeCode) {
        ui::Warn(S("此项目为系统项目，不能删除！"));
        return;
    }
    if (!ui::Ask(S("确定删除该商品信息吗？"), ui::kCaptionDelete)) return;
    items.Delete();
}

void TxtszForm::BitBtn17Click() {
    db::Dataset& items = zorvmsDMForm->ADODS_spxx;
    if (!catalogue::HasCurrentRow(items)) return;
    if (tcszForm->Prepare(items)) ui::ShowModal(tcszForm);
}

// "技师设置" -------------------------------------------------------------------------------

void TxtszForm::BitBtn18Click() {
    db::Connection& c = zorvmsDMForm->mainADOC;
    const bool serving = ui->CheckBox1->isChecked();
    bool saved = false;
    {
        db::Transaction tx(c);
        saved = db::Run(c,
                        S("update [技师状态] set [启用状态]=:qyzt,[自动排班]=:zdpb,"
                          "[连续服务]=:lxfw"),
                        {{"qyzt", serving},
                         {"zdpb", ui->CheckBox17->isChecked()},
                         {"lxfw", ui->CheckBox2->isChecked()}}) > 0;
        if (saved) {
            // Without technician states every technician is free.
            if (!serving)
                db::Run(c, S("update [技师] set [当前状态]=:dqzt,[当前服务对象]=''"),
                        {{"dqzt", kTechnicianIdle}});
            tx.Commit();
        }
    }
    ReportSettingsSaved(saved);
}

void TxtszForm::BitBtn19Click() { fwbcForm->ShowAdd(); }

void TxtszForm::BitBtn20Click() { fwbcForm->ShowModify(); }

void TxtszForm::BitBtn22Click() { fwsdjForm->ShowAdd(); }

void TxtszForm::BitBtn23Click() { fwsdjForm->ShowModify(); }

void TxtszForm::BitBtn25Click() { jsszForm->ShowAdd(); }

void TxtszForm::BitBtn26Click() { jsszForm->ShowModify(); }

void TxtszForm::BitBtn21Click() {
    db::Dataset& shifts = zorvmsDMForm->ADODS_bc;
    if (!catalogue::HasCurrentRow(shifts)) return;
    if (!ui::Ask(S("确定删除该班次信息吗？"), ui::kCaptionDelete)) return;
    shifts.Delete();
}

void TxtszForm::BitBtn24Click() {
    db::Dataset& types = zorvmsDMForm->ADODS_jslx;
    if (!catalogue::HasCurrentRow(types)) return;
    if (!ui::Ask(S("确定删除该类型信息吗？"), ui::kCaptionDelete)) return;
    types.Delete();
}

void TxtszForm::BitBtn27Click() {
    TzorvmsDMForm* dm = zorvmsDMForm;
    db::Dataset& technicians = dm->ADODS_js;
    if (!catalogue::HasCurrentRow(technicians)) return;
    // His commission rows and open service lines stay as they are.
    const QString number = technicians.FieldByName(S("编号")).AsString();
    DeleteUnlessInUse({
        .question = S("确定删除该技师信息吗？"),
        .caption = ui::kCaptionDelete,
        .remove =
            [&] {
                db::Run(dm->mainADOC, S("delete from [技师排班] where [技师编号]=:bh"),
                        {{"bh", number}});
                technicians.Delete();
            },
        .reopen = [this] { ReopenTechnicianPage(); },
    });
}

void TxtszForm::ComboBox4Change() {
    db::Dataset& technicians = zorvmsDMForm->ADODS_js;
    technicians.SetFiltered(false);
    if (ui->ComboBox4->currentIndex() <= 0) return;
    technicians.SetFilter(db::FilterEquals(S("技师类型"), ui->ComboBox4->currentText()));
    technicians.SetFiltered(true);
}

// "会员设置" -------------------------------------------------------------------------------

void TxtszForm::CheckBox3Click() { ui->Edit2->setEnabled(ui->CheckBox3->isChecked()); }
void TxtszForm::CheckBox4Click() { ui->Edit3->setEnabled(ui->CheckBox4->isChecked()); }
void TxtszForm::CheckBox5Click() { ui->Edit9->setEnabled(ui->CheckBox5->isChecked()); }

void TxtszForm::BitBtn28Click() {
    const bool points = ui->CheckBox3->isChecked();
    double perPoint = 0, ratio = 1, days = 0;
    if (!ReadSetting(ui->Edit2, &perPoint)) return;
    if (points && perPoint == 0) {
        ui::Refuse(ui->Edit2, S("如果启用会员积分制，则消费基数不能为空或零！"));
        return;
    }
    if (!ReadSetting(ui->Edit3, &ratio) || !ReadSetting(ui->Edit9, &days)) return;
    const bool saved =
        db::Run(zorvmsDMForm->mainADOC,
                S("update [会员设置] set [启用积分]=:qyjf,[消费积分]=:xfjf,[启用比例]=:qybl,"
                  "[折对比例]=:zdbl,[启用提醒]=:qytx,[生日提醒]=:srtx"),
                {{"qyjf", points},
                 {"xfjf", perPoint},
                 {"qybl", ui->CheckBox4->isChecked()},
                 {"zdbl", ratio},
                 {"qytx", ui->CheckBox5->isChecked()},
                 {"srtx", qint64(days)}}) > 0;
    ReportSettingsSaved(saved);
}

void TxtszForm::BitBtn29Click() {
    hydjForm->PrepareAdd();
    ui::ShowModal(hydjForm);
}

void TxtszForm::BitBtn30Click() {
    if (!catalogue::HasCurrentRow(zorvmsDMForm->ADODS_hydj)) return;
    if (hydjForm->PrepareModify()) ui::ShowModal(hydjForm);
}

void TxtszForm::BitBtn31Click() {
    db::Dataset& levels = zorvmsDMForm->ADODS_hydj;
    if (!catalogue::HasCurrentRow(levels)) return;
    // Members of the level keep its name; the till then gives them no discount.
    if (!ui::Ask(S("确定删除该等级信息吗？"), ui::kCaptionDelete)) return;
    levels.Delete();
}

// "消费、计费设置" -------------------------------------------------------------------------

void TxtszForm::CheckBox8Click() { ui->Edit4->setEnabled(ui->CheckBox8->isChecked()); }

void TxtszForm::CheckBox9Click() {
    for (QLineEdit* e : {ui->Edit5, ui->Edit6}) e->setEnabled(ui->CheckBox9->isChecked());
}

void TxtszForm::CheckBox12Click() {
    for (QLineEdit* e : {ui->Edit7, ui->Edit8}) e->setEnabled(ui->CheckBox12->isChecked());
}

void TxtszForm::SchemeBoxPressed(QCheckBox* pressed) {
    for (QCheckBox* box : {ui->CheckBox8, ui->CheckBox9, ui->CheckBox12, ui->CheckBox15})
        if (box != pressed) box->setChecked(false);
}

void TxtszForm::RoundingBoxPressed(QCheckBox* pressed) {
    (pressed == ui->CheckBox6 ? ui->CheckBox7 : ui->CheckBox6)->setChecked(false);
}

void TxtszForm::MemberBoxPressed(QCheckBox* pressed) {
    const std::pair<QCheckBox*, QCheckBox*> pairs[] = {{ui->CheckBox10, ui->CheckBox11},
                                                       {ui->CheckBox13, ui->CheckBox14}};
    for (const auto& [member, other] : pairs) {
        if (pressed == member) other->setChecked(false);
        if (pressed == other) member->setChecked(false);
    }
}

void TxtszForm::BitBtn38Click() {
    double overall = 1, threshold = 0, ratio = 1, offFrom = 0, off = 0;
    const std::pair<QLineEdit*, double*> fields[] = {{ui->Edit4, &overall},
                                                     {ui->Edit5, &threshold},
                                                     {ui->Edit6, &ratio},
                                                     {ui->Edit7, &offFrom},
                                                     {ui->Edit8, &off}};
    for (const auto& [field, value] : fields)
        if (!ReadSetting(field, value)) return;
    if (ui->CheckBox8->isChecked() && !CheckDiscountRatio(ui->Edit4, overall)) return;
    if (ui->CheckBox9->isChecked() && !CheckDiscountRatio(ui->Edit6, ratio)) return;
    const auto on = [](QCheckBox* box) { return QVariant(box->isChecked()); };
    const bool saved =
        db::Run(zorvmsDMForm->mainADOC,
                S("update [消费设置] set [结帐取整]=:jzqz,[结帐四舍五入]=:jzsswr,"
                  "[启用全场打折]=:qyqcdz,[全场打折比率]=:qcdzbl,[启用消费打折]=:qyxfdz,"
                  "[消费打折金额]=:xfdzje,[消费打折]=:xfdz,[会员打折]=:hydz,"
                  "[非会员打折]=:fhydz,[启用消费优惠]=:qyxfyh,[消费优惠金额]=:xfyhje,"
                  "[优惠金额]=:yhje,[会员优惠]=:hyyh,[非会员优惠]=:fhyyh,"
                  "[启用消费打折方案]=:qyxfdzfa,[任意打折]=:rydz"),
                {{"jzqz", on(ui->CheckBox6)},
                 {"jzsswr", on(ui->CheckBox7)},
                 {"qyqcdz", on(ui->CheckBox8)},
                 {"qcdzbl", overall},
                 {"qyxfdz", on(ui->CheckBox9)},
                 {"xfdzje", threshold},
                 {"xfdz", ratio},
                 {"hydz", on(ui->CheckBox10)},
                 {"fhydz", on(ui->CheckBox11)},
                 {"qyxfyh", on(ui->CheckBox12)},
                 {"xfyhje", offFrom},
                 {"yhje", off},
                 {"hyyh", on(ui->CheckBox13)},
                 {"fhyyh", on(ui->CheckBox14)},
                 {"qyxfdzfa", on(ui->CheckBox15)},
                 {"rydz", on(ui->CheckBox16)}}) > 0;
    ReportSettingsSaved(saved);
}

void TxtszForm::SpeedButton1Click() {
    if (!ui->Panel1->isHidden()) {
        BitBtn39Click();
        return;
    }
    ReopenSchemes();
    ui->Panel1->show();
}

void TxtszForm::DBGrid9CellClick() { ShowSchemeItems(); }

void TxtszForm::BitBtn5Click() {
    yhfaForm->Prepare();
    ui::ShowModal(yhfaForm);
}

void TxtszForm::BitBtn16Click() {
    TzorvmsDMForm* dm = zorvmsDMForm;
    db::Dataset& schemes = dm->ADODS_yhfa;
    if (!catalogue::HasCurrentRow(schemes)) return;
    const QString name = schemes.FieldByName(S("方案名称")).AsString();
    const bool deleted = DeleteUnlessInUse({
        .question = S("确定删除该方案信息吗？"),
        .caption = ui::kCaptionDelete,
        .remove =
            [&] {
                db::Run(dm->mainADOC, S("delete from [优惠明细] where [方案名称]=:famc"),
                        {{"famc", name}});
                schemes.Delete();
            },
        .reopen = [this] { ReopenSchemes(); },
    });
    if (deleted) ShowSchemeItems();
}

void TxtszForm::BitBtn39Click() {
    zorvmsDMForm->ADODS_yhfa.Close();
    zorvmsDMForm->ADOQ_yhmx.Close();
    ui->Panel1->hide();
}

// "钟点计费" -------------------------------------------------------------------------------

void TxtszForm::BitBtn32Click() {
    jflxForm->PrepareAdd();
    ui::ShowModal(jflxForm);
}

void TxtszForm::BitBtn33Click() {
    if (!catalogue::HasCurrentRow(zorvmsDMForm->ADODS_zdjf)) return;
    jflxForm->PrepareModify();
    ui::ShowModal(jflxForm);
}

void TxtszForm::BitBtn34Click() {
    db::Dataset& types = zorvmsDMForm->ADODS_zdjf;
    if (!catalogue::HasCurrentRow(types)) return;
    const QString name = types.FieldByName(S("包厢计费类型")).AsString();
    DeleteUnlessInUse({
        [&name] { return BillingTypeInUse(name); },
        S("此计费类型正在使用，不能删除！"),
        S("确定删除该类型信息吗？"),
        ui::kCaptionDelete,
        [&types] { types.Delete(); },
        [this] { ReopenBillingTypes(); },
    });
}

void TxtszForm::BitBtn35Click() { reject(); }
