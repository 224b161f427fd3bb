// The stock queries in the generated house with a year of history: "核算" of the cost analysis,
// and the current stock's "查询" for one warehouse with the movement figures of its first item,
// over the whole year and over the last month, each against the one grouped SQL query that
// gives the same figures, in the same run. Before timing, the figures of both ways are checked
// to agree to the cent for both windows.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "common/house.h"
#include "common/ratio.h"
#include "common/raw.h"
#include "core/login.h"
#include "core/zorvmsDM.h"
#include "goods/cbfx.h"
#include "goods/dqkccx.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/ui/shell.h"

namespace {

using benchsupport::Raw;

// A window of the queries: from its first moment to the house's evening.
struct Span {
    const char* name;
    QDateTime from;
    QDateTime to = benchsupport::HouseNow();
};
Span Year() { return {"", benchsupport::HouseNow().addDays(-366)}; }
Span Month() { return {"/month", benchsupport::HouseNow().addDays(-30)}; }

struct House {
    QTemporaryDir dir;

    House() {
        benchsupport::PlaceHouse(dir.path(), benchsupport::History::Year);
        zorvmsDMForm = new TzorvmsDMForm;
        zorvmsDMForm->OpenDatabase(dir.path());
        CurrentOperator = kSuperUser;
        ui::SetModalScript([](QDialog*) { return 0; });
        dqkccxForm = new TdqkccxForm;
        dqkccxForm->Launch();
        ShowSpan(Year());
        // Choosing the warehouse runs the query once.
        dqkccxForm->findChild<QComboBox*>(QStringLiteral("ComboBox1"))
            ->setCurrentText(QStringLiteral("主仓库"));
    }

