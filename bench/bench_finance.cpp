// The business-condition statement of the finance window in the generated busy house, with a
// journal of expense and income entries (about 3,000 a year over 20 types): the statement for
// the last month and for the year against the same sums run as plain statements with the raw
// API, the rows written in one transaction, in the same run. The window's sums alone are also
// timed for the last month in a house of one month of history and in the year's: the year
// behind the window must not slow them (they walk [收款日期], [入帐时间] and [日期] by their
// indexes; the plans are printed first). The journal's summary per type, rebuilt for the last
// month and for the year, is timed against one grouped statement giving the same rows.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "common/figures.h"
#include "common/folder.h"
#include "common/house.h"
#include "common/ratio.h"
#include "common/raw.h"
#include "core/login.h"
#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/db/value.h"
#include "reports/jyqkpage.h"
#include "reports/summaries.h"

namespace {

using benchsupport::History;
using benchsupport::HouseToday;
using benchsupport::Raw;

constexpr int kTypesPerKind = 10;
constexpr int kEntriesPerYear = 3000;

// The journal: the catalogues' types and about 3,000 entries a year spread over the house's
// days of history, the same for the same history.
void WriteJournal(sqlite3* db, History history) {
    Raw r(db);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int t = 0; t < kTypesPerKind; ++t) {
        r.Exec("insert into [收入项目] ([类型名称],[附加说明]) values(?1,'')",
               {QStringLiteral("收入%1").arg(t)});
        r.Exec("insert into [费用项目] ([类型名称],[附加说明]) values(?1,'')",
               {QStringLiteral("费用%1").arg(t)});
    }
    const int days = benchsupport::HistoryDays(history);
    const int entries = kEntriesPerYear * days / 365;
    quint64 state = 7;
    for (int i = 0; i < entries; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const int type = int((state >> 33) % (2 * kTypesPerKind));
        const bool expense = type >= kTypesPerKind;
        const double amount = double((state >> 20) % 100000) / 100;
        r.Exec(
            "insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人],[操作员],"
            "[备注]) values(?1,?2,?3,?4,'张三','超级用户','')",
            {db::DateText(HouseToday().addDays(-(i * days / entries))),
             expense ? QStringLiteral("费用%1").arg(type - kTypesPerKind)
                     : QStringLiteral("收入%1").arg(type),
             expense ? QStringLiteral("费用") : QStringLiteral("收入"),
             expense ? -amount : amount});
    }
    r.ResetAll();
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

struct House {
    benchsupport::OpenedHouse opened;
    explicit House(History history) : opened(history) {
        WriteJournal(opened.dm.mainADOC.Handle(), history);
    }
};

House& Use(History history) {
    House& h = benchsupport::KeptHouse<House>(history);
    zorvmsDMForm = &h.opened.dm;
    return h;
}

using Window = benchsupport::DayWindow;
using benchsupport::kMonth;
using benchsupport::kYear;

// The statement's sums as plain statements, bound by position.
const char* const kSalesWindow =
    "select sum([实收金额]) from [结帐单] where [收款日期]>=?1 and [收款日期]<=?2";
const char* const kCostWindow =
    "select sum(l.[消费数量]*g.[单位成本]) from [结帐清单] l join [商品信息] g on "
    "g.rowid=(select rowid from [商品信息] where [项目名称]=l.[消费项目] order by rowid "
    "limit 1) where l.[入帐时间]>=?1 and l.[入帐时间]<=?2 and l.[消费项目]<>'场租费'";
const char* const kKindWindow =
    "select sum([金额]) from [费用收入] where [日期]>=?1 and [日期]<=?2 and [项目类型]=?3";
const char* const kSalesAll = "select sum([实收金额]) from [结帐单]";
const char* const kCostAll = "select sum([销售总数]*[单位成本]) from [商品信息]";
const char* const kKindAll = "select sum([金额]) from [费用收入] where [项目类型]=?1";
// The types of a catalogue in table order, with the sums of their entries in the window and
// over all dates.
std::string TypeSumsSql(const char* catalogue) {
    return std::string(
               "select t.[类型名称],(select sum([金额]) from [费用收入] where [日期]>=?1 and "
               "[日期]<=?2 and +[项目名称]=t.[类型名称]),(select sum([金额]) from [费用收入] "
               "where [项目名称]=t.[类型名称]) from [") +
           catalogue + "] t order by t.rowid";
}
const std::string kIncomeTypesSql = TypeSumsSql("收入项目");
const std::string kExpenseTypesSql = TypeSumsSql("费用项目");
const char* const kIncomeTypes = kIncomeTypesSql.c_str();
const char* const kExpenseTypes = kExpenseTypesSql.c_str();
const char* const kInsert =
    "insert into [经营情况] ([项目名称],[发生金额(元)],[累计金额(元)]) values(?1,?2,?3)";

double RawSum(Raw& r, const char* sql, std::initializer_list<QVariant> values) {
    sqlite3_stmt* st = r.Run(sql, values);
    const double sum = r.Row(st) ? sqlite3_column_double(st, 0) : 0;
    sqlite3_reset(st);
    return money::Round(sum);
}

struct RawWindow {
    double sales, cost, income, expense;
};

RawWindow RawWindowSums(Raw& r, const QDate& first, const QDate& last) {
    const QString from = db::DateText(first);
    const QString to = db::DateText(last);
    return {RawSum(r, kSalesWindow, {from, to}),
            RawSum(r, kCostWindow,
                   {from + QStringLiteral(" 00:00:00"), to + QStringLiteral(" 23:59:59")}),
            RawSum(r, kKindWindow, {from, to, QStringLiteral("收入")}),
            -RawSum(r, kKindWindow, {from, to, QStringLiteral("费用")})};
}

// The floor of the statement: the same sums, then the table emptied and the rows written in
// one transaction.
void RawStatement(benchmark::State& state, Raw& r, sqlite3* db, const QDate& first) {
    const QDate last = HouseToday();
    const RawWindow w = RawWindowSums(r, first, last);
    const RawWindow all = {RawSum(r, kSalesAll, {}), RawSum(r, kCostAll, {}),
                           RawSum(r, kKindAll, {QStringLiteral("收入")}),
                           -RawSum(r, kKindAll, {QStringLiteral("费用")})};
    struct Type {
        QString name;
        double window, allDates;
    };
    const auto types = [&](const char* sql) {
        std::vector<Type> rows;
        sqlite3_stmt* st = r.Run(sql, {db::DateText(first), db::DateText(last)});
        while (r.Row(st))
            rows.push_back({Raw::Text(st, 0), money::Round(sqlite3_column_double(st, 1)),
                            money::Round(sqlite3_column_double(st, 2))});
        sqlite3_reset(st);
        return rows;
    };
    const std::vector<Type> income = types(kIncomeTypes);
    const std::vector<Type> expense = types(kExpenseTypes);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "delete from [经营情况]", nullptr, nullptr, nullptr);
    const auto row = [&](const char* label, double a, double b) {
        r.Exec(kInsert, {QString::fromUtf8(label), money::Format(a), money::Format(b)});
    };
    row("[收入类]", w.sales + w.income, all.sales + all.income);
    row("  销售收入", w.sales, all.sales);
    row("  其它收入", w.income, all.income);
    for (const Type& t : income)
        if (t.allDates != 0)
            r.Exec(kInsert, {QStringLiteral("    ") + t.name, money::Format(t.window),
                             money::Format(t.allDates)});
    row("[支出类]", w.cost + w.expense, all.cost + all.expense);
    row("  销售成本", w.cost, all.cost);
    row("  其它支出", w.expense, all.expense);
    for (const Type& t : expense)
        if (t.allDates != 0)
            r.Exec(kInsert, {QStringLiteral("    ") + t.name, money::Format(-t.window),
                             money::Format(-t.allDates)});
    row("[总利润]", w.sales + w.income - w.cost - w.expense,
        all.sales + all.income - all.cost - all.expense);
    const auto rate = [](double income, double profit) {
        return money::Round(income) == 0
                   ? QStringLiteral("暂时无法统计")
                   : money::Format(money::Round(profit * 100 / income)) + QStringLiteral("%");
    };
    r.Exec(kInsert,
           {QStringLiteral("  利润率"),
            rate(w.sales + w.income, w.sales + w.income - w.cost - w.expense),
            rate(all.sales + all.income, all.sales + all.income - all.cost - all.expense)});
    r.ResetAll();
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(db));
}

