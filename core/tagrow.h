// Tag lookups: the room type and state of a hand tag or room, and its open bill, read by the
// tag's number. Code that needs a tag's type or state calls ReadTagRow, code that needs its open
// bill ReadOpenBill; neither reads [手牌房间] or [顾客开单] by hand for them.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class TzorvmsDMForm;

// The states of a tag, [手牌房间].[状态]: every statement and comparison names them by these.
inline const QString kTagAvailable = QStringLiteral("可供");
inline const QString kTagOccupied = QStringLiteral("占用");
inline const QString kTagReserved = QStringLiteral("预订");
inline const QString kTagDisabled = QStringLiteral("停用");

struct TagRow {
    QString name;    // room type name, [名称]
    QString nature;  // room type nature, [性质]
    QString state;   // one of the four states; all three empty when there is no row
};

// Reads the tag's [手牌房间] row through the data module's tag query.
TagRow ReadTagRow(TzorvmsDMForm& dm, const QString& tagNo);
// The same through the program's data module.
TagRow ReadTagRow(const QString& tagNo);

// A tag's open bill: its [顾客开单] row not yet settled.
struct OpenBill {
    QString billNo;      // [帐单号]; a null text when the row has none
    QDateTime arrival;   // [进店时间]; invalid when empty
    double deposit = 0;  // [押金金额]
    double amount = 0;   // [消费金额]
    QString note;        // [备注]
};

// The tag's open row ([结帐标志] 0), the first in table order; none when the tag has no open
// bill.
std::optional<OpenBill> ReadOpenBill(TzorvmsDMForm& dm, const QString& tagNo);
// The same through the program's data module.
std::optional<OpenBill> ReadOpenBill(const QString& tagNo);
