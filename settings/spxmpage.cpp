#include "settings/spxmpage.h"

#include <QComboBox>
#include <QTableView>

#include "core/catalogue.h"
#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "settings/pagetools.h"
#include "settings/splb.h"
#include "settings/spsz.h"
#include "settings/tcsz.h"
#include "ui_spxmpage.h"

namespace {

const QString kAllItems = QStringLiteral("所有项目");

}  // namespace

GoodsItemsPage::GoodsItemsPage(QWidget* parent) : QWidget(parent), ui(new Ui::GoodsItemsPage) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid3, &zorvmsDMForm->ADODS_splb);
    ui::BindGrid(ui->DBGrid4, &zorvmsDMForm->ADODS_spxx);
    const std::pair<QAbstractButton*, void (GoodsItemsPage::*)()> buttons[] = {
        {ui->BitBtn10, &GoodsItemsPage::BitBtn10Click},
        {ui->BitBtn11, &GoodsItemsPage::BitBtn11Click},
        {ui->BitBtn12, &GoodsItemsPage::BitBtn12Click},
        {ui->BitBtn13, &GoodsItemsPage::BitBtn13Click},
        {ui->BitBtn14, &GoodsItemsPage::BitBtn14Click},
        {ui->BitBtn15, &GoodsItemsPage::BitBtn15Click},
        {ui->BitBtn17, &GoodsItemsPage::BitBtn17Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    ui::Connect(ui->DBGrid3, &QTableView::doubleClicked, this, &GoodsItemsPage::BitBtn11Click);
    ui::Connect(ui->DBGrid4, &QTableView::doubleClicked, this, &GoodsItemsPage::BitBtn14Click);
    ui::Connect(ui->ComboBox3, &QComboBox::currentIndexChanged, this,
                &GoodsItemsPage::ComboBox3Change);
}

GoodsItemsPage::~GoodsItemsPage() = default;

void GoodsItemsPage::Load() {
    ReopenCategories();
    ReopenItems();
    FillFilterList(ui->ComboBox3, kAllItems,
                   db::ReadTexts(zorvmsDMForm->mainADOC, S("select [商品类别] from [商品类别]")));
    ui->ComboBox3->setCurrentIndex(0);  // every item
    ComboBox3Change();
}

void GoodsItemsPage::Close() {
    zorvmsDMForm->ADODS_spxx.SetFiltered(false);
    zorvmsDMForm->ADODS_splb.Close();
    zorvmsDMForm->ADODS_spxx.Close();
}

void GoodsItemsPage::ReopenCategories() {
    db::Reopen(zorvmsDMForm->ADODS_splb);
    ui::LayoutGrid(ui->DBGrid3, {200, 310});
}

void GoodsItemsPage::ReopenItems() {
    db::Reopen(zorvmsDMForm->ADODS_spxx);
    ui::LayoutGrid(ui->DBGrid4, {80, 80, 110, 60, 60, 60, 60}, {}, {}, {S("进货标记")});
}

void GoodsItemsPage::BitBtn10Click() {
    splbForm->SetReopen([this] { ReopenCategories(); });
    splbForm->PrepareAdd();
    ui::ShowModal(splbForm);
}

void GoodsItemsPage::BitBtn11Click() {
    if (!catalogue::HasCurrentRow(zorvmsDMForm->ADODS_splb)) return;
    splbForm->SetReopen([this] { ReopenCategories(); });
    splbForm->PrepareModify();
    ui::ShowModal(splbForm);
}

void GoodsItemsPage::BitBtn12Click() {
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

void GoodsItemsPage::ComboBox3Change() {
    db::Dataset& items = zorvmsDMForm->ADODS_spxx;
    items.SetFiltered(false);
    if (ui->ComboBox3->currentIndex() <= 0) return;
    items.SetFilter(db::FilterEquals(S("项目类别"), ui->ComboBox3->currentText()));
    items.SetFiltered(true);
}

void GoodsItemsPage::BitBtn13Click() {
    spszForm->SetReopen([this] { ReopenItems(); });
    spszForm->PrepareAdd();
    ui::ShowModal(spszForm);
}

void GoodsItemsPage::BitBtn14Click() {
    if (!catalogue::HasCurrentRow(zorvmsDMForm->ADODS_spxx)) return;
    spszForm->SetReopen([this] { ReopenItems(); });
    if (spszForm->PrepareModify()) ui::ShowModal(spszForm);
}

void GoodsItemsPage::BitBtn15Click() {
    db::Dataset& items = zorvmsDMForm->ADODS_spxx;
    if (!catalogue::HasCurrentRow(items)) return;
    if (items.FieldByName(S("项目编码")).AsString() == kBathFeeCode) {
        ui::Warn(S("此项目为系统项目，不能删除！"));
        return;
    }
    if (!ui::Ask(S("确定删除该商品信息吗？"), ui::kCaptionDelete)) return;
    items.Delete();
}

void GoodsItemsPage::BitBtn17Click() {
    db::Dataset& items = zorvmsDMForm->ADODS_spxx;
    if (!catalogue::HasCurrentRow(items)) return;
    if (tcszForm->Prepare(items)) ui::ShowModal(tcszForm);
}
