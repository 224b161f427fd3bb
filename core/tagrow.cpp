/*
 * Looks up a tag's room data and its unsettled bill by tag number. The room lookup borrows a query
 * shared through the data module, while the bill lookup builds a dataset of its own; both return
 * copies, so no result depends on an open query.
 */
#include "core/tagrow.h"

#include "core/zorvmsDM.h"
#include "platform/db/run.h"

TagRow ReadTagRow(TzorvmsDMForm& dm, const QString& tagNo) {
    db::Dataset& q = dm.ADOQ_spfjbhxx;
    q.Close();
    // A filter still active on the shared query could hide the row and make an existing tag look
    // missing.
    q.SetFiltered(false);
    db::Reopen(q, {{"bh", tagNo}});
    TagRow row;
    if (!q.IsEmpty()) {
        row.name = q.FieldByName(QStringLiteral("名称")).AsString();
        row.nature = q.FieldByName(QStringLiteral("性质")).AsString();
        row.state = q.FieldByName(QStringLiteral("状态")).AsString();
    }
    q.Close();
    return row;
}

// Needs the global data module to exist, as it is dereferenced unchecked.
TagRow ReadTagRow(const QString& tagNo) { return ReadTagRow(*zorvmsDMForm, tagNo); }

std::optional<OpenBill> ReadOpenBill(TzorvmsDMForm& dm, const QString& tagNo) {
    db::Dataset q(&dm.mainADOC,
                  QStringLiteral("select [帐单号],[进店时间],[押金金额],[消费金额],[备注] from "
                                 "[顾客开单] where [手牌号]=:sph and [结帐标志]=0"));
    db::Reopen(q, {{"sph", tagNo}});
    if (q.IsEmpty()) return std::nullopt;
    OpenBill bill;
    // Fields are read by position, so these indexes must follow the column order of the select
    // above.
    bill.billNo = q.Fields(0).AsString();
    bill.arrival = q.Fields(1).AsDateTime();
    bill.deposit = q.Fields(2).AsFloat();
    bill.amount = q.Fields(3).AsFloat();
    bill.note = q.Fields(4).AsString();
    return bill;
}

std::optional<OpenBill> ReadOpenBill(const QString& tagNo) {
    return ReadOpenBill(*zorvmsDMForm, tagNo);
}
