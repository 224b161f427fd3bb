#include "settings/jcxmpage.h"

#include <QComboBox>
#include <QTableView>

#include "core/board.h"
#include "core/catalogue.h"
#include "core/main.h"
#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "settings/fjlx.h"
#include "settings/pagetools.h"
#include "settings/plspfj.h"
#include "settings/spfj.h"
#include "settings/tags.h"
#include "ui_jcxmpage.h"

namespace {

const QString kAllTags = QStringLiteral("所有包间");

// After room types went: the board built anew with its counters, the info panel cleared
// with the selected tile, then the main window read again (a panel on a tag that went is
// cleared).
void RebuildBoardAfterDelete() {
    const bool selected = !SelectedTag().isEmpty();
    if (!RebuildBoard()) WarnBoardFull();
    if (selected && mainForm) mainForm->ClearInfoPanel();
    RefreshMainWindow();
}

}  // namespace

BasicItemsPage::BasicItemsPage(QWidget* parent) : QWidget(parent), ui(new Ui::BasicItemsPage) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid1, &zorvmsDMForm->ADODS_fjlx);
    ui::BindGrid(ui->DBGrid2, &zorvmsDMForm->ADODS_spfj);
    const std::pair<QAbstractButton*, void (BasicItemsPage::*)()> buttons[] = {
        {ui->BitBtn2, &BasicItemsPage::BitBtn2Click}, {ui->BitBtn3, &BasicItemsPage::BitBtn3Click},
        {ui->BitBtn4, &BasicItemsPage::BitBtn4Click}, {ui->BitBtn6, &BasicItemsPage::BitBtn6Click},
        {ui->BitBtn7, &BasicItemsPage::BitBtn7Click}, {ui->BitBtn8, &BasicItemsPage::BitBtn8Click},
        {ui->BitBtn9, &BasicItemsPage::BitBtn9Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &BasicItemsPage::BitBtn3Click);
    ui::Connect(ui->DBGrid2, &QTableView::doubleClicked, this, &BasicItemsPage::BitBtn8Click);
    ui::Connect(ui->ComboBox2, &QComboBox::currentIndexChanged, this,
                &BasicItemsPage::ComboBox2Change);
}

BasicItemsPage::~BasicItemsPage() = default;

void BasicItemsPage::Load() {
    ReopenRoomTypes();
    ReopenTags();
    FillFilterList(ui->ComboBox2, kAllTags, RoomTypeCaptions());
    ui->ComboBox2->setCurrentIndex(0);  // every tag
    ComboBox2Change();
}

void BasicItemsPage::Close() {
    zorvmsDMForm->ADODS_spfj.SetFiltered(false);
    zorvmsDMForm->ADODS_fjlx.Close();
    zorvmsDMForm->ADODS_spfj.Close();
}

void BasicItemsPage::ReopenRoomTypes() {
    db::Reopen(zorvmsDMForm->ADODS_fjlx);
    ui::LayoutGrid(ui->DBGrid1, {110, 110, 70, 70, 80, 70}, {S("编号")},
                   {S("初始费用"), S("门票价格")});
}

void BasicItemsPage::ReopenTags() {
    db::Reopen(zorvmsDMForm->ADODS_spfj);
    ui::LayoutGrid(ui->DBGrid2, {90, 90, 90, 90, 150}, {S("ID")});
}

void BasicItemsPage::BitBtn2Click() {
    fjlxForm->SetReopen([this] { ReopenRoomTypes(); });
    fjlxForm->PrepareAdd();
    ui::ShowModal(fjlxForm);
}

void BasicItemsPage::BitBtn3Click() {
    if (!catalogue::HasCurrentRow(zorvmsDMForm->ADODS_fjlx)) return;
    fjlxForm->SetReopen([this] { ReopenRoomTypes(); });
    fjlxForm->PrepareModify();
    ui::ShowModal(fjlxForm);
}

void BasicItemsPage::BitBtn4Click() {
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

void BasicItemsPage::ComboBox2Change() {
    db::Dataset& tags = zorvmsDMForm->ADODS_spfj;
    tags.SetFiltered(false);
    if (ui->ComboBox2->currentIndex() <= 0) return;
    const board::RoomType type = board::ParsePageCaption(ui->ComboBox2->currentText());
    tags.SetFilter(db::FilterEquals(S("名称"), type.name) + QStringLiteral(" and ") +
                   db::FilterEquals(S("性质"), type.nature));
    tags.SetFiltered(true);
}

void BasicItemsPage::BitBtn6Click() {
    spfjForm->SetReopen([this] { ReopenTags(); });
    spfjForm->PrepareAdd();
    ui::ShowModal(spfjForm);
}

void BasicItemsPage::BitBtn7Click() {
    plspfjForm->SetReopen([this] { ReopenTags(); });
    plspfjForm->Prepare();
    ui::ShowModal(plspfjForm);
}

void BasicItemsPage::BitBtn8Click() {
    db::Dataset& tags = zorvmsDMForm->ADODS_spfj;
    if (!catalogue::HasCurrentRow(tags)) return;
    if (TagInUse(tags.FieldByName(S("ID")).AsInteger())) {
        ui::Warn(S("此手牌正在使用，不能修改！"));
        return;
    }
    spfjForm->SetReopen([this] { ReopenTags(); });
    spfjForm->PrepareModify();
    ui::ShowModal(spfjForm);
}

void BasicItemsPage::BitBtn9Click() {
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
