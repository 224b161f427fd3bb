// A settled bill: one row of [结帐单], written by the settlement (a bill paid or put on account)
// and by the stored-value recharge (a recharge is taken in as a bill of its own). Both write it
// through InsertSettledBill; a hung bill's later settlement updates it with the same parameters.
#pragma once

#include <QDateTime>
#include <QString>

#include "platform/db/run.h"

struct SettledBill {
    QString billNo;          // [帐单号], the settlement's number
    QString tagNo;           // [手牌号]
    double deposit = 0;      // [押金]
    double gross = 0;        // [消费金额]
    double discount = 0;     // [优惠金额]
    double received = 0;     // [实收金额]
    double signedOff = 0;    // [签单/抹零]
    QString signer;          // [签单人]
    QString method;          // [收款方式]
    double cash = 0;         // [现金]
    double storedValue = 0;  // [储值卡]
    double voucher = 0;      // [代金券]
    double creditCard = 0;   // [信用卡]
    QDateTime at;            // [收款时间]; its day is [收款日期]
    QDateTime arrival;       // [进店时间]; null when invalid
    QString payee;           // [收款人]
    QString status;          // [结帐状态]
    QString creditCardNo;    // [信用卡号]
    QString memberNo;        // [会员编号]
    QString memberName;      // [会员姓名]
    QString memo;            // [结帐备注]
};

// The bill's columns as the named parameters of the insert (:zdh, :bjh, :yj, :xfje, :yhje,
// :ssje, :jd, :jdr, :skfs, :xj, :czk, :djq, :xyk, :skrq, :sksj, :jdsj, :skr, :jzzt, :xykh,
// :hybh, :hyxm, :jzbz), for an update of the same row too.
db::Params SettledBillParams(const SettledBill& bill);

// Inserts the row, values bound, inside the caller's transaction.
void InsertSettledBill(db::Connection& c, const SettledBill& bill);
