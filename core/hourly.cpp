/*
 * Prices a number of minutes in three bands. Below openTime2 the charge is fee2, then fee1 until
 * startAfter, and from there fee1 plus the units and slices used since. FindHourlyRule loads a
 * rule by name through ReadHourlyRule, and ComputeHourlyCharge then works on that copy without the
 * database.
 */
#include "core/hourly.h"

#include "platform/db/dataset.h"
#include "platform/db/run.h"

const QString kWholeUnitRemainder = QStringLiteral("按一个计费单位计费");

qint64 ElapsedMinutes(const QDateTime& start, const QDateTime& now) {
    return qAbs(start.secsTo(now)) / 60;
}

std::optional<double> ComputeHourlyCharge(const HourlyRule& rule, qint64 minutes) {
    if (rule.unit < 1 || rule.slice < 1) return std::nullopt;
    double charge;
    // Tested first, so fee2 still applies when openTime2 lies beyond startAfter.
    if (minutes < rule.openTime2) {
        charge = rule.fee2;
    } else if (minutes < rule.startAfter) {
        charge = rule.fee1;
    } else {
        // With startAfter 60, unit 60, slice 15, unitPrice 30 and fee1 50, 160 minutes give billed
        // 100, units 1 and rest 40. Two full slices add 15, so the charge is 95; the whole-unit
        // rule adds 30 and makes it 110.
        const qint64 billed = minutes - rule.startAfter;
        const qint64 units = billed / rule.unit;
        const qint64 rest = billed % rule.unit;
        charge = rule.fee1 + double(units) * rule.unitPrice;
        if (rest > 0) {
            if (rule.remainderRule == kWholeUnitRemainder)
                charge += rule.unitPrice;
            else
                charge +=
                    double((rest / rule.slice) * rule.slice) * rule.unitPrice / double(rule.unit);
        }
    }
    // The cap limits the flat fees too.
    if (rule.cap != 0 && rule.cap < charge) charge = rule.cap;
    return charge;
}

HourlyRule ReadHourlyRule(db::Dataset& ds) {
    HourlyRule r;
    r.name = ds.FieldByName(QStringLiteral("包厢计费类型")).AsString();
    r.unit = ds.FieldByName(QStringLiteral("计费单位(分钟)")).AsInteger();
    r.unitPrice = ds.FieldByName(QStringLiteral("单位价格(元)")).AsFloat();
    r.slice = ds.FieldByName(QStringLiteral("计费时间片(分钟)")).AsInteger();
    r.startAfter = ds.FieldByName(QStringLiteral("进店后多久开始计费(分钟)")).AsInteger();
    r.cap = ds.FieldByName(QStringLiteral("最高消费")).AsFloat();
    r.remainderRule = ds.FieldByName(QStringLiteral("不足计费单位的计费方法")).AsString();
    r.fee1 = ds.FieldByName(QStringLiteral("费用1")).AsFloat();
    r.openTime2 = ds.FieldByName(QStringLiteral("开单时间2")).AsInteger();
    r.fee2 = ds.FieldByName(QStringLiteral("费用2")).AsFloat();
    return r;
}

std::optional<HourlyRule> FindHourlyRule(db::Connection& c, const QString& name) {
    db::Dataset q(&c, QStringLiteral("select * from [钟点计费] where [包厢计费类型]=:jflx"));
    db::Reopen(q, {{"jflx", name}});
    if (q.IsEmpty()) return std::nullopt;
    return ReadHourlyRule(q);
}
