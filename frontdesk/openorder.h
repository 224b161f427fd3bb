// Opening a bill on a group of hand tags or rooms of one room type: the room reminder, the
// bill number, the fixed opening lines, one open bill row per tag and the tags "占用", in one
// transaction.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// What the open-order form collects for one order.
struct OpenOrder {
    QString mainTag;
    QStringList tags;  // the group list in its order, the main tag among them
    QString roomTypeName;
    QString roomTypeNature;
    double initialFee = 0;  // per tag
    double ticketPrice = 0;
    double bathPrice = 0;
    int guests = 0;
    int bathQuantity = 0;
    double ticketAmount = 0;  // rounded to cents, as the form shows them
    double bathAmount = 0;
    double deposit = 0;       // rounded to cents
    int reminderMinutes = 0;  // 0: no room reminder
    QString reminderText;     // the minutes as typed, for the reminder's text
    QString note;             // trimmed
    QDateTime now;
};

// Writes the order in one transaction. Every tag is checked again first: each must be listed
// once, be "可供" (the main tag also "预订") and have no open bill row, and the main tag must
// be one of the group; false, with nothing written, when one is not. Throws, with nothing
// written, when a statement fails.
bool WriteOpenOrder(const OpenOrder& order);
