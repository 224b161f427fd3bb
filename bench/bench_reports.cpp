// The summary rebuilds of the business reports in the generated busy house: the per-date
// takings, the goods sold per item and the commission per technician over the last month and
// over the year, and the hub's two preparations that rebuild for today (the business reports
// and the goods statistics), each against the one grouped SQL statement that computes and
// writes the same figures, run with the raw API in one transaction in the same run; and the
// priced services of the busiest technician over the month and the year, against the same
// rows read, rounded and written with the raw API. The month is also rebuilt in a house of
// one month of history: the year behind it must not slow it.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <memory>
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
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "reports/spxftj.h"
#include "reports/summaries.h"
#include "reports/yybb.h"

namespace {

using benchsupport::History;
using benchsupport::HouseToday;
using benchsupport::Raw;

using House = benchsupport::OpenedHouse;

House& Use(History history) {
    House& h = benchsupport::KeptHouse<House>(history);
    zorvmsDMForm = &h.dm;
    return h;
}

// The windows: the last 30 days, and the year, both up to today's last second.
using Window = benchsupport::DayWindow;
using benchsupport::kMonth;
using benchsupport::kYear;

// One grouped statement per summary, the floor of its rebuild.
const char* const kDateTotalsSql =
    "insert into [月营业报表] ([结算日期],[消费金额],[优惠金额],[实收金额],[签单/抹零],[现金],"
    "[储值卡],[代金券],[信用卡]) select [收款日期],sum([消费金额]),sum([优惠金额]),"
    "sum([实收金额]),sum([签单/抹零]),sum([现金]),sum([储值卡]),sum([代金券]),sum([信用卡]) "
    "from [结帐单] where [收款日期]>=?1 and [收款日期]<=?2 group by [收款日期]";
const char* const kGoodsSql =
    "insert into [商品消费汇总] ([消费项目],[销售数量],[销售单价],[销售金额]) select "
    "[消费项目],sum([消费数量]),case when sum([消费数量])<>0 then "
    "sum([应收金额])/sum([消费数量]) else sum([应收金额]) end,sum([应收金额]) from [结帐清单] "
    "where [入帐时间]>=?1 and [入帐时间]<=?2 and [消费项目]<>'初始费用' group by [消费项目]";
const char* const kCommissionSql =
    "insert into [员工提成汇总] ([技师编号],[技师姓名],[提成金额]) select [技师编号],"
    "[技师姓名],sum(case when [提成类别]=1 then [数量]*[提成比例] else "
    "[消费金额]*[数量]*[打折比例]*[提成比例] end) from [员工提成] where [服务时间]>=?1 and "
    "[服务时间]<=?2 group by [技师编号]";

// The table emptied and refilled by one grouped statement, in one transaction.
void RawRebuild(benchmark::State& state, Raw& r, sqlite3* db, const char* table, const char* fill,
                const QVariant& from, const QVariant& to) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, (std::string("delete from [") + table + "]").c_str(), nullptr, nullptr,
                 nullptr);
    r.Exec(fill, {from, to});
    r.ResetAll();
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(db));
}

// Steps every row of a select, reading each column, as a list shown in a grid is read.
void RawList(Raw& r, const char* sql, std::initializer_list<QVariant> values) {
    sqlite3_stmt* st = r.Run(sql, values);
    while (r.Row(st))
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    sqlite3_reset(st);
}

struct Summary {
    const char* name;
    const char* table;
    const char* fill;
    bool dates;  // bound as dates (the receipt date), else as date-times
    std::function<void(const Window&)> rebuild;
};

const Summary kSummaries[] = {
    {"DateTotals", "月营业报表", kDateTotalsSql, true,
     [](const Window& w) { RebuildDateTotals(w.First(), HouseToday()); }},
    {"GoodsSummary", "商品消费汇总", kGoodsSql, false,
     [](const Window& w) { RebuildGoodsSummary(w.From(), w.To()); }},
    {"CommissionSummary", "员工提成汇总", kCommissionSql, false,
     [](const Window& w) { RebuildCommissionSummary(w.From(), w.To()); }},
};

// The technician with the most commission records, the one whose services are listed.
QString BusiestTechnician() {
    return db::AsString(zorvmsDMForm->mainADOC.Scalar(
        QStringLiteral("select [技师编号] from [员工提成] group by [技师编号] order by count(*) "
                       "desc, [技师编号] limit 1")));
}

