// Every operator action with five years of history behind the house (about 550,000 settled
// bills and 4,500,000 settled lines) against the same action in the same house with none, in
// the same run: opening a group order on ten tags, adding a line of consumption, settling a
// 50-line bill, each preparation of the business-query hub for today, the member list, the
// minute tick and start-up until the login window. The house with none holds the same settled
// business of today as the five-year one (the bills its last night settled after midnight),
// so that the hub's windows show the same day in both. Each runs in the whole program (started on
// a copy of the house, the super user logged in, the clock at the house's evening, the disk's
// flush at each commit switched off), through the same action code as the benchmark of that
// action. History must not slow any of them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/forms.h"
#include "common/actions.h"
#include "common/folder.h"
#include "common/house.h"
#include "common/ratio.h"
#include "core/login.h"
#include "core/schema.h"
#include "core/timer.h"
#include "core/zorvmsDM.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/shell.h"

namespace {

using benchsupport::History;

const History kHouses[] = {History::FiveYears, History::Today};

// The group of the open order: ten free tags of one room type ("豪华包间", every twentieth
// tag from 1006), the same in every generated house.
constexpr int kGroup = 10;
const QString kGroupType = QStringLiteral("豪华包间");
const QString kGroupNature = QStringLiteral("女");
QString GroupTag(int i) { return QString::number(1006 + 20 * i); }
// An occupied tag and a goods item that needs no technician, for add consumption.
const QString kOccupiedTag = QStringLiteral("1001");
const QString kGoodsItem = QStringLiteral("G081");

// The tables an open order or an add writes to, whose rows added since a moment are taken out
// again between iterations.
const char* const kWrittenTables[] = {"顾客开单", "顾客消费", "开房提醒", "员工提成", "新增消费"};

// The bills the five-year house's last day settled after midnight, so on the house's day,
// copied with their lines, rows and commissions into the house with no history: both then
// hold the same settled business of today for the hub's windows to show.
void CopyTodaysSettledBills(const QString& programDir) {
    db::Connection c;
    c.Open(TzorvmsDMForm::DatabaseFilePath(programDir), DatabaseKey());
    c.Exec(QStringLiteral("ATTACH DATABASE ?1 AS five KEY ?2"),
           {benchsupport::HouseFile(History::FiveYears), QString::fromLatin1(DatabaseKey())});
    c.Exec(QStringLiteral("create temp table [today] as select [帐单号] from five.[结帐单] where "
                          "[收款日期]=?1"),
           {db::DateText(benchsupport::HouseToday())});
    c.ExecScript(QStringLiteral(
        "create temp table [bills] as select distinct [帐单号] from five.[顾客开单] where "
        "[结帐单号] in (select [帐单号] from [today]);"
        "begin;"
        "insert into main.[结帐单] select * from five.[结帐单] where [帐单号] in "
        "(select [帐单号] from [today]);"
        "insert into main.[结帐清单] select * from five.[结帐清单] where [帐单号] in "
        "(select [帐单号] from [today]);"
        "insert into main.[顾客开单] select * from five.[顾客开单] where [帐单号] in "
        "(select [帐单号] from [bills]);"
        "insert into main.[顾客消费] select * from five.[顾客消费] where [帐单号] in "
        "(select [帐单号] from [bills]);"
        "insert into main.[员工提成] select * from five.[员工提成] where [帐单号] in "
        "(select [帐单号] from [bills]);"
        "commit;"));
    c.Close();
}

// A program folder holding a copy of the house, kept for the whole run.
struct Folder {
    QTemporaryDir dir;
    QString file;
    bool seeded = false;
    benchsupport::SettlementBill bill;
    explicit Folder(History history) {
        benchsupport::PlaceHouse(dir.path(), history);
        if (history == History::Today) CopyTodaysSettledBills(dir.path());
        file = QDir(dir.path()).filePath(QStringLiteral("zorvms"));
    }
};

std::optional<History>& Running() {
    static std::optional<History> running;
    return running;
}

// The program running on the house (started there, stopping the one on another house) with
// the super user logged in.
Folder& Run(History history) {
    Folder& f = benchsupport::KeptHouse<Folder>(history);
    if (Running() == history) return f;
    if (Running()) benchsupport::StopStartedProgram();
    Running().reset();
    if (!benchsupport::StartToLogin(f.file))
        throw std::runtime_error("the program does not start on the house");
    LoginForm->hide();
    CurrentOperator = kSuperUser;
    // The disk's flush at each commit is the same on both houses and only adds noise.
    zorvmsDMForm->mainADOC.ExecScript(QStringLiteral("PRAGMA synchronous=OFF"));
    Running() = history;
    if (!f.seeded) {
        f.bill.Seed(zorvmsDMForm->mainADOC);
        f.seeded = true;
    }
    return f;
}

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

// The last row of each written table, to take later rows out again.
std::map<std::string, qint64> LastRows() {
    std::map<std::string, qint64> last;
    for (const char* table : kWrittenTables)
        last[table] =
            db::AsInteger(Db().Scalar(QStringLiteral("select coalesce(max(rowid),0) from [%1]")
                                          .arg(QString::fromUtf8(table))));
    return last;
}

void TakeOutRowsAfter(const std::map<std::string, qint64>& last) {
    db::Transaction t(Db());
    for (const auto& [table, row] : last)
        Db().Exec(
            QStringLiteral("delete from [%1] where rowid>?1").arg(QString::fromStdString(table)),
            {row});
    for (int i = 0; i < kGroup; ++i)
        Db().Exec(QStringLiteral("update [手牌房间] set [状态]='可供' where [编号]=?1"),
                  {GroupTag(i)});
    t.Commit();
}

void OpenOrder(benchmark::State& state, History history) {
    Run(history);
    const auto last = LastRows();
    for (auto _ : state) {
        state.PauseTiming();
        TakeOutRowsAfter(last);
        benchsupport::FillGroupOrder(GroupTag(0), kGroupType, kGroupNature, kGroup);
        state.ResumeTiming();
        benchsupport::ConfirmOrder();
        state.PauseTiming();
        benchsupport::CloseSlips();
        state.ResumeTiming();
    }
    const qint64 opened = db::AsInteger(Db().Scalar(
        QStringLiteral("select count(*) from [顾客开单] where rowid>?1"), {last.at("顾客开单")}));
    TakeOutRowsAfter(last);
    if (opened != kGroup) state.SkipWithError("order not written");
}

void AddConsumption(benchmark::State& state, History history) {
    Run(history);
    const auto last = LastRows();
    for (auto _ : state) {
        if (!benchsupport::AddConsumption(kOccupiedTag, kGoodsItem, QStringLiteral("2"))) {
            state.SkipWithError("consumption refused");
            break;
        }
        state.PauseTiming();
        TakeOutRowsAfter(last);
        state.ResumeTiming();
    }
}

void Settlement(benchmark::State& state, History history) {
    Folder& f = Run(history);
    const SettlementInput in = f.bill.Input();
    const PaymentColumns pay = DirectPayment(in);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteSettlement(in, pay));
        state.PauseTiming();
        f.bill.Reopen(Db());
        state.ResumeTiming();
    }
}

