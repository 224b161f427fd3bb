/*
 * Shows the member levels in a grid and lets the operator add, change and delete them. The grid is
 * bound to ADODS_hydj, which the handlers also use to find the current level. Adding and changing
 * go through the shared dialog hydjForm, which must exist by then and is given ReopenLevels as its
 * way to refresh the grid.
 */
#include "settings/hydjpage.h"

#include <QTableView>

#include "core/catalogue.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "settings/hydj.h"
#include "ui_hydjpage.h"

MemberLevelsPage::MemberLevelsPage(QWidget* parent)
    : QWidget(parent), ui(new Ui::MemberLevelsPage) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid8, &zorvmsDMForm->ADODS_hydj);
    ui::Connect(ui->BitBtn29, &QPushButton::clicked, this, &MemberLevelsPage::BitBtn29Click);
    ui::Connect(ui->BitBtn30, &QPushButton::clicked, this, &MemberLevelsPage::BitBtn30Click);
    ui::Connect(ui->BitBtn31, &QPushButton::clicked, this, &MemberLevelsPage::BitBtn31Click);
    // A double click takes the same path as the modify button, including its test for a current
    // row.
    ui::Connect(ui->DBGrid8, &QTableView::doubleClicked, this, &MemberLevelsPage::BitBtn30Click);
}

MemberLevelsPage::~MemberLevelsPage() = default;

void MemberLevelsPage::Close() { zorvmsDMForm->ADODS_hydj.Close(); }

void MemberLevelsPage::ReopenLevels() {
    db::Reopen(zorvmsDMForm->ADODS_hydj);
    ui::LayoutGrid(ui->DBGrid8, {125, 125, 125, 125});
}

void MemberLevelsPage::BitBtn29Click() {
    // The callback is set before each showing, so a save in the shared dialog refreshes this
    // page's grid.
    hydjForm->SetReopen([this] { ReopenLevels(); });
    hydjForm->PrepareAdd();
    ui::ShowModal(hydjForm);
}

void MemberLevelsPage::BitBtn30Click() {
    if (!catalogue::HasCurrentRow(zorvmsDMForm->ADODS_hydj)) return;
    hydjForm->SetReopen([this] { ReopenLevels(); });
    // False means the level was no longer found when its row was read again, and the dialog stays
    // hidden.
    if (hydjForm->PrepareModify()) ui::ShowModal(hydjForm);
}

void MemberLevelsPage::BitBtn31Click() {
    db::Dataset& levels = zorvmsDMForm->ADODS_hydj;
    if (!catalogue::HasCurrentRow(levels)) return;
    // Members of the level keep its name; the till then gives them no discount.
    if (!ui::Ask(QString::fromUtf8("确定删除该等级信息吗？"), ui::kCaptionDelete)) return;
    levels.Delete();
}
