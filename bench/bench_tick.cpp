// The minute tick on a busy house (300 occupied tags, 2,000 open lines of which a fifth are
// time-billed, a history of fired reminders and some reservations) against the same reads and
// updates written straight on the SQLite API, in one transaction each. Before every run the
// time-billed lines get stale amounts, so each tick writes all of them and every tag total.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <optional>

#include "common/ratio.h"
#include "core/hourly.h"
#include "core/schema.h"
#include "core/timer.h"
#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/shell.h"

namespace {

constexpr int kTags = 300;
constexpr int kLines = 2000;
const QDateTime kNow(QDate(2024, 3, 10), QTime(22, 0, 0));
const char* const kTypes[] = {"包间计时", "大厅计时", "贵宾计时"};

struct House {
    QTemporaryDir dir;
    TzorvmsDMForm dm;
    House() {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        CreateDatabase(TzorvmsDMForm::DatabaseFilePath(dir.path()), DatabaseKey(), "8888");
        dm.OpenDatabase(dir.path());
        Fill();
        ui::SetClock([] { return kNow; });
    }
    void Fill() {
        db::Connection& c = dm.mainADOC;
        db::Transaction tr(c);
        for (int t = 0; t < 3; ++t)
            c.Exec("insert into [钟点计费] values(?1,60,?2,15,10,0,?3,5,0,0)",
                   {QString::fromUtf8(kTypes[t]), 30.0 + 10 * t,
                    t == 1 ? QStringLiteral("按一个计费单位计费")
                           : QStringLiteral("按最小计费单位计费")});
        for (int i = 0; i < kTags; ++i) {
            const QString tag = QString::number(100 + i);
            const QString bill = QStringLiteral("KD20240310%1").arg(i + 1, 4, 10, QChar('0'));
            c.Exec("insert into [手牌房间] ([编号],[名称],[性质],[状态]) values(?1,?2,'男','占用')",
                   {tag, QStringLiteral("类型%1").arg(i % 10)});
            c.Exec(
                "insert into [顾客开单] ([帐单号],[手牌号],[押金金额],[消费金额],[进店时间],"
                "[结帐标志],[当前状态],[结帐单号]) values(?1,?2,0,0,?3,0,'正在消费','*')",
                {bill, tag, kNow.addSecs(-3600 * 5)});
        }
        for (int l = 0; l < kLines; ++l) {
            const int i = l % kTags;
            const bool timed = l < kLines / 5;  // every tag's room fee, then some more
            c.Exec(
                "insert into [顾客消费] ([帐单号],[手牌号],[消费项目],[项目单价],[打折比例],"
                "[消费数量],[消费金额],[消费时间],[服务生],[记帐人],[计费方式],[结帐标志]) "
                "values(?1,?2,?3,?4,1,1,?5,?6,'*','超级用户',?7,0)",
                {QStringLiteral("KD20240310%1").arg(i + 1, 4, 10, QChar('0')),
                 QString::number(100 + i),
                 timed ? QStringLiteral("包间费") : QStringLiteral("商品%1").arg(l % 37),
                 timed ? 30.0 : 5.0 + l % 7, timed ? 0.0 : 5.0 + l % 7,
                 kNow.addSecs(-60 * (5 + l % 290)),
                 timed ? QString::fromUtf8(kTypes[l % 3]) : QStringLiteral("预设单价")});
        }
        for (int r = 0; r < 500; ++r)
            c.Exec(
                "insert into [技师提醒] values(?1,'12:00:00','技师到时','T01','包间','100',?2,1)",
                {kNow.addDays(-1 - r % 20), r});
        for (int r = 0; r < 300; ++r)
            c.Exec("insert into [开房提醒] values(?1,'12:00:00','包间到时',1)",
                   {kNow.addDays(-1 - r % 20)});
        for (int r = 0; r < 100; ++r)
            c.Exec(
                "insert into [预订包间] ([预订状态],[房间类型],[房间编号],[联系电话],[保留时间]) "
                "values('预订中','类型1(男)',?1,'123',?2)",
                {QString::number(100 + r), kNow.addDays(1)});
        tr.Commit();
    }
    // Stale amounts on every time-billed line, so the next tick writes them all again.
    void Stale() {
        dm.mainADOC.Exec(
            "update [顾客消费] set [消费金额]=0,[消费数量]=1 where [计费方式]<>'预设单价'");
    }
};

House& Shared() {
    static House h;
    return h;
}

void Tick(benchmark::State& state) {
    House& h = Shared();
    MinuteTick tick(h.dm, TickBoard{});
    for (auto _ : state) {
        state.PauseTiming();
        h.Stale();
        state.ResumeTiming();
        if (!tick.Run()) state.SkipWithError("the tick failed");
    }
}

// The same statements, prepared once per tick, stepped and read straight on the API.
struct Raw {
    sqlite3_stmt* st = nullptr;
    Raw(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Raw() { sqlite3_finalize(st); }
    QString Text(int c) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                 sqlite3_column_bytes(st, c));
    }
    void BindText(int i, const QString& s) {
        const QByteArray u = s.toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    int Column(const char* name) const {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (qstrcmp(sqlite3_column_name(st, c), name) == 0) return c;
        return -1;
    }
};

QDateTime Moment(const QString& text) {
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void RawTickOnce(sqlite3* db, const QDateTime& now) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    {
        Raw lines(db, "select * from [顾客消费] where [结帐标志]=0");
        Raw rule(db, "select * from [钟点计费] where [包厢计费类型]=?1");
        Raw write(db, "update [顾客消费] set [消费金额]=?1,[消费数量]=?2 where [编号]=?3");
        Raw sum(db, "select sum([消费金额]) from [顾客消费] where [帐单号]=?1 and [手牌号]=?2");
        Raw total(db, "update [顾客开单] set [消费金额]=?1 where [帐单号]=?2 and [手牌号]=?3");
        std::map<QString, std::optional<HourlyRule>> rules;
        std::vector<std::pair<QString, QString>> tags;
        QSet<QString> seen;
        while (sqlite3_step(lines.st) == SQLITE_ROW) {
            const QString mode = lines.Text(11);
            if (mode.isEmpty() || mode == QStringLiteral("预设单价") ||
                mode == QStringLiteral("停止计费"))
                continue;
            const QString item = lines.Text(3);
            if (item.endsWith(QStringLiteral("(退)")) || item.endsWith(QStringLiteral("(赠)")))
                continue;
            auto it = rules.find(mode);
            if (it == rules.end()) {
                sqlite3_reset(rule.st);
                rule.BindText(1, mode);
                std::optional<HourlyRule> r;
                if (sqlite3_step(rule.st) == SQLITE_ROW) {
                    HourlyRule h;
                    h.name = rule.Text(0);
                    h.unit = sqlite3_column_int64(rule.st, 1);
                    h.unitPrice = sqlite3_column_double(rule.st, 2);
                    h.slice = sqlite3_column_int64(rule.st, 3);
                    h.startAfter = sqlite3_column_int64(rule.st, 4);
                    h.cap = sqlite3_column_double(rule.st, 5);
                    h.remainderRule = rule.Text(6);
                    h.fee1 = sqlite3_column_double(rule.st, 7);
                    h.openTime2 = sqlite3_column_int64(rule.st, 8);
                    h.fee2 = sqlite3_column_double(rule.st, 9);
                    r = h;
                }
                it = rules.emplace(mode, r).first;
            }
            if (!it->second) continue;
            const auto charge =
                ComputeHourlyCharge(*it->second, ElapsedMinutes(Moment(lines.Text(8)), now));
            if (!charge) continue;
            const double price = sqlite3_column_double(lines.st, 4);
            const double amount = money::Round(*charge);
            const double quantity =
                price != 0 ? money::Round(*charge / price) : sqlite3_column_double(lines.st, 6);
            if (sqlite3_column_double(lines.st, 7) != amount ||
                sqlite3_column_double(lines.st, 6) != quantity) {
                sqlite3_reset(write.st);
                sqlite3_bind_double(write.st, 1, amount);
                sqlite3_bind_double(write.st, 2, quantity);
                sqlite3_bind_int64(write.st, 3, sqlite3_column_int64(lines.st, 0));
                sqlite3_step(write.st);
            }
            const QString bill = lines.Text(1), tag = lines.Text(2);
            if (!seen.contains(bill + QChar(0) + tag)) {
                seen.insert(bill + QChar(0) + tag);
                tags.emplace_back(bill, tag);
            }
        }
        for (const auto& [bill, tag] : tags) {
            sqlite3_reset(sum.st);
            sum.BindText(1, bill);
            sum.BindText(2, tag);
            const double s =
                sqlite3_step(sum.st) == SQLITE_ROW ? sqlite3_column_double(sum.st, 0) : 0;
            sqlite3_reset(total.st);
            sqlite3_bind_double(total.st, 1, s);
            total.BindText(2, bill);
            total.BindText(3, tag);
            sqlite3_step(total.st);
        }
        // The reminder and reservation walks: every row read, none due.
        for (const char* table : {"select * from [技师提醒] where [提醒标志]=0",
                                  "select * from [开房提醒] where [提醒标志]=0"}) {
            Raw walk(db, table);
            const int flag = walk.Column("提醒标志"), due = walk.Column("详细时间");
            while (sqlite3_step(walk.st) == SQLITE_ROW)
                if (sqlite3_column_int64(walk.st, flag) == 0 && Moment(walk.Text(due)) < now)
                    std::abort();
        }
        Raw reservations(db, "select * from [预订包间]");
        const int hold = reservations.Column("保留时间");
        while (sqlite3_step(reservations.st) == SQLITE_ROW)
            if (Moment(reservations.Text(hold)) < now) std::abort();
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void RawTick(benchmark::State& state) {
    House& h = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        h.Stale();
        state.ResumeTiming();
        RawTickOnce(h.dm.mainADOC.Handle(), kNow);
    }
}

BENCHMARK(Tick)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(RawTick)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchsupport::RunAndPrintRatios(
        argc, argv, {{"Tick/min_time:2.000", "RawTick/min_time:2.000", 1.5}});
}
