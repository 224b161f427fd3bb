#include "settings/xfszpage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <vector>

#include "core/catalogue.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "settings/numbers.h"
#include "settings/pagetools.h"
#include "settings/yhfa.h"
#include "settings/zdjfpage.h"
#include "ui_xfszpage.h"

namespace {

const SettingNumber kNumbers[] = {
    {"Edit4", "全场打折比率", true, 1}, {"Edit5", "消费打折金额", true, 0},
    {"Edit6", "消费打折比率", true, 1}, {"Edit7", "消费优惠金额", true, 0},
    {"Edit8", "优惠金额", true, 0},
};

// Puts the widgets of a panel, in their order, behind the last widget of a page in the tab
// order: a page placed in code joins the tab order last, after the panel that lies below it.
void FollowInTabOrder(QWidget* page, QWidget* panel) {
    QWidget* last = page;
    while (page->isAncestorOf(last->nextInFocusChain())) last = last->nextInFocusChain();
    QList<QWidget*> behind;
    for (QWidget* w = panel->nextInFocusChain(); panel->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) behind << w;
    for (QWidget* w : behind) {
        QWidget::setTabOrder(last, w);
        last = w;
    }
}

}  // namespace

CheckoutSettingsPage::CheckoutSettingsPage(QWidget* parent)
    : QWidget(parent), ui(new Ui::CheckoutSettingsPage) {
    ui->setupUi(this);
    billing_ = PlacePage<BillingTypesPage>(ui->TabSheet7, ui->TabSheet7Layout);
    FollowInTabOrder(billing_, ui->Panel1);
    ui::BindGrid(ui->DBGrid9, &zorvmsDMForm->ADODS_yhfa);
    ui::BindGrid(ui->DBGrid11, &zorvmsDMForm->ADOQ_yhmx);
    MakeSettingNumbers(this, kNumbers);
    using Page = CheckoutSettingsPage;
    const std::pair<QAbstractButton*, void (Page::*)()> buttons[] = {
        {ui->BitBtn38, &Page::BitBtn38Click},         {ui->BitBtn5, &Page::BitBtn5Click},
        {ui->BitBtn16, &Page::BitBtn16Click},         {ui->BitBtn39, &Page::BitBtn39Click},
        {ui->SpeedButton1, &Page::SpeedButton1Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    ui::Connect(ui->DBGrid9, &QTableView::clicked, this, &Page::DBGrid9CellClick);
    ConnectBoxes();
}

CheckoutSettingsPage::~CheckoutSettingsPage() = default;

void CheckoutSettingsPage::ConnectBoxes() {
    using Page = CheckoutSettingsPage;
    const std::pair<QCheckBox*, void (Page::*)()> toggles[] = {
        {ui->CheckBox8, &Page::CheckBox8Click},
        {ui->CheckBox9, &Page::CheckBox9Click},
        {ui->CheckBox12, &Page::CheckBox12Click},
    };
    for (const auto& [box, handler] : toggles) ui::Connect(box, &QCheckBox::toggled, this, handler);
    // "clicked" is the operator's press, by mouse or by key; a box set by the program is not.
    const std::pair<std::vector<QCheckBox*>, void (Page::*)(QCheckBox*)> pressed[] = {
        {{ui->CheckBox8, ui->CheckBox9, ui->CheckBox12, ui->CheckBox15}, &Page::SchemeBoxPressed},
        {{ui->CheckBox6, ui->CheckBox7}, &Page::RoundingBoxPressed},
        {{ui->CheckBox10, ui->CheckBox11, ui->CheckBox13, ui->CheckBox14}, &Page::MemberBoxPressed},
    };
    for (const auto& [boxes, handler] : pressed)
        for (QCheckBox* box : boxes)
            connect(box, &QCheckBox::clicked, this,
                    [this, box, handler = handler] { ui::Guard([&] { (this->*handler)(box); }); });
}

void CheckoutSettingsPage::Load() {
    LoadSettings();
    billing_->ReopenBillingTypes();
    ui->Panel1->hide();
    ui->PageControl3->setCurrentIndex(0);
}

void CheckoutSettingsPage::Close() {
    billing_->Close();
    zorvmsDMForm->ADODS_yhfa.Close();
    zorvmsDMForm->ADOQ_yhmx.Close();
}

void CheckoutSettingsPage::LoadSettings() {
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

void CheckoutSettingsPage::CheckBox8Click() { ui->Edit4->setEnabled(ui->CheckBox8->isChecked()); }

void CheckoutSettingsPage::CheckBox9Click() {
    for (QLineEdit* e : {ui->Edit5, ui->Edit6}) e->setEnabled(ui->CheckBox9->isChecked());
}

void CheckoutSettingsPage::CheckBox12Click() {
    for (QLineEdit* e : {ui->Edit7, ui->Edit8}) e->setEnabled(ui->CheckBox12->isChecked());
}

void CheckoutSettingsPage::SchemeBoxPressed(QCheckBox* pressed) {
    for (QCheckBox* box : {ui->CheckBox8, ui->CheckBox9, ui->CheckBox12, ui->CheckBox15})
        if (box != pressed) box->setChecked(false);
}

void CheckoutSettingsPage::RoundingBoxPressed(QCheckBox* pressed) {
    (pressed == ui->CheckBox6 ? ui->CheckBox7 : ui->CheckBox6)->setChecked(false);
}

void CheckoutSettingsPage::MemberBoxPressed(QCheckBox* pressed) {
    const std::pair<QCheckBox*, QCheckBox*> pairs[] = {{ui->CheckBox10, ui->CheckBox11},
                                                       {ui->CheckBox13, ui->CheckBox14}};
    for (const auto& [member, other] : pairs) {
        if (pressed == member) other->setChecked(false);
        if (pressed == other) member->setChecked(false);
    }
}

void CheckoutSettingsPage::BitBtn38Click() {
    double overall = 1, threshold = 0, ratio = 1, offFrom = 0, off = 0;
    const std::pair<QLineEdit*, double*> fields[] = {{ui->Edit4, &overall},
                                                     {ui->Edit5, &threshold},
                                                     {ui->Edit6, &ratio},
                                                     {ui->Edit7, &offFrom},
                                                     {ui->Edit8, &off}};
    for (const auto& [field, value] : fields)
        if (!ReadSetting(field, kNumbers, value)) return;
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

// The discount-scheme panel --------------------------------------------------------------

void CheckoutSettingsPage::ReopenSchemes() {
    db::Reopen(zorvmsDMForm->ADODS_yhfa);
    ui::LayoutGrid(ui->DBGrid9, {170, 170}, {}, {S("消费金额")});
    ShowSchemeItems();
}

void CheckoutSettingsPage::ShowSchemeItems() {
    db::Dataset& schemes = zorvmsDMForm->ADODS_yhfa;
    // A name no scheme has shows no items.
    const QString name =
        catalogue::HasCurrentRow(schemes) ? schemes.FieldByName(S("方案名称")).AsString() : kNoRow;
    db::Reopen(zorvmsDMForm->ADOQ_yhmx, {{"famc", name}});
    ui::LayoutGrid(ui->DBGrid11, {120, 120, 100});
}

void CheckoutSettingsPage::SpeedButton1Click() {
    if (!ui->Panel1->isHidden()) {
        BitBtn39Click();
        return;
    }
    ReopenSchemes();
    ui->Panel1->show();
}

void CheckoutSettingsPage::DBGrid9CellClick() { ShowSchemeItems(); }

void CheckoutSettingsPage::BitBtn5Click() {
    yhfaForm->SetReopen([this] { ReopenSchemes(); });
    yhfaForm->Prepare();
    ui::ShowModal(yhfaForm);
}

void CheckoutSettingsPage::BitBtn16Click() {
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

void CheckoutSettingsPage::BitBtn39Click() {
    zorvmsDMForm->ADODS_yhfa.Close();
    zorvmsDMForm->ADOQ_yhmx.Close();
    ui->Panel1->hide();
}
