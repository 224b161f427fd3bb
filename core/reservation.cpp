/*
 * Keeps a tag's state in step with its pending reservations. Both functions test the present state
 * before SetTagState writes, and neither opens a transaction, so the check and the write hold
 * together only inside the caller's.
 */
#include "core/reservation.h"

#include "core/tagrow.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"

const QString kReservationPending = QStringLiteral("预订中");
const QString kReservationCancelled = QStringLiteral("已取消");

namespace {

int SetTagState(TzorvmsDMForm& dm, const QString& tagNo, const QString& state) {
    return db::Run(dm.mainADOC, QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh"),
                   {{"zt", state}, {"bh", tagNo}});
}

}  // namespace

bool ReleaseReservedTag(TzorvmsDMForm& dm, const QString& tagNo) {
    const QVariant other = db::ReadValue(
        dm.mainADOC,
        QStringLiteral("select [编号] from [预订包间] where [房间编号]=:fjbh and [预订状态]=:ydzt"),
        {{"fjbh", tagNo}, {"ydzt", kReservationPending}});
    // The caller must have deleted or cancelled its own row first, or this query would find it and
    // keep the tag.
    if (!other.isNull()) return false;
    // A tag without a row counts as available.
    if (ReadTagRow(dm, tagNo).state == kTagOccupied) return false;
    SetTagState(dm, tagNo, kTagAvailable);
    return true;
}

bool ReserveTag(TzorvmsDMForm& dm, const QString& tagNo) {
    const QString state = ReadTagRow(dm, tagNo).state;
    // Occupied is never overwritten.
    if (state == kTagOccupied || state == kTagReserved) return false;
    // A tag without a row changes nothing.
    return SetTagState(dm, tagNo, kTagReserved) > 0;
}
