/*
 * Moves one consumption line from its tag to the open bill of another tag. The opener calls
 * Prepare with the line and then shows the dialog; BitBtn1Click checks the chosen tag, offers the
 * slip and runs WriteTransfer under ui::Guard. OpenBillNo, LineId and the source tag in Label5
 * carry the line between these steps, so Prepare has to run before each showing. Confirmed turns
 * true only after the commit, which lets the opener tell a transfer from a cancel.
 */
#include "frontdesk/xfzd.h"

#include <stdexcept>

#include "core/board.h"
#include "core/tagrow.h"
#include "core/tagtotal.h"
#include "core/zorvmsDM.h"
#include "frontdesk/xfzdreport.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_xfzd.h"

TxfzdForm* xfzdForm = nullptr;

namespace {

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

}  // namespace

TxfzdForm::TxfzdForm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TxfzdForm>()) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TxfzdForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TxfzdForm::BitBtn2Click);
    FormCreate();
}

TxfzdForm::~TxfzdForm() = default;

// Prepare calls this too, so nothing of the previous line survives when the dialog is used again.
void TxfzdForm::FormCreate() {
    OpenBillNo.clear();
    LineId = 0;
    Confirmed = false;
    quantityText_.clear();
    amountText_.clear();
}

void TxfzdForm::Prepare(const TransferSource& line) {
    FormCreate();
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(db::ReadTexts(
        Db(), QStringLiteral("select [编号] from [手牌房间] where [状态]=:zt order by [编号]"),
        {{"zt", kTagOccupied}}));
    // Adding items to an empty combo box makes the first one current. Index -1 undoes that, so
    // confirming without a choice gives an empty text and is refused in BitBtn1Click.
    ui->ComboBox1->setCurrentIndex(-1);
    ui::SetPlainText(ui->Label5, line.tagNo);
    ui::SetPlainText(ui->Label6, line.item);
    ui::SetPlainText(ui->Label7, money::Format(line.amount));
    OpenBillNo = line.billNo;
    LineId = line.lineId;
    quantityText_ = line.quantityText;
    amountText_ = line.amountText;
    ui->ComboBox1->setFocus();
}

// Needs no query: the texts come from what Prepare stored and from the chosen target. The slip has
// no dataset of its own, so these labels carry all that varies on it.
void TxfzdForm::PreviewSlip(const QString& target) {
    TxfzdreportForm& slip = *xfzdreportForm;
    slip.SetLabel(QStringLiteral("QRLabel10"), ui->Label5->text());
    slip.SetLabel(QStringLiteral("QRLabel11"), target);
    slip.SetLabel(QStringLiteral("QRLabel7"), ui->Label6->text());
    slip.SetLabel(QStringLiteral("QRLabel8"), quantityText_);
    slip.SetLabel(QStringLiteral("QRLabel9"), amountText_);
    slip.SetLabel(
        QStringLiteral("QRLabel12"),
        QStringLiteral("打印时间：") + ui::Now().toString(QStringLiteral("yy-MM-dd hh:mm")));
    slip.Preview();
}

void TxfzdForm::WriteTransfer(const QString& target, const QString& targetBill) {
    const QString source = ui->Label5->text();
    // The line, its commission row and both totals belong to one transaction; an exception on the
    // way leaves it uncommitted.
    db::Transaction t(Db());
    // The line moves only from where the sheet showed it, still open; else nothing moves.
    const int moved = db::Run(
        Db(),
        QStringLiteral("update [顾客消费] set [帐单号]=:zdh,[手牌号]=:bjh where [编号]=:bh and "
                       "[帐单号]=:oldzdh and [手牌号]=:oldbjh and [结帐标志]=0"),
        {{"zdh", targetBill},
         {"bjh", target},
         {"bh", LineId},
         {"oldzdh", OpenBillNo},
         {"oldbjh", source}});
    // No match means the line was settled, moved or removed after the sheet read it. The throw
    // skips the commit, and BitBtn1Click then returns with the dialog still open.
    if (moved != 1)
        throw std::runtime_error(
            QStringLiteral("此消费项目已不在当前手牌的未结帐单上，不能转单！").toStdString());
    // The number of rows changed is not tested, so a line without a commission row can be moved as
    // well.
    db::Run(
        Db(),
        QStringLiteral("update [员工提成] set [帐单号]=:zdh,[手牌号]=:bjh where [标记编号]=:bjbh"),
        {{"zdh", targetBill}, {"bjh", target}, {"bjbh", LineId}});
    // Both totals are recomputed after the update, because the line has left one tag and joined
    // the other.
    RecomputeTagTotal(OpenBillNo, source);
    RecomputeTagTotal(targetBill, target);
    t.Commit();
}

void TxfzdForm::BitBtn1Click() {
    const QString target = ui->ComboBox1->currentText().trimmed();
    if (target.isEmpty()) {
        ui::Refuse(ui->ComboBox1, QStringLiteral("目标手牌不能为空！"), ui::MsgStyle::Error);
        return;
    }
    // The update would accept the same tag and still count one row as moved, so this has to be
    // caught here.
    if (target == ui->Label5->text()) {
        ui::Refuse(ui->ComboBox1, QStringLiteral("目标手牌不能和当前手牌相同！"));
        return;
    }
    // A line on a tag without an open bill would never reach checkout.
    const std::optional<OpenBill> targetBill = ReadOpenBill(target);
    if (!targetBill || targetBill->billNo.isNull()) {
        ui::Refuse(ui->ComboBox1, QStringLiteral("目标手牌没有未结帐单，不能转单！"));
        return;
    }
    if (ui::Ask(QStringLiteral("您需要打印转单项目清单吗？"))) PreviewSlip(target);
    if (!ui::Guard([&] { WriteTransfer(target, targetBill->billNo); })) return;
    RefreshMainWindow();
    Confirmed = true;
    accept();
}

void TxfzdForm::BitBtn2Click() { reject(); }
