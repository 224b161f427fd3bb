/*
 * Books a service on a tag together with the technician who performs it, and answers beforehand
 * whether he may take it. WriteServiceBooking inserts the consumption line first, because the id
 * it gets back links the reminder and commission rows to that line. The busy text it stores on the
 * technician is the one TechnicianMayServe later parses to find his tag, so both sides must keep
 * one format. The switches are not consulted while writing: the caller reads them and passes its
 * decisions in as arguments.
 */
#include "frontdesk/servicebooking.h"

#include "core/tagrow.h"
#include "core/technicianstate.h"
#include "core/zorvmsDM.h"
#include "frontdesk/consumption.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"

namespace {

// Shared by the writer of the busy text and by ServedTag. After a change here, technicians already
// stored as busy would no longer be matched to their tag.
const QString kServingPrefix = QStringLiteral("正在为");

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

// The tag a busy technician serves: his service text reads "正在为" + tag + ":做" + item +
// "服务". Empty when the text has another shape.
QString ServedTag(const QString& service) {
    if (!service.startsWith(kServingPrefix)) return {};
    // From "正在为A08:做足疗服务" the rest is "A08:做足疗服务"; the colon is at index 3, which leaves "A08".
    // Without a colon the whole rest is taken as the tag.
    const QString rest = service.mid(kServingPrefix.size());
    const int colon = rest.indexOf(QLatin1Char(':'));
    return colon < 0 ? rest : rest.left(colon);
}

// The commission settings of the item for the technician's type: rotation and request ratios
// and the kind; 0, 0 and 1 without a row.
struct CommissionRule {
    double rotationRatio = 0;
    double requestRatio = 0;
    qint64 kind = 1;
};

CommissionRule ReadCommissionRule(const ServiceBooking& b) {
    db::Dataset q(&Db(), QStringLiteral("select [轮单提成],[点单提成],[提成类别] from [提成设置] "
                                        "where [项目类别]=:xmlb and [项目编码]=:xmbm and "
                                        "[技师类型]=:jslx"));
    db::Reopen(q, {{"xmlb", b.itemCategory}, {"xmbm", b.itemCode}, {"jslx", b.technicianType}});
    if (q.IsEmpty()) return {};
    // Read by position: the select's column order must stay that of the struct's fields.
    return {q.Fields(0).AsFloat(), q.Fields(1).AsFloat(), q.Fields(2).AsInteger()};
}

void InsertReminder(const ServiceBooking& b, qint64 lineId) {
    // Widened before multiplying, so the seconds are computed in 64 bits. 90 minutes from 23:30 is
    // due at 01:00 the next day; [提醒时间] keeps just the 01:00, [详细时间] also the date.
    const QDateTime due = b.now.addSecs(qint64(b.reminderMinutes) * 60);
    db::Run(Db(),
            QStringLiteral("insert into [技师提醒] ([详细时间],[提醒时间],[提醒内容],[提醒技师],"
                           "[包间名称],[包间编号],[消费编号],[提醒标志]) values(:xxsj,:txsj,"
                           ":txnr,:txjs,:bjmc,:bjbh,:xfbh,:txbz)"),
            {{"xxsj", due},
             {"txsj", due.time()},
             {"txnr", b.tagNo + QLatin1Char(':') + b.item + QStringLiteral(" 已计时") +
                          b.reminderText + QStringLiteral("分钟！服务生:") + b.technicianNo},
             {"txjs", b.technicianNo},
             {"bjmc", ReadTagRow(b.tagNo).name},
             {"bjbh", b.tagNo},
             {"xfbh", lineId},
             {"txbz", false}});
}

// A row is written even when the item has no commission setting, then with ratio 0 and kind 1.
// byRotation picks both the ratio and the type text, so the two must be changed together.
void InsertCommission(const ServiceBooking& b, qint64 lineId) {
    const CommissionRule rule = ReadCommissionRule(b);
    db::Run(Db(),
            QStringLiteral("insert into [员工提成] ([技师编号],[技师姓名],[服务项目],[提成比例],"
                           "[数量],[消费金额],[打折比例],[提成类型],[提成类别],[手牌号],[帐单号],"
                           "[服务时间],[标记编号]) values(:jsbh,:jsxm,:fwxm,:tcbl,:sl,:xfje,:dzbl,"
                           ":tclx,:tclb,:sph,:zdh,:fwsj,:bjbh)"),
            {{"jsbh", b.technicianNo},
             {"jsxm", b.technicianName},
             {"fwxm", b.item},
             {"tcbl", b.byRotation ? rule.rotationRatio : rule.requestRatio},
             {"sl", b.quantity},
             {"xfje", b.price},
             {"dzbl", 1.0},
             {"tclx", b.byRotation ? QStringLiteral("轮单") : QStringLiteral("点单")},
             {"tclb", rule.kind},
             {"sph", b.tagNo},
             {"zdh", b.billNo},
             {"fwsj", b.now},
             {"bjbh", lineId}});
}

}  // namespace

