/*
 * Cancels part or all of a booked item by adding a negative line, leaving the original line
 * untouched. Prepare loads the source line and works out how much of the item still stands;
 * BitBtn1Click checks the typed quantity against that and calls WriteCancel. WriteCancel books the
 * line and its slip row, has the tag's total recomputed and lowers the commission rows, all in one
 * transaction. The standing quantity and the commission step both look at the item's open lines
 * through OpenLinesOf, so they match names in the same way. Prepare must run before each showing,
 * as the dialog keeps its state between uses.
 */
#include "frontdesk/gktc.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/board.h"
#include "core/linemarks.h"
#include "core/tagtotal.h"
#include "core/zorvmsDM.h"
#include "frontdesk/consumption.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_gktc.h"

TgktcForm* gktcForm = nullptr;

namespace {

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

// Refuses the quantity typed with its text selected, so the next typing replaces it.
bool RefuseQuantity(QLineEdit* field, const QString& text,
                    ui::MsgStyle style = ui::MsgStyle::Warning) {
    ui::Refuse(field, text, style);
    field->selectAll();
    // The result is false in every case, so TakeQuantity can refuse and return in one statement.
    return false;
}

// The open lines of a bill and tag named exactly one of the names, in line order: id and
// quantity.
struct ItemLine {
    qint64 id;
    double quantity;
};
std::vector<ItemLine> OpenLinesOf(const QString& billNo, const QString& tagNo,
                                  const QStringList& names) {
    // Only unsettled lines are read; what has been paid for neither counts as standing nor has its
    // commission lowered.
    db::Dataset lines(&Db(), QStringLiteral("select [编号],[消费项目],[消费数量] from [顾客消费] "
                                            "where [帐单号]=:zdh and [手牌号]=:bjh and "
                                            "[结帐标志]=0 order by [编号]"));
    db::Reopen(lines, {{"zdh", billNo}, {"bjh", tagNo}});
    std::vector<ItemLine> found;
    // Compared here, exactly: the column compares text without regard to case.
    for (; !lines.Eof(); lines.Next())
        if (names.contains(lines.Fields(1).AsString()))
            found.push_back({lines.Fields(0).AsInteger(), lines.Fields(2).AsFloat()});
    return found;
}

// The cancelled quantity comes off the commission row of the cancelled line first, and what
// is left off those of the item's other open lines on the bill and tag, in line order; no
// commission quantity goes below 0.
void TakeOffCommissions(const TgktcForm& f, double quantity) {
    std::vector<qint64> ids{f.LineId};
    for (const ItemLine& line : OpenLinesOf(f.OpenBillNo, f.TagNo, {f.ItemName}))
        if (line.id != f.LineId) ids.push_back(line.id);
    double left = quantity;
    for (const qint64 id : ids) {
        if (left <= 0) break;
        const QVariant held = db::ReadValue(
            Db(), QStringLiteral("select [数量] from [员工提成] where [标记编号]=:bjbh"),
            {{"bjbh", id}});
        // A line without a commission row, or with nothing left on it, is passed over and uses up
        // none of the quantity. If the rows run out, the rest is dropped.
        if (db::IsNull(held) || db::AsFloat(held) <= 0) continue;
        const double taken = std::min(db::AsFloat(held), left);
        db::Run(Db(), QStringLiteral("update [员工提成] set [数量]=:sl where [标记编号]=:bjbh"),
                {{"sl", money::Round(db::AsFloat(held) - taken)}, {"bjbh", id}});
        // Rounding at each step removes binary residue, so the loop stops on 0 and does not go on
        // to the next row for a stray fraction.
        left = money::Round(left - taken);
    }
}

}  // namespace

double StandingQuantity(const QString& billNo, const QString& tagNo, const QString& item) {
    double standing = 0;
    // Cancel lines are stored with negative quantities, so a plain sum is enough: 5 booked and 2
    // cancelled give 5 + (-2) = 3.
    for (const ItemLine& line : OpenLinesOf(billNo, tagNo, {item, item + kCancelSuffix}))
        standing += line.quantity;
    return money::Round(standing);
}

TgktcForm::TgktcForm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TgktcForm>()) {
    ui->setupUi(this);
    ui::MakeDecimalField(ui->Edit1, QStringLiteral("退单数量"));
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TgktcForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TgktcForm::BitBtn2Click);
    FormCreate();
}

