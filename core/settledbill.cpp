/*
 * Turns a settled bill into named database values and inserts it as one row. The mapping is kept
 * apart from the insert so that an update of the same row can bind the identical set.
 */
#include "core/settledbill.h"

// The keys must match the placeholders of the statement they are bound to; a new column needs its
// key here and its name and placeholder in the insert.
db::Params SettledBillParams(const SettledBill& b) {
    // Day and time of payment both come from the one timestamp, so they cannot disagree.
    return {
        {"zdh", b.billNo},        {"bjh", b.tagNo},
        {"yj", b.deposit},        {"xfje", b.gross},
        {"yhje", b.discount},     {"ssje", b.received},
        {"jd", b.signedOff},      {"jdr", b.signer},
        {"skfs", b.method},       {"xj", b.cash},
        {"czk", b.storedValue},   {"djq", b.voucher},
        {"xyk", b.creditCard},    {"skrq", b.at.date()},
        {"sksj", b.at},           {"jdsj", b.arrival.isValid() ? QVariant(b.arrival) : QVariant()},
        {"skr", b.payee},         {"jzzt", b.status},
        {"xykh", b.creditCardNo}, {"hybh", b.memberNo},
        {"hyxm", b.memberName},   {"jzbz", b.memo}};
}

void InsertSettledBill(db::Connection& c, const SettledBill& bill) {
    db::Run(c,
            QStringLiteral(
                "insert into [结帐单] ([帐单号],[手牌号],[押金],[消费金额],[优惠金额],[实收金额],"
                "[签单/抹零],[签单人],[收款方式],[现金],[储值卡],[代金券],[信用卡],[收款日期],"
                "[收款时间],[进店时间],[收款人],[结帐状态],[信用卡号],[会员编号],[会员姓名],"
                "[结帐备注]) values(:zdh,:bjh,:yj,:xfje,:yhje,:ssje,:jd,:jdr,:skfs,:xj,:czk,:djq,"
                ":xyk,:skrq,:sksj,:jdsj,:skr,:jzzt,:xykh,:hybh,:hyxm,:jzbz)"),
            SettledBillParams(bill));
}
