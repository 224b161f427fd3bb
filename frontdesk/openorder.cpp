#include "frontdesk/openorder.h"

#include <QSet>

#include "core/docnumber.h"
#include "core/hourly.h"
#include "core/tagrow.h"
#include "core/zorvmsDM.h"
#include "frontdesk/consumption.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"

namespace {

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

// The fixed opening lines of one bill.
class OpeningLines {
public:
    OpeningLines(const QString& billNo, const QDateTime& now) : billNo_(billNo), now_(now) {}
    void Add(const QString& tagNo, const QString& item, double price, double quantity,
             double amount, const QString& billingMode = {}) {
        ConsumptionLine line;
        line.billNo = billNo_;
        line.tagNo = tagNo;
        line.item = item;
        line.price = price;
        line.quantity = quantity;
        line.amount = amount;
        line.time = now_;
        line.billingMode = billingMode;
        writer_.Insert(line);
    }

private:
    QString billNo_;
    QDateTime now_;
    ConsumptionLineWriter writer_;
};

// The board may have changed since the form was filled: every tag is checked again. A tag
// may still be opened when its state is one the order accepts and it has no open bill row.
bool GroupStillOpenable(const OpenOrder& o) {
    QSet<QString> seen;
    for (const QString& tagNo : o.tags) {
        if (seen.contains(tagNo)) return false;
        seen.insert(tagNo);
        const QString state = ReadTagRow(tagNo).state;
        if (!(state == kTagAvailable || (tagNo == o.mainTag && state == kTagReserved)))
            return false;
        if (ReadOpenBill(tagNo)) return false;
    }
    // The bill's own lines go on the main tag, so it must be one of the group.
    return seen.contains(o.mainTag);
}

void InsertRoomReminder(const OpenOrder& o) {
    const QDateTime due = o.now.addSecs(qint64(o.reminderMinutes) * 60);
    db::Run(Db(),
            QStringLiteral("insert into [开房提醒] ([详细时间],[提醒时间],[提醒内容],[提醒标志]) "
                           "values(:xxsj,:txsj,:txnr,:txbz)"),
            {{"xxsj", due},
             {"txsj", due.time()},
             {"txnr", o.mainTag + QStringLiteral("包间已计时:") + o.reminderText +
                          QStringLiteral("分钟！")},
             {"txbz", false}});
}

// The room type's billing type, empty for none.
QString RoomBillingType(const OpenOrder& o) {
    db::Dataset& type = db::Reopen(zorvmsDMForm->ADOQ_fjlxxx,
                                   {{"xmmc", o.roomTypeName}, {"xmxz", o.roomTypeNature}});
    const QString billingType =
        type.IsEmpty() ? QString() : type.FieldByName(QStringLiteral("计费方式")).AsString();
    type.Close();
    return billingType;
}

// The unit price of a billing type's rule, 0 when it has no row.
double RoomUnitPrice(const QString& billingType) {
    const std::optional<HourlyRule> rule = FindHourlyRule(Db(), billingType);
    return rule ? rule->unitPrice : 0;
}

}  // namespace

bool WriteOpenOrder(const OpenOrder& o) {
    db::Transaction t(Db());
    if (!GroupStillOpenable(o)) return false;

    if (o.reminderMinutes != 0) InsertRoomReminder(o);
    const QString billNo = NextDocumentNumber(DocumentKind::KD, o.now.date());
    const double initial = money::Round(o.initialFee);
    OpeningLines lines(billNo, o.now);
    if (o.ticketAmount != 0)
        lines.Add(o.mainTag, QStringLiteral("门票"), o.ticketPrice, o.guests, o.ticketAmount);
    if (o.bathAmount != 0)
        lines.Add(o.mainTag, QStringLiteral("浴资"), o.bathPrice, o.bathQuantity, o.bathAmount);

    // The room-fee line names the room type's billing type, at the unit price of its rule.
    const QString billingType = RoomBillingType(o);
    const double roomUnitPrice = billingType.isEmpty() ? 0 : RoomUnitPrice(billingType);

    // A bill row and the state "占用" per tag, each statement prepared once for the group.
    db::Dataset bill(
        &Db(), QStringLiteral("insert into [顾客开单] ([手牌号],[押金金额],[消费金额],[帐单号],"
                              "[进店日期],[进店时间],[备注],[结帐标志],[宾客姓名],[离店时间],"
                              "[当前状态],[结帐单号]) values(:sph,:yjje,:xfje,:zdh,:jdrq,"
                              ":jdsj,:bz,:jzbz,:bkxm,:ldsj,:dqzt,:jzdh)"));
    db::Dataset state(&Db(), QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh"));
    for (const QString& tagNo : o.tags) {
        const bool isMain = tagNo == o.mainTag;
        bill.SetParam(QStringLiteral("sph"), tagNo);
        bill.SetParam(QStringLiteral("yjje"), isMain ? o.deposit : 0.0);
        bill.SetParam(QStringLiteral("xfje"),
                      isMain ? money::Round(initial + o.ticketAmount + o.bathAmount) : initial);
        bill.SetParam(QStringLiteral("zdh"), billNo);
        bill.SetParam(QStringLiteral("jdrq"), o.now.date());
        bill.SetParam(QStringLiteral("jdsj"), o.now);
        bill.SetParam(QStringLiteral("bz"), o.note.isEmpty() ? QStringLiteral("*") : o.note);
        bill.SetParam(QStringLiteral("jzbz"), false);
        bill.SetParam(QStringLiteral("bkxm"), QStringLiteral("*"));
        bill.SetParam(QStringLiteral("ldsj"), QVariant());
        bill.SetParam(QStringLiteral("dqzt"), QStringLiteral("正在消费"));
        bill.SetParam(QStringLiteral("jzdh"), QStringLiteral("*"));
        bill.ExecSQL();
        if (initial != 0) lines.Add(tagNo, QStringLiteral("初始费用"), o.initialFee, 1, initial);
        if (!billingType.isEmpty())
            lines.Add(tagNo, QStringLiteral("包间费"), roomUnitPrice, 0, 0, billingType);
        state.SetParam(QStringLiteral("zt"), kTagOccupied);
        state.SetParam(QStringLiteral("bh"), tagNo);
        state.ExecSQL();
    }
    t.Commit();
    return true;
}
