// Settlement of a 50-line bill of four tags paid from a stored-value card, in the generated busy
// house with a year of history, against the same reads and writes done with the raw SQLite API
// (statements prepared once) in one transaction, in the same run. Each iteration commits; the
// bill is reopened between iterations outside the timing.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "checkout/settle.h"
#include "common/actions.h"
#include "common/figures.h"
#include "common/house.h"
#include "common/ratio.h"
#include "common/raw.h"
#include "core/login.h"
#include "core/zorvmsDM.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/shell.h"

namespace {

const QString& kBill = benchsupport::SettlementBill::BillNo();

struct House : benchsupport::SettlementBill {
    QTemporaryDir dir;

    House() {
        benchsupport::PlaceHouse(dir.path(), benchsupport::History::Year);
        zorvmsDMForm = new TzorvmsDMForm;
        zorvmsDMForm->OpenDatabase(dir.path());
        CurrentOperator = kSuperUser;
        Seed(zorvmsDMForm->mainADOC);
    }
    void Reopen() { SettlementBill::Reopen(zorvmsDMForm->mainADOC); }
    // What a settlement leaves: today's settled bill and its lines, the bill's rows, its tags
    // and technicians (the moments are the clock's, so they are left out).
    QString Figures() const {
        sqlite3* db = zorvmsDMForm->mainADOC.Handle();
        const QString day = db::DateText(today);
        return benchsupport::Rows(db,
                                  "select [帐单号],[手牌号],[押金],[消费金额],[优惠金额],"
                                  "[实收金额],[签单/抹零],[签单人],[收款方式],[现金],[储值卡],"
                                  "[代金券],[信用卡],[收款日期],[进店时间],[收款人],[结帐状态],"
                                  "[信用卡号],[会员编号],[会员姓名],[结帐备注] from [结帐单] "
                                  "where [收款日期]=?1 order by 1",
                                  {day}) +
               benchsupport::Rows(db,
                                  "select [手牌号],[消费项目],[项目单价],[打折比例],[消费数量],"
                                  "[应收金额],[入帐时间],[记帐人],[服务生] from [结帐清单] where "
                                  "[帐单号] in (select [帐单号] from [结帐单] where "
                                  "[收款日期]=?1) order by 1,2,3,4,5,6,7,8,9",
                                  {day}) +
               benchsupport::Rows(db,
                                  "select [手牌号],[宾客姓名],[当前状态],[结帐单号],[结帐标志] "
                                  "from [顾客开单] where [帐单号]=?1 order by 1",
                                  {kBill}) +
               benchsupport::Rows(db,
                                  "select [编号],[状态] from [手牌房间] where [编号] in "
                                  "('101','102','103','104') order by 1") +
               benchsupport::Rows(db,
                                  "select [编号],[当前状态],[当前服务对象] from [技师] where "
                                  "[编号] like 'T%' and [编号] not like 'T0%' order by 1");
    }
};

House& Shared() {
    static House h;
    return h;
}

void ProgramSettlement(benchmark::State& state) {
    House& h = Shared();
    const SettlementInput in = h.Input();
    const PaymentColumns pay = DirectPayment(in);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteSettlement(in, pay));
        state.PauseTiming();
        benchsupport::Record(state, h.Figures());
        h.Reopen();
        state.ResumeTiming();
    }
}

// The raw floor: the same statements, each prepared once per settlement and reused.
using benchsupport::Raw;

