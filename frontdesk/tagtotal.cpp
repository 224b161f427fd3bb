#include "frontdesk/tagtotal.h"

#include "core/zorvmsDM.h"
#include "platform/db/connection.h"
#include "platform/db/money.h"
#include "platform/db/value.h"

namespace {
// Its parameters in order of appearance: the bill, then the tag.
const QString kSum =
    QStringLiteral("select sum([消费金额]) from [顾客消费] where [帐单号]=:zdh and [手牌号]=:bjh");
}  // namespace

TagTotalWriter::TagTotalWriter(db::Connection& c)
    : c_(c),
      update_(&c, QStringLiteral("update [顾客开单] set [消费金额]=:xfje where [帐单号]=:zdh and "
                                 "[手牌号]=:bjh")) {}

void TagTotalWriter::Recompute(const QString& billNo, const QString& tag) {
    // A single value, read without the dataset's row bookkeeping: this runs for every tag of
    // the house once a minute.
    const double total = money::Round(db::AsFloat(c_.Scalar(kSum, {billNo, tag})));
    update_.SetParam(QStringLiteral("xfje"), total);
    update_.SetParam(QStringLiteral("zdh"), billNo);
    update_.SetParam(QStringLiteral("bjh"), tag);
    update_.ExecSQL();
}

void RecomputeTagTotal(const QString& billNo, const QString& tag) {
    TagTotalWriter(zorvmsDMForm->mainADOC).Recompute(billNo, tag);
}