TechnicianSwitches ReadTechnicianSwitches() {
    db::Dataset& q = db::Reopen(zorvmsDMForm->ADODS_jszt);
    TechnicianSwitches s;
    // With an empty table both switches keep their default, off.
    if (!q.IsEmpty()) {
        s.keepBusy = q.FieldByName(QStringLiteral("启用状态")).AsBoolean();
        s.consecutive = q.FieldByName(QStringLiteral("连续服务")).AsBoolean();
    }
    // The dataset is the data module's, not a local one, so the values are copied out before it is
    // closed.
    q.Close();
    return s;
}

bool TechnicianMayServe(const QString& technicianNo, const QString& tagNo, bool consecutive) {
    db::Dataset q(&Db(), QStringLiteral("select [当前状态],[当前服务对象] from [技师] "
                                        "where [编号]=:bh"));
    db::Reopen(q, {{"bh", technicianNo}});
    // An unknown technician number reads as an empty state instead of touching a row that is not
    // there.
    const QString state = q.IsEmpty() ? QString() : q.Fields(0).AsString();
    // Busy on A08 with consecutive service on: A08 gives true, A09 false. With it off, a busy
    // technician is refused for both.
    if (state == kTechnicianBusy) return consecutive && ServedTag(q.Fields(1).AsString()) == tagNo;
    return state == kTechnicianIdle;
}

void WriteServiceBooking(const ServiceBooking& b, const std::function<void()>& followUp) {
    db::Transaction t(Db());
    ConsumptionLine line;
    line.billNo = b.billNo;
    line.tagNo = b.tagNo;
    line.item = b.item;
    line.price = b.price;
    line.quantity = b.quantity;
    // The amount alone is rounded; price and quantity are stored as given. 33.333 times 3 is
    // 99.999 and becomes 100.00.
    line.amount = money::Round(b.price * b.quantity);
    line.waiter = b.technicianName;
    line.time = b.now;
    line.billingMode = b.billingMode;
    const qint64 lineId = InsertConsumptionLine(line);

    if (b.reminderMinutes != 0) InsertReminder(b, lineId);
    InsertCommission(b, lineId);
    // Without markBusy the technician's row is left untouched, so his stored state does not stop a
    // further booking.
    if (b.markBusy)
        db::Run(Db(),
                QStringLiteral("update [技师] set [当前状态]=:dqzt,[当前服务对象]=:fwdx "
                               "where [编号]=:bh"),
                {{"dqzt", kTechnicianBusy},
                 {"fwdx", kServingPrefix + b.tagNo + QStringLiteral(":做") + b.item +
                              QStringLiteral("服务")},
                 {"bh", b.technicianNo}});
    // May be empty. It runs before the commit so that an exception from the caller's writes also
    // undoes the line, reminder, commission and busy state.
    if (followUp) followUp();
    t.Commit();
}