void RawSettlement(benchmark::State& state) {
    House& h = Shared();
    sqlite3* db = zorvmsDMForm->mainADOC.Handle();
    const QString nowText =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString today = db::DateText(h.today);
    for (auto _ : state) {
        Raw r(db);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        r.Exec("update [会员信息] set [储值卡余额]=[储值卡余额]-?1 where [会员编号]=?2",
               {h.gross, QStringLiteral("M1")});
        sqlite3_stmt* top = r.Run(
            "select [帐单号] from [结帐单] where [收款日期]=?1 order by [帐单号] DESC", {today});
        const int last = r.Row(top) ? Raw::Text(top, 0).mid(10, 4).toInt() : 0;
        const QString no = QStringLiteral("ZD") + h.today.toString(QStringLiteral("yyyyMMdd")) +
                           QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0'));
        r.Exec(
            "insert into [结帐单] ([帐单号],[手牌号],[押金],[消费金额],[优惠金额],[实收金额],"
            "[签单/抹零],[签单人],[收款方式],[现金],[储值卡],[代金券],[信用卡],[收款日期],"
            "[收款时间],[进店时间],[收款人],[结帐状态],[信用卡号],[会员编号],[会员姓名],"
            "[结帐备注]) values(?1,'101',0,?2,0,0,0,'*','储值卡',0,?2,0,0,?3,?4,"
            "'2024-03-10 08:30:00','超级用户','已结帐','*','M1','张三','*')",
            {no, h.gross, today, nowText});
        sqlite3_stmt* lines = r.Run("select * from [临时结帐单]", {});
        while (r.Row(lines)) {
            const qint64 id = sqlite3_column_int64(lines, 0);
            const QString item = Raw::Text(lines, 2);
            QString name = item;
            for (const QString& mark : {QStringLiteral("(退)"), QStringLiteral("(赠)")})
                if (name.indexOf(mark) >= 0) name = name.left(name.indexOf(mark));
            const double qty = sqlite3_column_double(lines, 5);
            sqlite3_stmt* code =
                r.Run("select [项目编码] from [商品信息] where [项目名称]=?1", {name});
            const QString c = r.Row(code) ? Raw::Text(code, 0) : QStringLiteral("abc");
            if (item != QLatin1String("初始费用") && item != QLatin1String("门票")) {
                sqlite3_stmt* g = r.Run(
                    "select [进货标记],[当前库存],[销售总数] from [商品信息] where [项目编码]=?1",
                    {c});
                const bool found = r.Row(g);
                const bool stocked = found && sqlite3_column_int(g, 0) != 0;
                const double stock = found ? sqlite3_column_double(g, 1) : 0;
                const double sold = found ? sqlite3_column_double(g, 2) : 0;
                r.Exec("update [商品信息] set [销售总数]=?1 where [项目编码]=?2", {sold + qty, c});
                if (stocked) {
                    r.Exec("update [商品信息] set [当前库存]=?1 where [项目编码]=?2",
                           {stock - qty, c});
                    sqlite3_stmt* w = r.Run(
                        "select [数量] from [商品库存] where [项目编码]=?1 and [仓库名称]='主仓库'",
                        {c});
                    const double have = r.Row(w) ? sqlite3_column_double(w, 0) : 0;
                    r.Exec(
                        "update [商品库存] set [数量]=?1 where [项目编码]=?2 and "
                        "[仓库名称]='主仓库'",
                        {have - qty, c});
                }
                sqlite3_stmt* t =
                    r.Run("select [技师编号] from [员工提成] where [标记编号]=?1", {id});
                if (r.Row(t)) {
                    const QString tech = Raw::Text(t, 0);
                    r.Exec("update [技师] set [当前状态]='闲',[当前服务对象]='' where [编号]=?1",
                           {tech});
                }
            }
            r.Exec(
                "insert into [结帐清单] ([帐单号],[手牌号],[消费项目],[项目单价],[打折比例],"
                "[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人],[服务生]) "
                "values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)",
                {no, Raw::Text(lines, 1), name, sqlite3_column_double(lines, 3),
                 sqlite3_column_double(lines, 4), qty, sqlite3_column_double(lines, 6),
                 Raw::Text(lines, 8), nowText, Raw::Text(lines, 9), Raw::Text(lines, 7)});
        }
        sqlite3_stmt* tags =
            r.Run("select [手牌号] from [顾客开单] where [帐单号]=?1 and [结帐标志]=0", {kBill});
        QStringList open;
        while (r.Row(tags)) open << Raw::Text(tags, 0);
        for (const QString& t : open) {
            sqlite3_stmt* rsv =
                r.Run("select * from [预订包间] where [房间编号]=?1 and [预订状态]='预订中'", {t});
            const bool reserved = r.Row(rsv);
            r.Exec("update [手牌房间] set [状态]=?1 where [编号]=?2",
                   {reserved ? QStringLiteral("预订") : QStringLiteral("可供"), t});
        }
        r.Exec(
            "update [顾客开单] set [宾客姓名]='张三/M1',[离店时间]=?1,[当前状态]='已离店',"
            "[结帐单号]=?2,[结帐标志]=1 where [帐单号]=?3 and [结帐标志]=0",
            {nowText, no, kBill});
        r.Exec("update [顾客消费] set [结帐标志]=1 where [帐单号]=?1 and [结帐标志]=0", {kBill});
        sqlite3_stmt* m =
            r.Run("select [当前积分],[累计消费金额] from [会员信息] where [会员编号]='M1'", {});
        r.Row(m);
        const qint64 points = sqlite3_column_int64(m, 0);
        const double spent = sqlite3_column_double(m, 1);
        r.Exec("update [会员信息] set [累计消费金额]=?1 where [会员编号]='M1'", {spent + h.gross});
        r.Exec("update [会员信息] set [当前积分]=?1 where [会员编号]='M1'",
               {points + qint64(h.gross / 10)});
        r.ResetAll();
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        state.PauseTiming();
        benchsupport::Record(state, h.Figures());
        h.Reopen();
        state.ResumeTiming();
    }
}

BENCHMARK(ProgramSettlement)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSettlement)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchsupport::RunAndPrintRatios(argc, argv,
                                           {{"ProgramSettlement", "RawSettlement", 1.3}});
}
