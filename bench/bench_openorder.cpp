// Opening a bill on a group of 20 tags (ticket, bath fee, opening fee and a time-billed room
// line on each, a reminder), through the open-order form's "确定", against the same reads,
// inserts and updates done with SQLite's own API in one transaction, in the same run. The
// slip's layout and preview window, which "确定" also opens, are timed on their own.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "app/forms.h"
#include "common/actions.h"
#include "common/figures.h"
#include "common/folder.h"
#include "common/ratio.h"
#include "core/login.h"
#include "core/schema.h"
#include "core/startup.h"
#include "core/zorvmsDM.h"
#include "frontdesk/kdxxreport.h"
#include "platform/db/transaction.h"
#include "platform/ui/shell.h"

namespace {

// Sizes both benchmarks alike: tags 100 to 119 are taken, and each checks for exactly this many
// bill rows after its loop.
constexpr int kTags = 20;

// The house both order benchmarks write to. Its prices are repeated as literals in RawStatements,
// so a figure changed here must be changed there too, or the two write different orders.
struct House {
    QTemporaryDir dir;

    House() {
        ui::SetProgramFile(QDir(dir.path()).filePath(QStringLiteral("zorvms")));
        // Messages are answered by the script, so the run does not wait for a click.
        ui::SetMessageScript([](const ui::MessageRecord&) { return true; });
        benchsupport::OpenNewDatabase(dir.path());
        db::Connection& c = zorvmsDMForm->mainADOC;
        db::Transaction t(c);
        // 30 for 60 minutes, the unit price on the '包间A' line that RawStatements writes for each
        // tag.
        c.Exec(QStringLiteral(
            "insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[单位价格(元)]) "
            "values ('包间A',60,30)"));
        // The 50 becomes each tag's '初始费用' line and the 20 the ticket price. The last value has to
        // name the billing type inserted just above.
        c.Exec(
            QStringLiteral("insert into [房间类型] ([项目名称],[项目性质],[初始费用],[门票价格],"
                           "[计费方式]) values ('贵宾房','无',50,20,'包间A')"));
        c.Exec(QStringLiteral("update [商品信息] set [预设单价]=38 where [项目编码]='001'"));
        // Tags 100 to 399, of which an order takes the first 20. The shared transaction spares a
        // commit for each row.
        for (int i = 0; i < 300; ++i)
            c.Exec(QStringLiteral("insert into [手牌房间] ([编号],[名称],[性质],[状态]) values "
                                  "(?1,'贵宾房','无','可供')"),
                   {QString::number(100 + i)});
        t.Commit();
        CreateForms();
        CurrentOperator = kSuperUser;
    }
    // Every tag available again, no bill open.
    void Reset() {
        db::Connection& c = zorvmsDMForm->mainADOC;
        // Empties the three tables outright instead of undoing one order, so whatever the previous
        // iteration or benchmark left is gone. It runs before an order and not after it, which
        // leaves the last order in place for the row count and OrderFigures.
        c.ExecScript(
            QStringLiteral("delete from [顾客开单]; delete from [顾客消费]; "
                           "delete from [开房提醒]; update [手牌房间] set [状态]='可供';"));
    }
};

House& Shared() {
    // Built on the first call, by whichever benchmark runs first. It creates forms, so it cannot
    // be a namespace-scope object: those are constructed before main has made the QApplication.
    static House h;
    return h;
}

using benchsupport::CloseSlips;

// What an open order leaves: the bill's rows, its lines, the tags taken and the reminder (the
// bill number and the times are the clock's, so they are left out).
QString OrderFigures() {
    sqlite3* db = zorvmsDMForm->mainADOC.Handle();
    // The sort orders make the text independent of the order of insertion. Tag and item together
    // identify a consumption line, since no tag gets the same item twice.
    return benchsupport::Rows(db,
                              "select [手牌号],[押金金额],[消费金额],[结帐标志],[宾客姓名],"
                              "[当前状态],[结帐单号],[备注] from [顾客开单] order by 1") +
           benchsupport::Rows(db,
                              "select [手牌号],[消费项目],[项目单价],[打折比例],[消费数量],"
                              "[消费金额],[服务生],[记帐人],[计费方式],[结帐标志] from [顾客消费] "
                              "order by 1,2") +
           benchsupport::Rows(db,
                              "select [编号],[状态] from [手牌房间] where [状态]<>'可供' "
                              "order by 1") +
           benchsupport::Rows(db, "select [提醒内容],[提醒标志] from [开房提醒] order by 1");
}

void OpenOrderForm(benchmark::State& state) {
    House& h = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        h.Reset();
        benchsupport::FillGroupOrder(QStringLiteral("100"), QStringLiteral("贵宾房"),
                                     QStringLiteral("无"), kTags);
        state.ResumeTiming();
        benchsupport::ConfirmOrder();
        state.PauseTiming();
        CloseSlips();
        // The library stops the timer itself when the loop ends, so it has to be running again by
        // the end of each iteration.
        state.ResumeTiming();
    }
    // Reset cleared the earlier iterations, so only the last order is counted, however many ran.
    if (db::AsInteger(zorvmsDMForm->mainADOC.Scalar(
            QStringLiteral("select count(*) from [顾客开单]"))) != kTags)
        state.SkipWithError("order not written");
    benchsupport::Record(state, OrderFigures());
}

