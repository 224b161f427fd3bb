/*
 * Lists the billing types and hands each change to other code: adding and modifying go to the
 * shared jflxForm, deleting to DeleteUnlessInUse. All three pass ReopenBillingTypes along as the
 * refresh, which reads the grid from the database again. Leaving is handed to the Exit callback.
 */
#include "settings/zdjfpage.h"

#include <QTableView>

#include "core/catalogue.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "settings/jflx.h"
#include "settings/pagetools.h"
#include "ui_zdjfpage.h"

namespace {

// A billing type is in use while a room type, a goods item or an unsettled line names it:
// the minute tick would stop pricing those lines.
bool BillingTypeInUse(const QString& name) {
    // The query gives 1 if one of the three tables names the type and no value otherwise, so a
    // result that is not null means in use. A type named only by lines whose [结帐标志] is 1 counts as
    // free.
    return !db::ReadValue(zorvmsDMForm->mainADOC,
                          S("select 1 where exists (select 1 from [房间类型] where "
                            "[计费方式]=:jflx) or exists (select 1 from [商品信息] where "
                            "[计费方式]=:jflx) or exists (select 1 from [顾客消费] where "
                            "[计费方式]=:jflx and [结帐标志]=0)"),
                          {{"jflx", name}})
                .isNull();
}

}  // namespace

BillingTypesPage::BillingTypesPage(QWidget* parent)
    : QWidget(parent), ui(new Ui::BillingTypesPage) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid10, &zorvmsDMForm->ADODS_zdjf);
    const std::pair<QAbstractButton*, void (BillingTypesPage::*)()> buttons[] = {
        {ui->BitBtn32, &BillingTypesPage::BitBtn32Click},
        {ui->BitBtn33, &BillingTypesPage::BitBtn33Click},
        {ui->BitBtn34, &BillingTypesPage::BitBtn34Click},
        {ui->BitBtn35, &BillingTypesPage::BitBtn35Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    ui::Connect(ui->DBGrid10, &QTableView::doubleClicked, this, &BillingTypesPage::BitBtn33Click);
}

BillingTypesPage::~BillingTypesPage() = default;

void BillingTypesPage::Close() { zorvmsDMForm->ADODS_zdjf.Close(); }

void BillingTypesPage::ReopenBillingTypes() {
    db::Reopen(zorvmsDMForm->ADODS_zdjf);
    ui::LayoutGrid(ui->DBGrid10, {80, 90, 90, 100, 150, 80, 140}, {},
                   {S("单位价格(元)"), S("最高消费")});
}

void BillingTypesPage::BitBtn32Click() {
    // The refresh is handed in before each showing, here and in BitBtn33Click, so the dialog calls
    // back to this page.
    jflxForm->SetReopen([this] { ReopenBillingTypes(); });
    jflxForm->PrepareAdd();
    ui::ShowModal(jflxForm);
}

void BillingTypesPage::BitBtn33Click() {
    // The button can be pressed while the grid is empty; then there is no row to modify.
    if (!catalogue::HasCurrentRow(zorvmsDMForm->ADODS_zdjf)) return;
    jflxForm->SetReopen([this] { ReopenBillingTypes(); });
    jflxForm->PrepareModify();
    ui::ShowModal(jflxForm);
}

void BillingTypesPage::BitBtn34Click() {
    db::Dataset& types = zorvmsDMForm->ADODS_zdjf;
    if (!catalogue::HasCurrentRow(types)) return;
    const QString name = types.FieldByName(S("包厢计费类型")).AsString();
    // The callbacks hold name and types by reference, so they are valid only until this handler
    // returns.
    DeleteUnlessInUse({
        [&name] { return BillingTypeInUse(name); },
        S("此计费类型正在使用，不能删除！"),
        S("确定删除该类型信息吗？"),
        ui::kCaptionDelete,
        [&types] { types.Delete(); },
        [this] { ReopenBillingTypes(); },
    });
}

void BillingTypesPage::BitBtn35Click() {
    // Exit is empty until an owner sets it; the button then does nothing.
    if (Exit) Exit();
}