// The floor of the journal's summary: one grouped statement gives each type's sum, the kind
// of its newest entry (newest date, then newest written) and the description of its kind's
// catalogue, in the order of the newest entries; the sums are rounded and the rows written in
// one transaction.
const char* const kTypeTotals =
    "select g.name,g.total,k.[项目类型],case when k.[项目类型]='费用' then (select [附加说明] "
    "from [费用项目] where [类型名称]=g.name order by rowid limit 1) else (select [附加说明] "
    "from [收入项目] where [类型名称]=g.name order by rowid limit 1) end from (select "
    "[项目名称] as name,sum([金额]) as total,max([日期]||printf('%012d',rowid)) as newest from "
    "[费用收入] where [日期]>=?1 and [日期]<=?2 group by [项目名称]) g join [费用收入] k on "
    "k.rowid=cast(substr(g.newest,11) as integer) order by g.newest desc";

bool RawSummary(Raw& r, sqlite3* db, const QDate& first) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "delete from [费用收入汇总]", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = r.Run(kTypeTotals, {db::DateText(first), db::DateText(HouseToday())});
    while (r.Row(st))
        r.Exec(
            "insert into [费用收入汇总] ([项目名称],[总金额],[项目类型],[附加说明]) "
            "values(?1,?2,?3,?4)",
            {Raw::Text(st, 0), money::Round(sqlite3_column_double(st, 1)), Raw::Text(st, 2),
             Raw::Text(st, 3)});
    r.ResetAll();
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The summary's rows in the order written, empty descriptions read as none.
QString SummaryRows(sqlite3* db) {
    return benchsupport::Rows(db,
                              "select [项目名称],[总金额],[项目类型],ifnull([附加说明],'') from "
                              "[费用收入汇总] order by rowid");
}

