/*
 * Brings each overdue schedule row to the shift due today and copies the result to the
 * technician's own row. RunShiftRotation reads the rotating shifts once, then walks the shared
 * schedule dataset, looking up each row's present and next shift. The schedule and technician
 * writes are committed together after the last row.
 */
#include "core/rotation.h"

#include <QStringList>

#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"

namespace {

const QString kShiftName = QStringLiteral("班次");
const QString kNotRotating = QStringLiteral("不自动轮班");

// The names of the shifts that take part in the rotation, in table order.
QStringList RotationList(db::Connection& c) {
    db::Dataset list(&c, QStringLiteral("select * from [班次]"));
    db::Reopen(list);
    QStringList names;
    for (list.First(); !list.Eof(); list.Next())
        if (!list.FieldByName(kNotRotating).AsBoolean())
            names << list.FieldByName(kShiftName).AsString();
    return names;
}

// Place of a shift in the list, names compared as the database compares them; -1 when absent.
qint64 PlaceOf(const QStringList& rotation, const QString& name) {
    // The first match wins, and the -1 for an absent name is used as a number by RunShiftRotation.
    for (qint64 i = 0; i < rotation.size(); ++i)
        if (rotation[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace

bool ShiftRotationEnabled(TzorvmsDMForm& dm) {
    db::Dataset switches(&dm.mainADOC, QStringLiteral("select * from [技师状态]"));
    db::Reopen(switches);
    // Only the first row's switches count, and an empty table means off.
    return !switches.IsEmpty() && switches.FieldByName(QStringLiteral("启用状态")).AsBoolean() &&
           switches.FieldByName(QStringLiteral("自动排班")).AsBoolean();
}

void RunShiftRotation(TzorvmsDMForm& dm, const QDate& today) {
    if (!ShiftRotationEnabled(dm)) return;
    db::Transaction tr(dm.mainADOC);
    const QStringList rotation = RotationList(dm.mainADOC);

    db::Dataset flag(&dm.mainADOC,
                     QStringLiteral("select [不自动轮班] from [班次] where [班次]=:bc"));
    db::Dataset shift(&dm.mainADOC, QStringLiteral("select * from [班次] where [班次]=:bc"));
    db::Dataset& schedule = db::Reopen(dm.ADODS_jspb);
    try {
        for (schedule.First(); !schedule.Eof(); schedule.Next()) {
            const QDate set = schedule.FieldByName(QStringLiteral("排班时间")).AsDateTime().date();
            // Each moved row is dated today below, so a second run on the same day skips it.
            if (!set.isValid() || set >= today) continue;
            const QString current = schedule.FieldByName(QStringLiteral("服务班次")).AsString();

            db::Reopen(flag, {{"bc", current}});
            // A shift name missing from the table is not skipped here and goes on to be placed in
            // the rotation.
            if (!flag.IsEmpty() && flag.Fields(0).AsBoolean()) continue;
            // With no rotating shift there is nowhere to move to: the row stays as it is.
            if (rotation.isEmpty()) continue;

            const qint64 at = PlaceOf(rotation, current);
            // With three shifts, place 1 and four days passed, (1 + 4) % 3 gives place 2. An
            // unknown shift has place -1, so one day passed gives 0, the first shift. The sum
            // can't be negative, because set is before today and at least one day is added.
            const QString next = rotation[int((at + set.daysTo(today)) % rotation.size())];

            db::Reopen(shift, {{"bc", next}});
            const bool found = !shift.IsEmpty();
            // When the shift's row isn't found, both times are written as empty text.
            const QString from =
                found ? shift.FieldByName(QStringLiteral("上班时间")).AsString() : QString();
            const QString to =
                found ? shift.FieldByName(QStringLiteral("下班时间")).AsString() : QString();

            schedule.Edit();
            schedule.FieldByName(QStringLiteral("排班时间")).SetValue(today);
            schedule.FieldByName(QStringLiteral("服务班次")).SetValue(next);
            schedule.FieldByName(QStringLiteral("起始时间")).SetValue(from);
            schedule.FieldByName(QStringLiteral("终止时间")).SetValue(to);
            schedule.Post();

            // The technician's row repeats the shift and its times, so it has to change along with
            // the schedule row.
            db::Run(dm.mainADOC,
                    QStringLiteral("update [技师] set [服务班次]=:fwbc,[起始时间]=:qssj,"
                                   "[终止时间]=:zzsj where [编号]=:bh"),
                    {{"fwbc", next},
                     {"qssj", from},
                     {"zzsj", to},
                     {"bh", schedule.FieldByName(QStringLiteral("技师编号")).AsString()}});
        }
        tr.Commit();
    } catch (...) {
        // The rows read no longer match the database once the transaction rolls back.
        schedule.Close();
        throw;
    }
}
