#include "core/timer.h"

#include <QSet>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/hourly.h"
#include "core/linemarks.h"
#include "core/reservation.h"
#include "core/rotation.h"
#include "core/tagtotal.h"
#include "core/technicianstate.h"
#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/shell.h"

namespace {

const QString kFixedPrice = QStringLiteral("预设单价");
const QString kBillingStopped = QStringLiteral("停止计费");

// Billing types read once per pass, by the name the lines give.
class RuleCache {
public:
    explicit RuleCache(db::Connection& c) : c_(c) {}

    const std::optional<HourlyRule>& Find(const QString& name) {
        const auto it = rules_.find(name);
        if (it != rules_.end()) return it->second;
        return rules_.emplace(name, FindHourlyRule(c_, name)).first->second;
    }

private:
    db::Connection& c_;
    std::map<QString, std::optional<HourlyRule>> rules_;
};

// Records fired reminders in [即时提醒]: appended to the list while the reminder window shows
// it, otherwise the list starts afresh with the reminder numbered 1. Once a reminder is
// recorded the window counts as showing, since it is shown when the tick's writes are done.
class ReminderLog {
public:
    ReminderLog(db::Connection& c, bool windowShowing)
        : c_(c),
          showing_(windowShowing),
          append_(&c, QStringLiteral("insert into [即时提醒] ([序号],[提醒时间],[提醒内容]) "
                                     "values(:xh,:txsj,:txnr)")) {}

    void Record(const QVariant& time, const QVariant& text) {
        // The list is cleared or counted once, at the first reminder; the tick's own appends
        // then number on from there.
        if (rows_ < 0) {
            if (showing_) {
                rows_ = db::AsInteger(
                    db::ReadValue(c_, QStringLiteral("select count(*) from [即时提醒]")));
            } else {
                db::Run(c_, QStringLiteral("delete from [即时提醒]"));
                rows_ = 0;
            }
        }
        append_.SetParam(QStringLiteral("xh"), ++rows_);
        append_.SetParam(QStringLiteral("txsj"), time);
        append_.SetParam(QStringLiteral("txnr"), text);
        append_.ExecSQL();
    }
    bool Fired() const { return rows_ >= 0; }

private:
    db::Connection& c_;
    bool showing_;
    qint64 rows_ = -1;  // the rows of the list once the first reminder is recorded
    db::Dataset append_;
};

bool IsCancelOrGift(const QString& item) {
    return item.endsWith(kCancelSuffix) || item.endsWith(kGiftSuffix);
}

// A reminder falls due once its moment is strictly before now.
bool Due(const db::Field& moment, const QDateTime& now) {
    const QDateTime due = moment.AsDateTime();
    return due.isValid() && due < now;
}

// Walks the reminders of a table not yet fired, in table order; each whose moment is before
// now gets its action, is flagged fired and is recorded in the reminder list. Fired reminders
// stay in their tables until cleanup, so only the unfired ones are read each minute.
template <class Action>
void FireDueReminders(db::Connection& c, const QString& table, const QDateTime& now,
                      ReminderLog& log, Action action) {
    db::Dataset reminders(&c, QStringLiteral("select * from [%1] where [提醒标志]=0").arg(table));
    reminders.Open();
    for (reminders.First(); !reminders.Eof(); reminders.Next()) {
        if (!Due(reminders.FieldByName(QStringLiteral("详细时间")), now)) continue;
        action(reminders);
        reminders.Edit();
        reminders.FieldByName(QStringLiteral("提醒标志")).SetValue(true);
        reminders.Post();
        log.Record(reminders.FieldByName(QStringLiteral("提醒时间")).Value(),
                   reminders.FieldByName(QStringLiteral("提醒内容")).Value());
    }
}

// Technician reminders: the technician becomes idle and the service line stops billing.
void FireTechnicianReminders(db::Connection& c, const QDateTime& now, ReminderLog& log) {
    db::Dataset freeTechnician(&c, QStringLiteral("update [技师] set [当前状态]=:dqzt,"
                                                  "[当前服务对象]=:fwdx where [编号]=:bh"));
    db::Dataset stopLine(&c,
                         QStringLiteral("update [顾客消费] set [计费方式]=:xfxm where [编号]=:bh"));
    FireDueReminders(c, QStringLiteral("技师提醒"), now, log, [&](db::Dataset& reminder) {
        freeTechnician.SetParam(QStringLiteral("dqzt"), kTechnicianIdle);
        freeTechnician.SetParam(QStringLiteral("fwdx"), QStringLiteral(""));
        freeTechnician.SetParam(QStringLiteral("bh"),
                                reminder.FieldByName(QStringLiteral("提醒技师")).AsString());
        freeTechnician.ExecSQL();
        stopLine.SetParam(QStringLiteral("xfxm"), kBillingStopped);
        stopLine.SetParam(QStringLiteral("bh"),
                          reminder.FieldByName(QStringLiteral("消费编号")).AsInteger());
        stopLine.ExecSQL();
    });
}

// Room reminders only show in the reminder list.
void FireRoomReminders(db::Connection& c, const QDateTime& now, ReminderLog& log) {
    FireDueReminders(c, QStringLiteral("开房提醒"), now, log, [](db::Dataset&) {});
}

// Deletes every reservation held past now; a tag that thereby loses its last active
// reservation and is not occupied becomes available. Returns the tags made available.
// The expired rows are collected before any is deleted, so none is passed over.
QStringList DropExpiredReservations(TzorvmsDMForm& dm, const QDateTime& now) {
    struct Expired {
        qint64 id;
        QString room;
    };
    std::vector<Expired> expired;
    db::Dataset& reservations = dm.ADODS_listydbj;
    reservations.Close();
    reservations.Open();
    for (reservations.First(); !reservations.Eof(); reservations.Next())
        if (Due(reservations.FieldByName(QStringLiteral("保留时间")), now))
            expired.push_back({reservations.FieldByName(QStringLiteral("编号")).AsInteger(),
                               reservations.FieldByName(QStringLiteral("房间编号")).AsString()});
    reservations.Close();
    if (expired.empty()) return {};

    QStringList freed;
    for (const Expired& e : expired) {
        db::Run(dm.mainADOC, QStringLiteral("delete from [预订包间] where [编号]=:bh"),
                {{"bh", e.id}});
        if (ReleaseReservedTag(dm, e.room)) freed << e.room;
    }
    return freed;
}

// Rereads the reminder list the reminder window shows.
void ReopenReminderList(TzorvmsDMForm& dm) {
    dm.ADODS_jstx.Close();
    dm.ADODS_jstx.Open();
}

}  // namespace