void ProgramSummary(benchmark::State& state, History history, Window w) {
    House& h = Use(history);
    for (auto _ : state) RebuildFinanceSummary(w.First(), HouseToday());
    benchsupport::Record(state, SummaryRows(h.opened.dm.mainADOC.Handle()));
}

void FloorSummary(benchmark::State& state, History history, Window w) {
    House& h = Use(history);
    sqlite3* db = h.opened.dm.mainADOC.Handle();
    Raw r(db);
    for (auto _ : state)
        if (!RawSummary(r, db, w.First())) state.SkipWithError(sqlite3_errmsg(db));
    benchsupport::Record(state, SummaryRows(db));
}

std::string Name(const char* what, History history, const Window& w) {
    return std::string(what) + "/" + benchsupport::HistoryName(history) + "/" + w.name;
}

void Program(benchmark::State& state, History history, Window w) {
    House& h = Use(history);
    for (auto _ : state) RebuildBusinessCondition(w.First(), HouseToday());
    benchsupport::Record(state, benchsupport::TableRows(h.opened.dm.mainADOC.Handle(), "经营情况"));
}

void Floor(benchmark::State& state, History history, Window w) {
    House& h = Use(history);
    sqlite3* db = h.opened.dm.mainADOC.Handle();
    Raw r(db);
    for (auto _ : state) RawStatement(state, r, db, w.First());
    benchsupport::Record(state, benchsupport::TableRows(db, "经营情况"));
}

// The window's sums alone.
void WindowPart(benchmark::State& state, History history, Window w) {
    House& h = Use(history);
    Raw r(h.opened.dm.mainADOC.Handle());
    for (auto _ : state) {
        benchmark::DoNotOptimize(RawWindowSums(r, w.First(), HouseToday()));
        for (const char* sql : {kIncomeTypes, kExpenseTypes}) {
            sqlite3_stmt* st = r.Run(sql, {db::DateText(w.First()), db::DateText(HouseToday())});
            while (r.Row(st)) benchmark::DoNotOptimize(sqlite3_column_double(st, 1));
            sqlite3_reset(st);
        }
    }
}

// Prints the plan of each window statement, so that a window sum that scans is seen.
void PrintPlans() {
    House& h = Use(History::Year);
    sqlite3* db = h.opened.dm.mainADOC.Handle();
    const std::pair<const char*, const char*> sums[] = {{"sales", kSalesWindow},
                                                        {"cost", kCostWindow},
                                                        {"kind", kKindWindow},
                                                        {"types", kIncomeTypes}};
    for (const auto& [name, sql] : sums) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, (std::string("explain query plan ") + sql).c_str(), -1, &st,
                           nullptr);
        std::printf("plan of the window's %s sum:\n", name);
        while (sqlite3_step(st) == SQLITE_ROW)
            std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
    }
    std::fflush(stdout);
}

std::vector<benchsupport::RatioPair> Register() {
    std::vector<benchsupport::RatioPair> pairs;
    const struct {
        History history;
        Window window;
    } runs[] = {{History::Month, kMonth}, {History::Year, kMonth}, {History::Year, kYear}};
    for (const auto& run : runs) {
        const std::string program = Name("BusinessCondition", run.history, run.window);
        const std::string floor = Name("RawBusinessCondition", run.history, run.window);
        benchmark::RegisterBenchmark(program.c_str(), Program, run.history, run.window)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(floor.c_str(), Floor, run.history, run.window)
            ->Unit(benchmark::kMillisecond);
        pairs.push_back({program, floor, 1.5});
    }
    for (const Window& w : {kMonth, kYear}) {
        const std::string program = Name("FinanceSummary", History::Year, w);
        const std::string floor = Name("RawFinanceSummary", History::Year, w);
        benchmark::RegisterBenchmark(program.c_str(), ProgramSummary, History::Year, w)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(floor.c_str(), FloorSummary, History::Year, w)
            ->Unit(benchmark::kMillisecond);
        pairs.push_back({program, floor, 1.5});
    }
    for (History history : {History::Month, History::Year})
        benchmark::RegisterBenchmark(Name("WindowSums", history, kMonth).c_str(), WindowPart,
                                     history, kMonth)
            ->Unit(benchmark::kMillisecond);
    // The month's window sums with a year behind them against the same with one month behind.
    pairs.push_back({Name("WindowSums", History::Year, kMonth),
                     Name("WindowSums", History::Month, kMonth), 1.25, benchsupport::kOwnFigures});
    return pairs;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CurrentOperator = kSuperUser;
    PrintPlans();
    const auto pairs = Register();
    return benchsupport::RunAndPrintRatios(argc, argv, pairs);
}
