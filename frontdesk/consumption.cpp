/*
 * Books consumption lines with parameterised inserts on the shared connection: one into [顾客消费],
 * which checks the bounds first and gives back the new row's id, and one into the slip table
 * [新增消费]. Neither opens a transaction, so a caller that needs both rows to stand or fall together
 * wraps them in its own, as WriteCancel in the cancel dialog does. Only the booking insert checks
 * bounds, and WriteCancel calls it first, so an out-of-range line throws before its slip row is
 * written.
 */
#include "frontdesk/consumption.h"

#include <stdexcept>

#include "core/login.h"
#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/run.h"
#include "platform/ui/number.h"

namespace {

// A line no till can mean is refused before anything of it is written; the caller's
// transaction then leaves the bill as it was.
void RequireBounds(const ConsumptionLine& line) {
    // Both ranges reach below zero because cancels are booked as negative lines: 2 cancelled at 30
    // arrive here as quantity -2 and amount -60.
    const ui::NumberRule quantity{QStringLiteral("消费数量"), -ui::kMaxQuantity, ui::kMaxQuantity,
                                  true};
    const ui::NumberRule amount{QStringLiteral("消费金额"), -ui::kMaxAmount, ui::kMaxAmount, true};
    // Quantity is checked before amount, so when both are out of range the message names the
    // quantity.
    for (const auto& [value, rule] : {std::pair{line.quantity, quantity}, {line.amount, amount}}) {
        const ui::NumberFault fault = ui::BoundsFault(value, rule);
        if (fault != ui::NumberFault::None)
            throw std::runtime_error(ui::NumberFaultText(fault, rule, {}).toStdString());
    }
}

}  // namespace

// The insert is tied to the data module's connection here, so zorvmsDMForm must exist before a
// writer is built.
ConsumptionLineWriter::ConsumptionLineWriter()
    : insert_(&zorvmsDMForm->mainADOC,
              QStringLiteral("insert into [顾客消费] ([帐单号],[手牌号],[消费项目],[项目单价],"
                             "[打折比例],[消费数量],[消费金额],[服务生],[消费时间],[记帐人],"
                             "[计费方式],[结帐标志]) values(:zdh,:bjh,:xfxm,:xmdj,:dzbl,:xfsl,"
                             ":xfje,:fws,:xfsj,:jzr,:jffs,:jzbz)")) {}

// Each call sets all twelve parameters again, so nothing of the previous line carries over when
// one writer books a run. The amount is stored as given and not worked out from price and
// quantity; the caller must keep the three consistent.
qint64 ConsumptionLineWriter::Insert(const ConsumptionLine& line) {
    RequireBounds(line);
    db::Dataset& q = insert_;
    q.SetParam(QStringLiteral("zdh"), line.billNo);
    q.SetParam(QStringLiteral("bjh"), line.tagNo);
    q.SetParam(QStringLiteral("xfxm"), line.item);
    q.SetParam(QStringLiteral("xmdj"), line.price);
    q.SetParam(QStringLiteral("dzbl"), 1.0);
    q.SetParam(QStringLiteral("xfsl"), line.quantity);
    q.SetParam(QStringLiteral("xfje"), line.amount);
    q.SetParam(QStringLiteral("fws"), line.waiter);
    q.SetParam(QStringLiteral("xfsj"), line.time);
    q.SetParam(QStringLiteral("jzr"), CurrentOperator);
    q.SetParam(QStringLiteral("jffs"), line.billingMode);
    q.SetParam(QStringLiteral("jzbz"), false);
    // The id is read straight after this insert; another insert on the same connection in between
    // would change what LastInsertRowId gives.
    q.ExecSQL();
    // [编号] is the table's rowid.
    return zorvmsDMForm->mainADOC.LastInsertRowId();
}

qint64 InsertConsumptionLine(const ConsumptionLine& line) {
    // Builds a writer for this one line; a loop should hold its own ConsumptionLineWriter instead.
    return ConsumptionLineWriter().Insert(line);
}

void AppendSlipRow(const ConsumptionLine& line) {
    db::Run(zorvmsDMForm->mainADOC,
            QStringLiteral("insert into [新增消费] ([帐单号],[手牌号],[消费项目],[单价],[数量],"
                           "[金额],[服务生],[消费时间],[记帐人]) values(:zdh,:bjh,:xfxm,:dj,"
                           ":sl,:je,:fws,:xfsj,:jzr)"),
            {{"zdh", line.billNo},
             {"bjh", line.tagNo},
             {"xfxm", line.item},
             {"dj", line.price},
             {"sl", line.quantity},
             {"je", line.amount},
             {"fws", line.waiter},
             {"xfsj", line.time},
             {"jzr", CurrentOperator}});
}
