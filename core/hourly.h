// Hourly charge: what a time-billed consumption line costs after a number of minutes under one
// billing type (the hourly room-fee rules).
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
class Dataset;
}  // namespace db

// One billing type, a row of [钟点计费].
struct HourlyRule {
    QString name;           // 包厢计费类型
    qint64 unit = 0;        // U: 计费单位(分钟)
    double unitPrice = 0;   // P: 单位价格(元)
    qint64 slice = 0;       // S: 计费时间片(分钟)
    qint64 startAfter = 0;  // T1: 进店后多久开始计费(分钟)
    double cap = 0;         // C: 最高消费, 0 = no cap
    QString remainderRule;  // M: 不足计费单位的计费方法
    double fee1 = 0;        // F1: 费用1
    qint64 openTime2 = 0;   // T2: 开单时间2
    double fee2 = 0;        // F2: 费用2
};

// The remainder rule that charges a started unit as a whole one; any other text charges only
// the complete slices of the started unit.
extern const QString kWholeUnitRemainder;  // "按一个计费单位计费"

// Whole minutes between two moments, either way round: whole seconds divided by 60, truncated.
qint64 ElapsedMinutes(const QDateTime& start, const QDateTime& now);

// The charge (not rounded) after the given minutes. No value when the rule cannot price a
// line: a unit or a slice below one minute.
std::optional<double> ComputeHourlyCharge(const HourlyRule& rule, qint64 minutes);

// The rule held by the current row of a select over [钟点计费].
HourlyRule ReadHourlyRule(db::Dataset& ds);

// The billing type of that name (compared as the database compares text); none when no row
// has it.
std::optional<HourlyRule> FindHourlyRule(db::Connection& c, const QString& name);
