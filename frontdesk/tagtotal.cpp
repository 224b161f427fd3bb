#include "frontdesk/tagtotal.h"

#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"

void RecomputeTagTotal(const QString& billNo, const QString& tagNo) {
    db::Connection& c = zorvmsDMForm->mainADOC;
    db::Dataset sum(&c, QStringLiteral("select sum([消费金额]) from [顾客消费] where "
                                       "[帐单号]=:zdh and [手牌号]=:bjh"));
    sum.SetParam(QStringLiteral("zdh"), billNo);
    sum.SetParam(QStringLiteral("bjh"), tagNo);
    sum.Open();
    const double total = sum.IsEmpty() ? 0 : money::Round(sum.Fields(0).AsFloat());
    db::Dataset update(&c, QStringLiteral("update [顾客开单] set [消费金额]=:xfje where "
                                          "[帐单号]=:zdh and [手牌号]=:bjh"));
    update.SetParam(QStringLiteral("xfje"), total);
    update.SetParam(QStringLiteral("zdh"), billNo);
    update.SetParam(QStringLiteral("bjh"), tagNo);
    update.ExecSQL();
}