// The floor: the same statements, prepared once, bound and stepped in one transaction.
class Raw {
public:
    explicit Raw(sqlite3* db) : db_(db) {}
    // The statements belong to this object and the connection does not. They must be finalized
    // while the connection is still open, which holds because Raw lives only as long as one
    // benchmark call.
    ~Raw() {
        for (auto& [sql, st] : cache_) sqlite3_finalize(st);
    }
    // The SQL text is the key, so each distinct text is prepared once. sqlite3_reset rewinds a
    // statement but keeps its bindings, so callers bind every parameter again. Two uses of the
    // same text share one statement and must not overlap.
    sqlite3_stmt* Get(const char* sql) {
        auto it = cache_.find(sql);
        if (it != cache_.end()) {
            sqlite3_reset(it->second);
            return it->second;
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        cache_[sql] = st;
        return st;
    }
    static void Text(sqlite3_stmt* st, int i, const QByteArray& s) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes. Callers pass literals that become
        // temporary QByteArrays, gone before the statement is stepped.
        sqlite3_bind_text(st, i, s.constData(), int(s.size()), SQLITE_TRANSIENT);
    }
    void Exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_;
    std::map<std::string, sqlite3_stmt*> cache_;
};

void RawStatements(benchmark::State& state) {
    House& h = Shared();
    Raw raw(zorvmsDMForm->mainADOC.Handle());
    // Fixed times do no harm to the comparison, as OrderFigures reads neither the times nor the
    // bill number.
    const QByteArray now = "2024-03-10 10:00:00", today = "2024-03-10";
    // Writes one consumption line at discount 1, unsettled. The amount is taken as given, not
    // worked out from price and quantity.
    const auto line = [&](const QByteArray& bill, const QByteArray& tag, const char* item,
                          double price, double quantity, double amount, const QByteArray& mode) {
        sqlite3_stmt* st = raw.Get(
            "insert into [顾客消费] ([帐单号],[手牌号],[消费项目],[项目单价],[打折比例],[消费数量],"
            "[消费金额],[服务生],[消费时间],[记帐人],[计费方式],[结帐标志]) "
            "values(?1,?2,?3,?4,1,?5,?6,'*',?7,?8,?9,0)");
        Raw::Text(st, 1, bill);
        Raw::Text(st, 2, tag);
        Raw::Text(st, 3, item);
        sqlite3_bind_double(st, 4, price);
        sqlite3_bind_double(st, 5, quantity);
        sqlite3_bind_double(st, 6, amount);
        Raw::Text(st, 7, now);
        Raw::Text(st, 8, "超级用户");
        Raw::Text(st, 9, mode);
        sqlite3_step(st);
    };
    for (auto _ : state) {
        state.PauseTiming();
        h.Reset();
        state.ResumeTiming();
        // Takes the write lock before the first read, so the reads and writes below form one
        // transaction with a single commit.
        raw.Exec("BEGIN IMMEDIATE");
        for (int i = 0; i < kTags; ++i) {
            const QByteArray tag = QByteArray::number(100 + i);
            // The values read here are not used. Stepping the select is what costs the time being
            // measured.
            sqlite3_stmt* st = raw.Get("select [状态] from [手牌房间] where [编号]=?1");
            Raw::Text(st, 1, tag);
            sqlite3_step(st);
            st = raw.Get("select count(*) from [顾客开单] where [手牌号]=?1 and [结帐标志]=0");
            Raw::Text(st, 1, tag);
            sqlite3_step(st);
        }
        // One reminder for the whole group, in the name of the first tag, 30 minutes after the
        // fixed time.
        sqlite3_stmt* st = raw.Get("insert into [开房提醒] values(?1,?2,?3,0)");
        Raw::Text(st, 1, "2024-03-10 10:30:00");
        Raw::Text(st, 2, "10:30:00");
        Raw::Text(st, 3, "100包间已计时:30分钟！");
        sqlite3_step(st);
        // Descending order puts the day's highest bill number first. After Reset there is none, so
        // the number below is a constant.
        st = raw.Get("select [帐单号] from [顾客开单] where [进店日期]=?1 order by [帐单号] DESC");
        Raw::Text(st, 1, today);
        sqlite3_step(st);
        const QByteArray bill = "KD202403100001";
        // Tickets and bath fees for the group go on the first tag as two lines: 20 x 20 = 400 and
        // 38 x 20 = 760.
        line(bill, "100", "门票", 20, kTags, 20 * kTags, "");
        line(bill, "100", "浴资", 38, kTags, 38 * kTags, "");
        st = raw.Get("select * from [房间类型] where [项目名称]=?1 and [项目性质]=?2");
        Raw::Text(st, 1, "贵宾房");
        Raw::Text(st, 2, "无");
        sqlite3_step(st);
        st = raw.Get("select [单位价格(元)] from [钟点计费] where [包厢计费类型]=?1");
        Raw::Text(st, 1, "包间A");
        sqlite3_step(st);
        // Tag 100 carries 50 + 58 x 20 = 1210 and the other 19 carry 50 each, 2160 in all. The
        // lines add up to the same: 400 + 760 + 20 x 50.
        for (int i = 0; i < kTags; ++i) {
            const QByteArray tag = QByteArray::number(100 + i);
            st = raw.Get(
                "insert into [顾客开单] ([手牌号],[押金金额],[消费金额],[帐单号],[进店日期],"
                "[进店时间],[备注],[结帐标志],[宾客姓名],[离店时间],[当前状态],[结帐单号]) "
                "values(?1,0,?2,?3,?4,?5,'*',0,'*',NULL,'正在消费','*')");
            Raw::Text(st, 1, tag);
            // The first tag's total also holds the group's tickets and bath fees.
            sqlite3_bind_double(st, 2, i == 0 ? 50 + (20 + 38) * kTags : 50);
            Raw::Text(st, 3, bill);
            Raw::Text(st, 4, today);
            Raw::Text(st, 5, now);
            sqlite3_step(st);
            line(bill, tag, "初始费用", 50, 1, 50, "");
            // The timed line starts with quantity and amount 0, so its price of 30 is not in the
            // bill's total.
            line(bill, tag, "包间费", 30, 0, 0, "包间A");
            st = raw.Get("update [手牌房间] set [状态]='占用' where [编号]=?1");
            Raw::Text(st, 1, tag);
            sqlite3_step(st);
        }
        raw.Exec("COMMIT");
    }
    if (db::AsInteger(zorvmsDMForm->mainADOC.Scalar(
            QStringLiteral("select count(*) from [顾客开单]"))) != kTags)
        state.SkipWithError("order not written");
    benchsupport::Record(state, OrderFigures());
}

// What "确定" does besides reads and writes: laying out the opening slip and opening
// its preview window.
void OpeningSlip(benchmark::State& state) {
    // Called for its effect alone: the house and its forms must exist even when a filter runs only
    // this benchmark.
    Shared();
    for (auto _ : state) {
        kdxxreportForm->Preview();
        state.PauseTiming();
        CloseSlips();
        state.ResumeTiming();
    }
}

// The function names become the benchmark names, and main pairs two of them by string, so a rename
// has to be made in both places.
BENCHMARK(OpenOrderForm)->Unit(benchmark::kMillisecond);
BENCHMARK(OpeningSlip)->Unit(benchmark::kMillisecond);
BENCHMARK(RawStatements)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin on construction. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallComposition();
    return benchsupport::RunAndPrintRatios(argc, argv, {{"OpenOrderForm", "RawStatements", 0}});
}