void HubPreparation(benchmark::State& state, History history, size_t which) {
    Run(history);
    const benchsupport::Preparation& p = benchsupport::HubPreparations()[which];
    for (auto _ : state) p.run();
}

void MemberList(benchmark::State& state, History history) {
    Run(history);
    for (auto _ : state) benchsupport::OpenMemberList();
}

void Tick(benchmark::State& state, History history) {
    Run(history);
    MinuteTick tick(*zorvmsDMForm, TickBoard{});
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::MakeTimedLinesStale(Db());
        state.ResumeTiming();
        if (!tick.Run()) state.SkipWithError("the tick failed");
    }
}

void StartUp(benchmark::State& state, History history) {
    const QString file = Run(history).file;
    benchsupport::StopStartedProgram();
    Running().reset();
    for (auto _ : state) {
        if (!benchsupport::StartToLogin(file)) {
            state.SkipWithError("start-up failed");
            break;
        }
        state.PauseTiming();
        benchsupport::StopStartedProgram();
        state.ResumeTiming();
    }
}

std::string Name(const std::string& what, History history) {
    return what + '/' + benchsupport::HistoryName(history);
}

std::vector<benchsupport::RatioPair> Register() {
    using Action = void (*)(benchmark::State&, History);
    const std::pair<const char*, Action> actions[] = {
        {"OpenOrder", OpenOrder},
        {"AddConsumption", AddConsumption},
        {"Settlement", Settlement},
        {"MemberList", MemberList},
        {"Tick", Tick},
        {"StartUp", StartUp},
    };
    std::vector<std::string> names;
    for (const auto& [name, action] : actions) {
        names.push_back(name);
        for (History history : kHouses)
            benchmark::RegisterBenchmark(Name(name, history).c_str(), action, history)
                ->Unit(benchmark::kMillisecond);
    }
    const auto& hub = benchsupport::HubPreparations();
    for (size_t i = 0; i < hub.size(); ++i) {
        names.push_back(std::string("Hub") + hub[i].name);
        for (History history : kHouses)
            benchmark::RegisterBenchmark(Name(names.back(), history).c_str(), HubPreparation,
                                         history, i)
                ->Unit(benchmark::kMillisecond);
    }
    std::vector<benchsupport::RatioPair> pairs;
    for (const std::string& name : names)
        pairs.push_back({Name(name, History::FiveYears), Name(name, History::Today), 1.2,
                         benchsupport::kOwnFigures});
    return pairs;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallComposition();
    ui::SetClock([] { return benchsupport::HouseNow(); });
    // Messages (none expected) never wait for a click, and the windows of the hub and the
    // member list return at once from their modal show.
    ui::SetMessageScript([](const ui::MessageRecord&) { return true; });
    ui::SetModalScript([](QDialog*) { return int(QDialog::Rejected); });
    for (History history : kHouses) benchsupport::KeptHouse<Folder>(history);  // before timing
    const auto pairs = Register();
    const int rc = benchsupport::RunAndPrintRatios(argc, argv, pairs);
    if (Running()) benchsupport::StopStartedProgram();
    ui::SetModalScript({});
    ui::SetClock({});
    return rc;
}
