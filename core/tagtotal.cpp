/*
 * Sums a tag's open consumption lines on a bill and either returns the total or writes it to the
 * open bill row. Reading and writing share one sum statement, so both arrive at the same figure.
 */
#include "core/tagtotal.h"

#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/value.h"

namespace {

const QString kOpenLinesSum = QStringLiteral(
    "select sum([消费金额]) from [顾客消费] where [帐单号]=:zdh and [手牌号]=:bjh and "
    "[结帐标志]=0");

}  // namespace

// Without matching lines SQL's sum is null, which is read as 0.
double OpenTagTotal(const QString& billNo, const QString& tag) {
    return money::Round(db::AsFloat(
        db::ReadValue(zorvmsDMForm->mainADOC, kOpenLinesSum, {{"zdh", billNo}, {"bjh", tag}})));
}

// Both statements are bound to the connection, which must outlive the writer.
TagTotalWriter::TagTotalWriter(db::Connection& c)
    : sum_(&c, kOpenLinesSum),
      update_(&c, QStringLiteral("update [顾客开单] set [消费金额]=:xfje where [帐单号]=:zdh and "
                                 "[手牌号]=:bjh and [结帐标志]=0")) {}

// Open lines of 30.00 and 12.50 write 42.50. The total is summed afresh, so repeating the call
// does no harm.
void TagTotalWriter::Recompute(const QString& billNo, const QString& tag) {
    db::Reopen(sum_, {{"zdh", billNo}, {"bjh", tag}});
    const double total = money::Round(sum_.IsEmpty() ? 0 : sum_.Fields(0).AsFloat());
    sum_.Close();
    update_.SetParam(QStringLiteral("xfje"), total);
    update_.SetParam(QStringLiteral("zdh"), billNo);
    update_.SetParam(QStringLiteral("bjh"), tag);
    update_.ExecSQL();
}

void RecomputeTagTotal(const QString& billNo, const QString& tag) {
    TagTotalWriter(zorvmsDMForm->mainADOC).Recompute(billNo, tag);
}
