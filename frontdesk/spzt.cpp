/*
 * Shows one tag with its state and moves it on through four buttons. Each button checks the
 * operator's right first, then decides from the state text in Label4 rather than from the
 * database. Enabling and disabling go through Switch, whose update tests the stored state again;
 * the other two moves hand the tag and its room type to another form and write nothing here.
 * ShowTag has to fill the labels and the room type before a button is used.
 */
#include "frontdesk/spzt.h"

#include "core/board.h"
#include "core/login.h"
#include "core/tagrow.h"
#include "core/zorvmsDM.h"
#include "frontdesk/gkkd.h"
#include "frontdesk/yddjlr.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_spzt.h"

TspztForm* spztForm = nullptr;

namespace {

const QString kTagStatusRight = QStringLiteral("手牌状态");

}  // namespace

TspztForm::TspztForm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TspztForm>()) {
    ui->setupUi(this);
    ui::Connect(ui->SpeedButton1, &QToolButton::clicked, this, &TspztForm::SpeedButton1Click);
    ui::Connect(ui->SpeedButton2, &QToolButton::clicked, this, &TspztForm::SpeedButton2Click);
    ui::Connect(ui->SpeedButton3, &QToolButton::clicked, this, &TspztForm::SpeedButton3Click);
    ui::Connect(ui->SpeedButton4, &QToolButton::clicked, this, &TspztForm::SpeedButton4Click);
    FormCreate();
}

TspztForm::~TspztForm() = default;

void TspztForm::FormCreate() {
    RoomTypeName.clear();
    RoomTypeNature.clear();
}

// The labels are also the window's memory: the button handlers and Switch read the tag and state
// back from them.
void TspztForm::ShowTag(const QString& tagNo, const TagRow& row) {
    ui::SetPlainText(ui->Label3, tagNo);
    ui::SetPlainText(ui->Label4, row.state);
    RoomTypeName = row.name;
    RoomTypeNature = row.nature;
    ui::ShowModal(this);
}

void TspztForm::Refuse() { ui::Warn(QStringLiteral("没有可寄托的主单，不能改变其状态！")); }

void TspztForm::Switch(const QString& from, const QString& to, int picture) {
    const QString tagNo = ui->Label3->text();
    TzorvmsDMForm& dm = *zorvmsDMForm;
    // Set inside the guarded block and read after it, to tell a failed statement from an update
    // that matched no row.
    bool changed = false;
    if (!ui::Guard([&] {
            db::Transaction t(dm.mainADOC);
            // The old state in the condition guards against a stale window: if "可供" is shown but
            // the tag has become "占用" meanwhile, no row matches and the count is 0.
            changed = db::Run(dm.mainADOC,
                              QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh "
                                             "and [状态]=:old"),
                              {{"zt", to}, {"bh", tagNo}, {"old", from}}) > 0;
            if (changed) t.Commit();
        }))
        return;
    // The tag left the state shown since the window was filled.
    if (!changed) return Refuse();
    // The tile is repainted after the commit, so the board does not show a state that was not
    // stored.
    SetBoardTagImage(tagNo, picture);
    RefreshMainWindow();
    accept();
}

// An occupied or reserved tag cannot be freed from here. A tag that is already available just
// closes the window.
void TspztForm::SpeedButton1Click() {
    if (!CheckOperatorRight(kTagStatusRight)) return;
    const QString state = ui->Label4->text();
    if (state == kTagOccupied || state == kTagReserved) return Refuse();
    if (state == kTagDisabled) return Switch(kTagDisabled, kTagAvailable, board::kAvailable);
    accept();
}

void TspztForm::SpeedButton4Click() {
    if (!CheckOperatorRight(kTagStatusRight)) return;
    const QString state = ui->Label4->text();
    if (state == kTagOccupied || state == kTagReserved) return Refuse();
    if (state == kTagAvailable) return Switch(kTagAvailable, kTagDisabled, board::kDisabled);
    accept();
}

void TspztForm::SpeedButton2Click() {
    if (!CheckOperatorRight(QStringLiteral("顾客开单"))) return;
    const QString state = ui->Label4->text();
    if (state == kTagDisabled) return Refuse();
    // A reserved tag can be opened like an available one, and its state is passed along. An
    // occupied tag skips this and the window closes.
    if (state == kTagAvailable || state == kTagReserved)
        ShowOpenOrder(ui->Label3->text(), RoomTypeName, RoomTypeNature, state);
    accept();
}

void TspztForm::SpeedButton3Click() {
    if (!CheckOperatorRight(QStringLiteral("预订管理"))) return;
    const QString state = ui->Label4->text();
    if (state == kTagOccupied || state == kTagDisabled) return Refuse();
    // For a tag already reserved no second entry is started; the window just closes.
    if (state == kTagAvailable)
        yddjlrForm->ShowNew(ui->Label3->text(), RoomTypeName, RoomTypeNature);
    accept();
}