    // The current stock's window fields set to the span's days.
    static void ShowSpan(const Span& span) {
        const auto field = [](const char* name) {
            return dqkccxForm->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        field("DateEdit1")->setText(span.from.date().toString(QStringLiteral("yyyy-MM-dd")));
        field("DateEdit2")->setText(span.to.date().toString(QStringLiteral("yyyy-MM-dd")));
    }
};

House& Shared() {
    static House h;
    return h;
}

// Per goods code: quantity, amount, average price, cost and profit.
using CostFigures = std::map<QString, std::array<double, 5>>;

// The floor: one grouped query over the year's settled lines joined to the first goods row of
// each name; the rounding of the few rows it gives.
CostFigures GroupedCost(const Span& h, Raw& r) {
    sqlite3_stmt* st = r.Run(
        "select g.[项目编码],count(*),sum(l.[消费数量]),sum(l.[应收金额]),g.[单位成本],"
        "min(l.[项目单价]*l.[打折比例]) from [结帐清单] l join [商品信息] g on "
        "g.[项目名称]=l.[消费项目] and g.rowid=(select min(rowid) from [商品信息] where "
        "[项目名称]=l.[消费项目]) where l.[入帐时间]>=?1 and l.[入帐时间]<=?2 and "
        "l.[消费项目]<>'初始费用' group by g.[项目编码]",
        {h.from.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
         h.to.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
    CostFigures out;
    while (r.Row(st)) {
        const int lines = sqlite3_column_int(st, 1);
        const double q = sqlite3_column_double(st, 2);
        const double a = sqlite3_column_double(st, 3);
        const double c = sqlite3_column_double(st, 4);
        const double average = lines == 1 ? money::Round(sqlite3_column_double(st, 5))
                               : q != 0   ? money::Round(a / q)
                                          : 0;
        out[Raw::Text(st, 0)] = {q, a, average, money::Round(q * c), money::Round(a - q * c)};
    }
    r.ResetAll();
    return out;
}

// Reads what the last RebuildCostAnalysis left in 成本分析, so that has to run first. The column order
// must follow the array of CostFigures, since the comparison goes by index.
CostFigures ProgramCost() {
    db::Dataset t(&zorvmsDMForm->mainADOC,
                  QStringLiteral("select [项目编码],[销售数量],[销售金额],[平均售价],[销售成本],"
                                 "[毛利] from [成本分析]"));
    t.Open();
    CostFigures out;
    for (t.First(); !t.Eof(); t.Next())
        out[t.Fields(0).AsString()] = {t.Fields(1).AsFloat(), t.Fields(2).AsFloat(),
                                       t.Fields(3).AsFloat(), t.Fields(4).AsFloat(),
                                       t.Fields(5).AsFloat()};
    return out;
}

// The floor of the current stock: the warehouse's list read whole, then one grouped sum of
// its first item's movements.
std::map<QString, double> GroupedStock(const Span& h, Raw& r, QString* firstName) {
    sqlite3_stmt* list = r.Run(
        "select [商品库存].[项目编码],[项目名称],[单位],[数量] as [当前库存],[单位成本],"
        "([数量]*[单位成本]) as [库存总额],[项目类别] from [商品库存],[商品信息] where "
        "[商品库存].[项目编码]=[商品信息].[项目编码] and [仓库名称]=?1 order by "
        "[商品库存].[项目编码]",
        {QStringLiteral("主仓库")});
    QString first;
    int rows = 0;
    while (r.Row(list)) {
        if (rows++ == 0) {
            first = Raw::Text(list, 0);
            *firstName = Raw::Text(list, 1);
        }
        for (int c = 2; c < 7; ++c) benchmark::DoNotOptimize(sqlite3_column_value(list, c));
    }
    sqlite3_stmt* sums = r.Run(
        "select [单据类型],sum([数量]) from [单据明细] where [时间]>=?1 and [时间]<=?2 and "
        "[项目编码]=?3 group by [单据类型]",
        {h.from.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"),
         h.to.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"), first});
    std::map<QString, double> out;
    while (r.Row(sums)) out[Raw::Text(sums, 0)] = sqlite3_column_double(sums, 1);
    r.ResetAll();
    return out;
}

bool SameCents(double a, double b) { return money::Round(a) == money::Round(b); }

// Checks both pairs over the span and says how they compare.
bool FiguresAgree(const Span& span) {
    Shared();
    Raw r(zorvmsDMForm->mainADOC.Handle());
    RebuildCostAnalysis(span.from, span.to);
    const CostFigures program = ProgramCost(), floor = GroupedCost(span, r);
    bool same = program.size() == floor.size();
    for (const auto& [code, f] : floor) {
        const auto p = program.find(code);
        if (p == program.end()) {
            same = false;
            continue;
        }
        for (size_t i = 0; i < f.size(); ++i) same = same && SameCents(p->second[i], f[i]);
    }
    std::printf("cost analysis%s: %zu items, figures %s\n", span.name, floor.size(),
                same ? "agree to the cent" : "DIFFER");

    House::ShowSpan(span);
    dqkccxForm->BitBtn1Click();
    QString name;
    const std::map<QString, double> sums = GroupedStock(span, r, &name);
    const char* kinds[] = {"进货", "退货", "调拨", "报损", "报溢"};
    const char* labels[] = {"Label16", "Label17", "Label18", "Label19", "Label20"};
    bool stockSame = dqkccxForm->findChild<QLabel*>(QStringLiteral("Label14"))->text() == name;
    for (int k = 0; k < 5; ++k) {
        const auto s = sums.find(QString::fromUtf8(kinds[k]));
        const QString expected = money::Format(s == sums.end() ? 0 : s->second);
        stockSame =
            stockSame &&
            dqkccxForm->findChild<QLabel*>(QString::fromLatin1(labels[k]))->text() == expected;
    }
    std::printf("current stock%s: item %s, figures %s\n", span.name, qPrintable(name),
                stockSame ? "agree to the cent" : "DIFFER");
    return same && stockSame;
}

void ProgramCostAnalysis(benchmark::State& state, const Span& span) {
    Shared();
    for (auto _ : state) RebuildCostAnalysis(span.from, span.to);
}

void GroupedCostAnalysis(benchmark::State& state, const Span& span) {
    Shared();
    Raw r(zorvmsDMForm->mainADOC.Handle());
    for (auto _ : state) benchmark::DoNotOptimize(GroupedCost(span, r));
}

void ProgramCurrentStock(benchmark::State& state, const Span& span) {
    Shared();
    House::ShowSpan(span);
    for (auto _ : state) dqkccxForm->BitBtn1Click();
}

void GroupedCurrentStock(benchmark::State& state, const Span& span) {
    Shared();
    Raw r(zorvmsDMForm->mainADOC.Handle());
    QString name;
    for (auto _ : state) benchmark::DoNotOptimize(GroupedStock(span, r, &name));
}

std::vector<benchsupport::RatioPair> Register() {
    std::vector<benchsupport::RatioPair> pairs;
    using Run = void (*)(benchmark::State&, const Span&);
    const struct {
        const char* program;
        const char* floor;
        Run programRun, floorRun;
    } kinds[] = {
        {"ProgramCostAnalysis", "GroupedCostAnalysis", ProgramCostAnalysis, GroupedCostAnalysis},
        {"ProgramCurrentStock", "GroupedCurrentStock", ProgramCurrentStock, GroupedCurrentStock}};
    for (const auto& k : kinds)
        for (const Span& span : {Year(), Month()}) {
            const std::string program = std::string(k.program) + span.name;
            const std::string floor = std::string(k.floor) + span.name;
            benchmark::RegisterBenchmark(program.c_str(), k.programRun, span)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(floor.c_str(), k.floorRun, span)
                ->Unit(benchmark::kMillisecond);
            pairs.push_back({program, floor, 1.5});
        }
    return pairs;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool yearAgrees = FiguresAgree(Year());
    if (!FiguresAgree(Month()) || !yearAgrees) return 1;
    return benchsupport::RunAndPrintRatios(argc, argv, Register());
}