// The floor of the detail: the technician's records of the window read, each priced and
// rounded as the program does, and written by one insert prepared once, in one transaction.
bool RawDetail(Raw& r, sqlite3* db, const QString& technician, const QVariant& from,
               const QVariant& to) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "delete from [员工提成明细]", nullptr, nullptr, nullptr);
    sqlite3_stmt* records = r.Run(
        "select [提成比例],[打折比例],[服务时间],[服务项目],[数量],[消费金额],[提成类别] from "
        "[员工提成] where [技师编号]=?1 and [服务时间]>=?2 and [服务时间]<=?3",
        {technician, from, to});
    while (r.Row(records)) {
        const double rate = sqlite3_column_double(records, 0);
        const double ratio = sqlite3_column_double(records, 1);
        const double quantity = sqlite3_column_double(records, 4);
        const double price = sqlite3_column_double(records, 5);
        const bool fixed = sqlite3_column_int(records, 6) == 1;
        r.Exec(
            "insert into [员工提成明细] ([服务时间],[服务项目],[提成类型],[消费总额],[提成比例],"
            "[提成金额]) values(?1,?2,?3,?4,?5,?6)",
            {Raw::Text(records, 2), Raw::Text(records, 3),
             fixed ? QStringLiteral("按金额提成") : QStringLiteral("按比例提成"),
             money::Round(price * quantity * ratio), fixed ? 0.0 : rate,
             money::Round(fixed ? quantity * rate : price * quantity * ratio * rate)});
    }
    r.ResetAll();
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void ProgramDetail(benchmark::State& state, History history, Window w) {
    House& h = Use(history);
    const QString technician = BusiestTechnician();
    for (auto _ : state) RebuildCommissionDetail(technician, w.From(), w.To());
    benchsupport::Record(state, benchsupport::TableRows(h.dm.mainADOC.Handle(), "员工提成明细"));
}

void FloorDetail(benchmark::State& state, History history, Window w) {
    House& h = Use(history);
    sqlite3* db = h.dm.mainADOC.Handle();
    Raw r(db);
    const QString technician = BusiestTechnician();
    for (auto _ : state)
        if (!RawDetail(r, db, technician, db::DateTimeText(w.From()), db::DateTimeText(w.To())))
            state.SkipWithError(sqlite3_errmsg(db));
    benchsupport::Record(state, benchsupport::TableRows(db, "员工提成明细"));
}

std::string Name(const char* what, History history, const Window* w = nullptr) {
    std::string name = std::string(what) + "/" + benchsupport::HistoryName(history);
    if (w) name += std::string("/") + w->name;
    return name;
}

void Program(benchmark::State& state, const Summary& s, History history, Window w) {
    House& h = Use(history);
    for (auto _ : state) s.rebuild(w);
    benchsupport::Record(state, benchsupport::TableRows(h.dm.mainADOC.Handle(), s.table));
}

void Floor(benchmark::State& state, const Summary& s, History history, Window w) {
    House& h = Use(history);
    sqlite3* db = h.dm.mainADOC.Handle();
    Raw r(db);
    const QVariant from = s.dates ? QVariant(db::DateText(w.First())) : db::DateTimeText(w.From());
    const QVariant to = s.dates ? QVariant(db::DateText(HouseToday())) : db::DateTimeText(w.To());
    for (auto _ : state) RawRebuild(state, r, db, s.table, s.fill, from, to);
    benchsupport::Record(state, benchsupport::TableRows(db, s.table));
}

// The hub's preparations for today, their modal shows returning at once.
struct Forms {
    std::unique_ptr<TyybbForm> yybb;
    std::unique_ptr<TspxftjForm> spxftj;
    Forms() {
        Use(History::Year);
        ui::SetClock([] { return benchsupport::HouseNow(); });
        ui::SetModalScript([](QDialog*) { return int(QDialog::Rejected); });
        yybb = std::make_unique<TyybbForm>();
        spxftj = std::make_unique<TspxftjForm>();
    }
};

Forms& SharedForms() {
    static Forms f;
    return f;
}

void HubBusinessReports(benchmark::State& state) {
    Forms& f = SharedForms();
    House& h = Use(History::Year);
    for (auto _ : state) f.yybb->Launch();
    benchsupport::Record(state, benchsupport::TableRows(h.dm.mainADOC.Handle(), "月营业报表"));
}

void HubGoodsStatistics(benchmark::State& state) {
    Forms& f = SharedForms();
    House& h = Use(History::Year);
    for (auto _ : state) f.spxftj->Launch();
    benchsupport::Record(state, benchsupport::TableRows(h.dm.mainADOC.Handle(), "商品消费汇总"));
}