bool IsTimeBilled(const QString& billingMode) {
    return !billingMode.isEmpty() && billingMode != kFixedPrice && billingMode != kBillingStopped;
}

int RepriceOpenLines(TzorvmsDMForm& dm, const QDateTime& now, ZeroPriceQuantity zeroPrice) {
    db::Dataset& lines = dm.ADODS_listgkxf;
    lines.Close();
    lines.Open();
    const int id = lines.FieldIndex(QStringLiteral("编号"));
    const int bill = lines.FieldIndex(QStringLiteral("帐单号"));
    const int tag = lines.FieldIndex(QStringLiteral("手牌号"));
    const int item = lines.FieldIndex(QStringLiteral("消费项目"));
    const int price = lines.FieldIndex(QStringLiteral("项目单价"));
    const int quantity = lines.FieldIndex(QStringLiteral("消费数量"));
    const int amount = lines.FieldIndex(QStringLiteral("消费金额"));
    const int start = lines.FieldIndex(QStringLiteral("消费时间"));
    const int mode = lines.FieldIndex(QStringLiteral("计费方式"));

    RuleCache rules(dm.mainADOC);
    db::Dataset write(&dm.mainADOC, QStringLiteral("update [顾客消费] set [消费金额]=:xfje,"
                                                   "[消费数量]=:xfsl where [编号]=:bh"));
    // The (bill, tag) pairs whose lines were written, in the order first met: only their
    // totals can have changed.
    std::vector<std::pair<QString, QString>> tags;
    QSet<std::pair<QString, QString>> seen;
    int priced = 0;
    for (int row = 0; row < lines.RecordCount(); ++row) {
        const auto value = [&](int column) { return lines.ValueAt(row, column); };
        const QString billing = db::AsString(value(mode));
        if (!IsTimeBilled(billing) || IsCancelOrGift(db::AsString(value(item)))) continue;
        const QDateTime from = db::AsDateTime(value(start));
        if (!from.isValid()) continue;
        const std::optional<HourlyRule>& rule = rules.Find(billing);
        if (!rule) continue;
        const std::optional<double> charge = ComputeHourlyCharge(*rule, ElapsedMinutes(from, now));
        if (!charge) continue;

        const double newAmount = money::Round(*charge);
        const double unitPrice = db::AsFloat(value(price));
        const QVariant oldAmount = value(amount);
        const QVariant oldQuantity = value(quantity);
        QVariant newQuantity = oldQuantity;
        if (unitPrice != 0)
            newQuantity = money::Round(*charge / unitPrice);
        else if (zeroPrice == ZeroPriceQuantity::Charge)
            newQuantity = newAmount;
        const auto differs = [](const QVariant& stored, const QVariant& wanted) {
            return db::IsNull(stored) != db::IsNull(wanted) ||
                   db::AsFloat(stored) != db::AsFloat(wanted);
        };
        ++priced;
        // A line whose amount and quantity stand already is not written again, nor is the
        // total of its tag recomputed for it.
        if (!differs(oldAmount, newAmount) && !differs(oldQuantity, newQuantity)) continue;
        write.SetParam(QStringLiteral("xfje"), newAmount);
        write.SetParam(QStringLiteral("xfsl"), newQuantity);
        write.SetParam(QStringLiteral("bh"), db::AsInteger(value(id)));
        write.ExecSQL();
        std::pair<QString, QString> key(db::AsString(value(bill)), db::AsString(value(tag)));
        if (!seen.contains(key)) {
            seen.insert(key);
            tags.push_back(std::move(key));
        }
    }
    // The walk's rows no longer show the amounts just written.
    lines.Close();

    TagTotalWriter totals(dm.mainADOC);
    for (const auto& [billNo, tagNo] : tags) totals.Recompute(billNo, tagNo);
    return priced;
}

