// A service booked with its technician: the line, the technician's timed reminder, his
// commission row priced from the commission settings, and his busy state, in one transaction.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// The two switches of [技师状态].
struct TechnicianSwitches {
    bool keepBusy = false;     // [启用状态]: a chosen technician becomes "忙"
    bool consecutive = false;  // [连续服务]: a busy technician may serve his tag again
};
TechnicianSwitches ReadTechnicianSwitches();

// Whether the technician may take a service on the tag, by his state as stored now: idle, or
// busy for that same tag while consecutive service is on.
bool TechnicianMayServe(const QString& technicianNo, const QString& tagNo, bool consecutive);

// What the technician choice collects for one booking.
struct ServiceBooking {
    QString billNo;
    QString tagNo;
    QString item;          // the item's name
    QString itemCategory;  // [项目类别], [项目编码]: the commission settings' key
    QString itemCode;
    QString billingMode;
    double price = 0;
    double quantity = 0;
    QString technicianNo;
    QString technicianName;
    QString technicianType;
    bool byRotation = true;   // "轮单"; false: "点单", the guest's request
    int reminderMinutes = 0;  // 0: no reminder
    QString reminderText;     // the minutes as typed, for the reminder's text
    bool markBusy = false;    // the technician becomes "忙" (TechnicianSwitches::keepBusy)
    QDateTime now;
};

// Writes the booking in one transaction: the line, the reminder when one is asked for (its
// [消费编号] and the commission's [标记编号] are the new line's [编号]), the commission row, the
// busy state, then followUp (the opener's own writes) inside the same transaction. Throws with
// nothing written when any statement fails.
void WriteServiceBooking(const ServiceBooking& booking, const std::function<void()>& followUp);
