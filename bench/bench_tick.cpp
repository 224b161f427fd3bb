// The minute tick of a busy house (150 occupied tags, 2,000 open lines of which 400 are
// time-billed, reminders still to come and 30 reservations) with no history, a tenth of a
// year and a whole year behind it, each against the same reads and updates written straight
// on the SQLite API, in one transaction each. Before every run the time-billed lines get stale
// amounts, so each tick writes all of them and every tag total.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <optional>

#include "common/actions.h"
#include "common/figures.h"
#include "common/folder.h"
#include "common/house.h"
#include "common/mode.h"
#include "common/ratio.h"
#include "common/rawdate.h"
#include "core/hourly.h"
#include "core/timer.h"
#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/ui/shell.h"

namespace {

using benchsupport::History;

// The histories main registers, smallest first. History::Month can be generated too, but it is not
// measured here.
const History kSizes[] = {History::Today, History::Tenth, History::Year};

struct House : benchsupport::OpenedHouse {
    using OpenedHouse::OpenedHouse;
    // Stale amounts on every open time-billed line, so the next tick writes them all again.
    void Stale() { benchsupport::MakeTimedLinesStale(dm.mainADOC); }
    // What a tick leaves: the open lines' amounts and quantities and the tags' totals.
    QString Figures() {
        sqlite3* db = dm.mainADOC.Handle();
        return benchsupport::Rows(db,
                                  "select [编号],[消费金额],[消费数量] from [顾客消费] where "
                                  "[结帐标志]=0 order by [编号]") +
               benchsupport::Rows(db,
                                  "select [帐单号],[手牌号],[消费金额] from [顾客开单] where "
                                  "[结帐标志]=0 order by 1,2");
    }
};

// Tick and RawTick of one history work on the same house and the same connection, so each finds
// what the other left behind. Calling Stale() before each run evens that out.
House& Shared(History history) { return benchsupport::KeptHouse<House>(history); }

void Tick(benchmark::State& state, History history) {
    House& h = Shared(history);
    MinuteTick tick(h.dm, TickBoard{});
    for (auto _ : state) {
        state.PauseTiming();
        h.Stale();
        state.ResumeTiming();
        if (!tick.Run()) state.SkipWithError("the tick failed");
    }
    benchsupport::Record(state, h.Figures());
}

// The same statements, prepared once per tick, stepped and read straight on the API.
struct Raw {
    sqlite3_stmt* st = nullptr;
    Raw(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Raw() { sqlite3_finalize(st); }
    QString Text(int c) const {
        // The byte count is passed along, so no terminator is searched for. A NULL column comes
        // back as an empty string, which is why mode.isEmpty() below also covers lines with no
        // billing type.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                 sqlite3_column_bytes(st, c));
    }
    void BindText(int i, const QString& s) {
        const QByteArray u = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy. The byte array is gone when this method
        // returns, while the statement is stepped later.
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    int Column(const char* name) const {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (qstrcmp(sqlite3_column_name(st, c), name) == 0) return c;
        // No column has that name. The search compares names one by one, so callers look a column
        // up once, before their loop over the rows.
        return -1;
    }
};

QDateTime Moment(const QString& text) { return benchsupport::DateTimeByPosition(text); }

// Does one tick in three passes: price the open time-billed lines, add up each bill and tag those
// lines belong to, then read the reminders and reservations. The totals have to wait until the
// lines are done, because their sums read the amounts just written.
void RawTickOnce(sqlite3* db, const QDateTime& now) {
    // IMMEDIATE takes the write lock at the start, so the transaction does not begin as a reader
    // and have to upgrade at the first update.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    {
        // Columns are read by position: 0 id, 1 bill, 2 tag, 3 item, 4 unit price, 6 quantity, 7
        // amount, 8 time, 11 billing type. A change to the table's column order must be followed
        // here.
        Raw lines(db, "select * from [顾客消费] where [结帐标志]=0");
        Raw rule(db, "select * from [钟点计费] where [包厢计费类型]=?1");
        // Runs while the scan above is still open on the same table. It leaves the id and the
        // settled flag alone, so it does not change which rows that scan selects.
        Raw write(db, "update [顾客消费] set [消费金额]=?1,[消费数量]=?2 where [编号]=?3");
        Raw sum(db, "select sum([消费金额]) from [顾客消费] where [帐单号]=?1 and [手牌号]=?2");
        Raw total(db, "update [顾客开单] set [消费金额]=?1 where [帐单号]=?2 and [手牌号]=?3");
        // Rules already looked up in this tick. An empty optional records that a billing type has
        // no rule, so a missing one is not queried again for each line.
        std::map<QString, std::optional<HourlyRule>> rules;
        std::vector<std::pair<QString, QString>> tags;
        QSet<QString> seen;
        while (sqlite3_step(lines.st) == SQLITE_ROW) {
            const QString mode = lines.Text(11);
            if (mode.isEmpty() || mode == QStringLiteral("预设单价") ||
                mode == QStringLiteral("停止计费"))
                continue;
            const QString item = lines.Text(3);
            // Lines whose item name carries one of these suffixes keep the amount they have.
            if (item.endsWith(QStringLiteral("(退)")) || item.endsWith(QStringLiteral("(赠)")))
                continue;
            auto it = rules.find(mode);
            if (it == rules.end()) {
                // The previous lookup stopped on its row without running to the end, and SQLite
                // refuses to bind to a statement in that state until it is reset.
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
            // A line without a charge is left as it is and does not put its tag on the list of
            // totals either.
            if (!charge) continue;
            const double price = sqlite3_column_double(lines.st, 4);
            const double amount = money::Round(*charge);
            // The quantity comes from the unrounded charge: a charge of 75 at a price of 60 gives
            // 1.25. A price of 0 keeps the stored quantity and avoids the division.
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
            // The tag is noted even if its line needed no write. The zero character keeps the two
            // parts apart: without it, bill "A1" with tag "23" and bill "A12" with tag "3" would
            // give the same key.
            if (!seen.contains(bill + QChar(0) + tag)) {
                seen.insert(bill + QChar(0) + tag);
                tags.emplace_back(bill, tag);
            }
        }
        for (const auto& [bill, tag] : tags) {
            sqlite3_reset(sum.st);
            sum.BindText(1, bill);
            sum.BindText(2, tag);
            // Sums all lines of the bill and tag, goods included, not just those priced above. A
            // sum over no rows is NULL, which reads as 0.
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
            // The generator sets open reminders at least five minutes after the house's moment.
            // Reaching the abort means that the data and the clock no longer match and the
            // comparison would be void.
            while (sqlite3_step(walk.st) == SQLITE_ROW)
                if (sqlite3_column_int64(walk.st, flag) == 0 && Moment(walk.Text(due)) < now)
                    std::abort();
        }
        Raw reservations(db, "select * from [预订包间]");
        const int hold = reservations.Column("保留时间");
        // Reservations are generated with a hold time 14 hours after the house's moment, so none
        // has run out here.
        while (sqlite3_step(reservations.st) == SQLITE_ROW)
            if (Moment(reservations.Text(hold)) < now) std::abort();
    }
    // The block above has ended, so its statements are finalized before the transaction is
    // committed.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void RawTick(benchmark::State& state, History history) {
    House& h = Shared(history);
    const QDateTime now = benchsupport::HouseNow();
    for (auto _ : state) {
        state.PauseTiming();
        h.Stale();
        state.ResumeTiming();
        RawTickOnce(h.dm.mainADOC.Handle(), now);
    }
    benchsupport::Record(state, h.Figures());
}

std::string Name(const char* what, History history) {
    // Gives names such as "Tick/today". The ratio list in main builds its keys with this function
    // too, so the two stay in step.
    return std::string(what) + '/' + benchsupport::HistoryName(history);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::SetClock([] { return benchsupport::HouseNow(); });
    std::vector<benchsupport::RatioPair> ratios;
    const std::string suffix = "/min_time:2.000";
    for (History history : kSizes) {
        Shared(history);  // made (or copied) before any timing
        benchmark::RegisterBenchmark(Name("Tick", history).c_str(), Tick, history)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(benchsupport::MinTime(2));
        benchmark::RegisterBenchmark(Name("RawTick", history).c_str(), RawTick, history)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(benchsupport::MinTime(2));
        ratios.push_back({Name("Tick", history) + suffix, Name("RawTick", history) + suffix, 1.5});
    }
    // The tick takes the same time whatever the history behind it.
    for (History history : {History::Tenth, History::Year})
        ratios.push_back({Name("Tick", history) + suffix, Name("Tick", History::Today) + suffix,
                          1.2, benchsupport::kOwnFigures});
    return benchsupport::RunAndPrintRatios(argc, argv, ratios);
}