void RunStartupPricingPass(TzorvmsDMForm& dm) {
    db::Transaction tr(dm.mainADOC);
    RepriceOpenLines(dm, ui::Now(), ZeroPriceQuantity::Charge);
    tr.Commit();
}

void RunStartupPasses(TzorvmsDMForm& dm) {
    ui::Guard([&] { RunShiftRotation(dm, ui::Now().date()); });
    ui::Guard([&] { RunStartupPricingPass(dm); });
}

MinuteTick::MinuteTick(TzorvmsDMForm& dm, TickBoard board) : dm_(dm), board_(std::move(board)) {}

bool MinuteTick::Run() {
    if (running_ || !dm_.mainADOC.IsOpen() || dm_.mainADOC.InTransaction()) return false;
    running_ = true;
    const bool done = ui::Guard([this] { RunSteps(); });
    running_ = false;
    return done;
}

void MinuteTick::RunSteps() {
    const QDateTime now = ui::Now();
    bool fired = false;
    QStringList freed;
    {
        db::Transaction tr(dm_.mainADOC);
        RepriceOpenLines(dm_, now, ZeroPriceQuantity::Keep);
        ReminderLog log(dm_.mainADOC, board_.reminderShowing && board_.reminderShowing());
        FireTechnicianReminders(dm_.mainADOC, now, log);
        FireRoomReminders(dm_.mainADOC, now, log);
        freed = DropExpiredReservations(dm_, now);
        tr.Commit();
        fired = log.Fired();
    }
    if (fired) ReopenReminderList(dm_);
    if (board_.setBoardTagImage)
        for (const QString& tag : freed) board_.setBoardTagImage(tag, 0);
    if (fired && board_.showReminderPopup) board_.showReminderPopup();
    if (board_.redraw) board_.redraw();
}