TgktcForm::~TgktcForm() = default;

void TgktcForm::FormCreate() {
    OpenBillNo.clear();
    TagNo.clear();
    ItemName.clear();
    LineServer.clear();
    BillingMode.clear();
    ItemPrice = 0;
    CancellableQty = 0;
    LineId = 0;
    // The dialog is reused, so without this reset a cancel written earlier would still read as
    // confirmed after the next one is abandoned.
    Confirmed = false;
}

void TgktcForm::Prepare(const CancelSource& line) {
    FormCreate();
    OpenBillNo = line.billNo;
    TagNo = line.tagNo;
    ItemName = line.item;
    LineServer = line.server;
    ItemPrice = line.price;
    LineId = line.lineId;
    // CancelSource does not carry the billing mode, so it is read from the booked line; the cancel
    // line is then written with the same mode.
    BillingMode = db::AsString(
        db::ReadValue(Db(), QStringLiteral("select [计费方式] from [顾客消费] where [编号]=:bh"),
                      {{"bh", LineId}}));
    // Counts the item across the tag's bill, not just the selected line: with open lines of 1 and
    // 3, up to 4 can be cancelled from either.
    CancellableQty = StandingQuantity(OpenBillNo, TagNo, ItemName);
    ui->Edit1->setText(QStringLiteral("1"));
    ui::SetPlainText(ui->Label3, QStringLiteral("可退数量：") + money::Format(CancellableQty));
    ui->Edit1->setFocus();
    ui->Edit1->selectAll();
}

bool TgktcForm::TakeQuantity(double* quantity) {
    QLineEdit* field = ui->Edit1;
    const ui::NumberRule rule{QStringLiteral("退单数量"), 0, ui::kMaxQuantity, true};
    const QString text = field->text().trimmed();
    double typed = 0;
    const ui::NumberFault fault =
        text.isEmpty() ? ui::NumberFault::NotANumber : ui::ParseNumber(text, rule, &typed);
    // A quantity beyond the field's bound is refused by the field's own rule.
    if (fault == ui::NumberFault::TooLarge) return ui::ReadNumber(field, quantity);
    // The rounded value is tested, so a positive entry that rounds to nothing, such as 0.004, is
    // refused like an empty field.
    if (fault != ui::NumberFault::None || money::Round(typed) <= 0) {
        return RefuseQuantity(field, QStringLiteral("退单数量不能为空！"), ui::MsgStyle::Error);
    }
    *quantity = typed;
    return true;
}

// All four writes commit together; a throw in any of them reaches Guard in BitBtn1Click before the
// commit. Cancelling 2 at a price of 30 books quantity -2 and amount -60.
void TgktcForm::WriteCancel(double quantity) {
    db::Transaction t(Db());
    ConsumptionLine line;
    line.billNo = OpenBillNo;
    line.tagNo = TagNo;
    line.item = ItemName + kCancelSuffix;
    line.price = ItemPrice;
    line.quantity = -quantity;
    // 0.0 - x, not -x: a line at a price of 0 cancels to 0, not to -0.
    line.amount = 0.0 - money::Round(quantity * ItemPrice);
    line.waiter = LineServer;
    line.time = ui::Now();
    line.billingMode = BillingMode;
    InsertConsumptionLine(line);
    AppendSlipRow(line);
    // Has to follow the insert, so that the recomputed total can take in the negative line.
    RecomputeTagTotal(OpenBillNo, TagNo);
    TakeOffCommissions(*this, quantity);
    t.Commit();
}

void TgktcForm::BitBtn1Click() {
    double quantity = 0;
    if (!TakeQuantity(&quantity)) return;
    // Both sides are rounded, so cancelling exactly what stands is not refused over a binary
    // fraction.
    if (money::Round(quantity) > money::Round(CancellableQty)) {
        RefuseQuantity(ui->Edit1, QStringLiteral("退单数量有误，可退数量为：") +
                                      money::Format(CancellableQty));
        return;
    }
    // After a failed write the dialog stays open and Confirmed stays false, so the caller does not
    // take the cancel as done.
    if (!ui::Guard([&] { WriteCancel(quantity); })) return;
    RefreshMainWindow();
    Confirmed = true;
    accept();
}

void TgktcForm::BitBtn2Click() { reject(); }
