/*
 * Moves a guest's open bill from one hand tag to another. LaunchTagSwap is the way in: it checks
 * the right, the selection and the occupied state, then has Prepare fill the form and shows it.
 * BitBtn1Click validates the chosen tag and calls SwapTag, which makes all the database changes in
 * one transaction; the two board tiles follow after that has succeeded. The old tag is carried
 * between these steps as the text of Label3.
 */
#include "frontdesk/thsp.h"

#include <stdexcept>

#include "core/board.h"
#include "core/login.h"
#include "core/tagrow.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_thsp.h"

TthspForm* thspForm = nullptr;

namespace {

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

// A statement of the swap that must change a row; throws (rolling the swap back) when it
// changed none.
void Require(int changed, const QString& what) {
    // The count is the number of rows the statement changed. The text passed in names the tag and
    // the cause, and becomes the start of the exception's message.
    if (changed == 0)
        throw std::runtime_error((what + QStringLiteral("，调换手牌没有执行！")).toStdString());
}

// Moves the open bill of tag `from` to tag `to` in one transaction: the open bill row, the
// commission rows of the open lines and the open lines name `to`; `from` becomes "可供", `to`
// "占用".
void SwapTag(const QString& from, const QString& to) {
    // Shared by the three statements that move rows; the state updates below bind their own
    // values.
    const db::Params params = {{"newsph", to}, {"oldsph", from}};
    db::Transaction t(Db());
    Require(db::Run(Db(),
                    QStringLiteral("update [顾客开单] set [手牌号]=:newsph where [手牌号]=:oldsph "
                                   "and [结帐标志]=0"),
                    params),
            QStringLiteral("手牌") + from + QStringLiteral("没有未结帐单"));
    // The commission rows follow the lines they belong to, read before the lines move.
    db::Run(Db(),
            QStringLiteral("update [员工提成] set [手牌号]=:newsph where [手牌号]=:oldsph and "
                           "[标记编号] in (select [编号] from [顾客消费] where [手牌号]=:oldsph "
                           "and [结帐标志]=0)"),
            params);
    // Has to stay after the commission update, whose subquery finds the lines by the old tag.
    // Neither is wrapped in Require, because a bill without lines or commissions is a valid one to
    // move. Settled lines keep the old tag.
    db::Run(Db(),
            QStringLiteral("update [顾客消费] set [手牌号]=:newsph where [手牌号]=:oldsph and "
                           "[结帐标志]=0"),
            params);
    // Run once per tag: moving A01 to A05 leaves A01 "可供" and A05 "占用". A tag number without a row
    // changes nothing, so Require then undoes the moves above as well.
    const QString setState = QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh");
    Require(db::Run(Db(), setState, {{"zt", kTagAvailable}, {"bh", from}}),
            QStringLiteral("手牌") + from + QStringLiteral("没有找到"));
    Require(db::Run(Db(), setState, {{"zt", kTagOccupied}, {"bh", to}}),
            QStringLiteral("手牌") + to + QStringLiteral("没有找到"));
    t.Commit();
}

}  // namespace

TthspForm::TthspForm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TthspForm>()) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TthspForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TthspForm::BitBtn2Click);
}

TthspForm::~TthspForm() = default;

void TthspForm::Prepare(const QString& tagNo) {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(db::ReadTexts(
        Db(), QStringLiteral("select [编号] from [手牌房间] where [状态]=:zt order by [编号]"),
        {{"zt", kTagAvailable}}));
    // Filling an empty combo box selects its first entry. Clearing that makes the operator choose,
    // as an empty text is refused by BitBtn1Click.
    ui->ComboBox1->setCurrentIndex(-1);
    ui::SetPlainText(ui->Label3, tagNo);
    ui->ComboBox1->setFocus();
}

void TthspForm::BitBtn1Click() {
    const QString to = ui->ComboBox1->currentText().trimmed();
    const QString from = ui->Label3->text();
    if (to.isEmpty()) {
        ui::Refuse(ui->ComboBox1, QStringLiteral("调整手牌不能为空！"), ui::MsgStyle::Error);
        return;
    }
    if (to == from) {
        ui::Refuse(ui->ComboBox1, QStringLiteral("调整手牌不能和原来手牌相同！"));
        return;
    }
    // Read again at the click, since the bill may have been settled while the form was open.
    // Without an open bill or a bill number the click ends here and the form stays open.
    const std::optional<OpenBill> bill = ReadOpenBill(from);
    if (!bill || bill->billNo.isNull()) return;
    // On failure the form stays open and the tiles keep their pictures, matching the rolled-back
    // rows.
    if (!ui::Guard([&] { SwapTag(from, to); })) return;
    SetBoardTagImage(from, board::kAvailable);
    SetBoardTagImage(to, board::kOccupied);
    RefreshMainWindow();
    accept();
}

void TthspForm::BitBtn2Click() { reject(); }

void LaunchTagSwap(const QString& tagNo) {
    // The guard spans the whole launch, so a failing read of the tag's state or of the available
    // tags is handled here too.
    ui::Guard([&] {
        if (!CheckOperatorRight(QStringLiteral("更换手牌"))) return;
        if (tagNo.isEmpty()) {
            ui::Warn(QStringLiteral("请选择手牌后进行调整！"));
            return;
        }
        // The state comes from the tag's stored row, not from the picture on the board, which may
        // be behind.
        if (ReadTagRow(tagNo).state != kTagOccupied) {
            ui::Warn(QStringLiteral("不能对处于非占用状态的手牌进行此项操作！"));
            return;
        }
        // The form object must already exist. Prepare comes before showing because it clears the
        // previous choice and sets the tag that BitBtn1Click will move.
        thspForm->Prepare(tagNo);
        ui::ShowModal(thspForm);
    });
}