void RawHubBusinessReports(benchmark::State& state) {
    House& h = Use(History::Year);
    sqlite3* db = h.dm.mainADOC.Handle();
    Raw r(db);
    const QString day = db::DateText(HouseToday());
    const QString from = db::DateTimeText(ui::DayStart(HouseToday()));
    const QString to = db::DateTimeText(ui::DayEnd(HouseToday()));
    for (auto _ : state) {
        RawList(r,
                "select [帐单号],[手牌号],[进店时间],[消费金额],[优惠金额],[实收金额],[签单/抹零],"
                "[结帐状态],[现金],[储值卡],[代金券],[信用卡],[收款人],[收款时间] from [结帐单] "
                "where [收款时间]>=?1 and [收款时间]<=?2 order by [收款时间]",
                {from, to});
        RawRebuild(state, r, db, "月营业报表", kDateTotalsSql, day, day);
        RawList(r, "select * from [月营业报表] order by [结算日期]", {});
    }
    benchsupport::Record(state, benchsupport::TableRows(db, "月营业报表"));
}

void RawHubGoodsStatistics(benchmark::State& state) {
    House& h = Use(History::Year);
    sqlite3* db = h.dm.mainADOC.Handle();
    Raw r(db);
    const QString from = db::DateTimeText(ui::DayStart(HouseToday()));
    const QString to = db::DateTimeText(ui::DayEnd(HouseToday()));
    for (auto _ : state) {
        RawRebuild(state, r, db, "商品消费汇总", kGoodsSql, from, to);
        RawList(r, "select * from [商品消费汇总] where [销售数量]<>0 order by [消费项目]", {});
        RawList(r,
                "select [消费项目],[项目单价],[打折比例],[消费数量],[应收金额],[入帐时间],[记帐人] "
                "from [结帐清单] where [入帐时间]>=?1 and [入帐时间]<=?2 and "
                "[消费项目]<>'初始费用'",
                {from, to});
    }
    benchsupport::Record(state, benchsupport::TableRows(db, "商品消费汇总"));
}

std::vector<benchsupport::RatioPair> Register() {
    std::vector<benchsupport::RatioPair> pairs;
    const struct {
        History history;
        Window window;
    } runs[] = {{History::Month, kMonth}, {History::Year, kMonth}, {History::Year, kYear}};
    for (const Summary& s : kSummaries) {
        for (const auto& run : runs) {
            const std::string program = Name(s.name, run.history, &run.window);
            const std::string floor =
                Name((std::string("Raw") + s.name).c_str(), run.history, &run.window);
            benchmark::RegisterBenchmark(program.c_str(), Program, s, run.history, run.window)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(floor.c_str(), Floor, s, run.history, run.window)
                ->Unit(benchmark::kMillisecond);
            pairs.push_back({program, floor, 1.5});
        }
        // The month's rebuild with a year behind it against the same with one month behind.
        pairs.push_back({Name(s.name, History::Year, &kMonth),
                         Name(s.name, History::Month, &kMonth), 1.25, benchsupport::kOwnFigures});
    }
    for (const Window& w : {kMonth, kYear}) {
        const std::string program = Name("CommissionDetail", History::Year, &w);
        const std::string floor = Name("RawCommissionDetail", History::Year, &w);
        benchmark::RegisterBenchmark(program.c_str(), ProgramDetail, History::Year, w)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(floor.c_str(), FloorDetail, History::Year, w)
            ->Unit(benchmark::kMillisecond);
        pairs.push_back({program, floor, 1.5});
    }
    benchmark::RegisterBenchmark("HubBusinessReports/year", HubBusinessReports)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RawHubBusinessReports/year", RawHubBusinessReports)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HubGoodsStatistics/year", HubGoodsStatistics)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RawHubGoodsStatistics/year", RawHubGoodsStatistics)
        ->Unit(benchmark::kMillisecond);
    pairs.push_back({"HubBusinessReports/year", "RawHubBusinessReports/year", 1.6});
    pairs.push_back({"HubGoodsStatistics/year", "RawHubGoodsStatistics/year", 1.6});
    return pairs;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CurrentOperator = kSuperUser;
    const auto pairs = Register();
    const int rc = benchsupport::RunAndPrintRatios(argc, argv, pairs);
    ui::SetModalScript({});
    ui::SetClock({});
    return rc;
}
