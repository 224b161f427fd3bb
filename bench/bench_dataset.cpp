// Dataset against the raw SQLite API: a month and a whole year of settled lines of the
// generated busy house read through a Dataset (with the peak memory of the year's rows), and
// 100,000 rows inserted inside one transaction.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "common/figures.h"
#include "common/house.h"
#include "common/ratio.h"
#include "core/schema.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace {

// Rows per turn for both insert benchmarks. Each row has the amount 25, so a complete turn sums to
// 2,500,000.
constexpr int kRows = 100000;
// Used for the scratch file made by Db; the generated year is opened with DatabaseKey().
const QByteArray kKey = QByteArrayLiteral("BenchKey1234");

// The settled lines of a time window, as the business queries read them.
const char* kWindow =
    "select * from [结帐清单] where [入帐时间]>=:begintime and [入帐时间]<=:endtime and "
    "[消费项目]<>'初始费用'";

// Both ends are texts in the stored format and belong to the window, as kWindow compares with >=
// and <=.
struct Window {
    QString begin, end;
};

// Thirty whole days that end yesterday: with the house's today at 2024-12-31 the window runs from
// 2024-12-01 00:00:00 to 2024-12-30 23:59:59.
Window LastMonth() {
    const QDate today = benchsupport::HouseNow().date();
    return {db::DateTimeText(QDateTime(today.addDays(-30), QTime(0, 0))),
            db::DateTimeText(QDateTime(today.addDays(-1), QTime(23, 59, 59)))};
}

// Unlike LastMonth this includes today, so it spans 366 calendar days.
Window WholeYear() {
    const QDate today = benchsupport::HouseNow().date();
    return {db::DateTimeText(QDateTime(today.addDays(-365), QTime(0, 0))),
            db::DateTimeText(QDateTime(today, QTime(23, 59, 59)))};
}

// The generated year, opened read-only in place.
db::Connection& Year() {
    // One connection for all reads, opened on the first call. main makes that call before any
    // timing, so finding or generating the file is not measured.
    static db::Connection c;
    if (!c.IsOpen()) c.Open(benchsupport::HouseFile(benchsupport::History::Year), DatabaseKey());
    return c;
}

// Times the whole way through a Dataset: running the query, holding its rows and walking them by
// field.
void DatasetRead(benchmark::State& state, Window w) {
    db::Dataset ds(&Year(), QString::fromUtf8(kWindow));
    ds.SetParam(QStringLiteral("begintime"), w.begin);
    ds.SetParam(QStringLiteral("endtime"), w.end);
    QString figures;
    for (auto _ : state) {
        // Closing and opening again makes each turn run the query anew; both are inside the
        // measured time.
        ds.Close();
        ds.Open();
        // Looked up once per opening, so the walk below reads by index and does not search for the
        // name on each row.
        const int amount = ds.FieldIndex(QStringLiteral("应收金额"));
        double sum = 0;
        for (ds.First(); !ds.Eof(); ds.Next()) sum += ds.Fields(amount).AsFloat();
        benchmark::DoNotOptimize(sum);
        state.counters["rows"] = ds.RecordCount();
        // Row count and sum are written in the same format as in RawRead, so the two texts can be
        // compared. The last turn's text is the one recorded.
        figures = QStringLiteral("%1 rows, %2").arg(ds.RecordCount()).arg(sum, 0, 'f', 2);
    }
    ds.Close();
    benchsupport::Record(state, figures);
}

// The same statement stepped on the API, every column read in its type.
void RawRead(benchmark::State& state, Window w, const char* tail) {
    // tail is joined on directly, so it must begin with a space, as " order by rowid" does.
    const QByteArray sql = QByteArray(kWindow) + tail;
    const QByteArray begin = w.begin.toUtf8(), end = w.end.toUtf8();
    QString figures;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(Year().Handle(), sql.constData(), -1, &st, nullptr);
        // SQLite numbers named parameters by first appearance, so :begintime is 1 and :endtime is
        // 2. Swapping the two conditions in kWindow would swap these.
        sqlite3_bind_text(st, 1, begin.constData(), int(begin.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, end.constData(), int(end.size()), SQLITE_TRANSIENT);
        const int columns = sqlite3_column_count(st);
        double sum = 0;
        qint64 rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Reads all columns although only one is summed, because a Dataset row offers all of
            // them. Text is fetched as text, and anything else as a double, where NULL reads as 0.
            for (int c = 0; c < columns; ++c) {
                sqlite3_value* v = sqlite3_column_value(st, c);
                if (sqlite3_value_type(v) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_value_text(v));
                else
                    benchmark::DoNotOptimize(sqlite3_value_double(v));
            }
            // Counted from 0 in the table's own column order, as the statement selects *. It must
            // be [应收金额], the field DatasetRead sums, and has to be adjusted if a column is added
            // before it.
            sum += sqlite3_column_double(st, 6);
            ++rows;
        }
        // The statement is prepared and finalized within each turn, so its preparation counts in
        // the time.
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        state.counters["rows"] = double(rows);
        figures = QStringLiteral("%1 rows, %2").arg(rows).arg(sum, 0, 'f', 2);
    }
    benchsupport::Record(state, figures);
}

// The memory the year's rows take in a Dataset: resident memory added by the open, and the
// process's peak while opening (reset first where the system allows it).
void PrintYearMemory() {
    db::Dataset ds(&Year(), QString::fromUtf8(kWindow));
    const Window w = WholeYear();
    ds.SetParam(QStringLiteral("begintime"), w.begin);
    ds.SetParam(QStringLiteral("endtime"), w.end);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 makes Linux reset the process's peak resident size. Where that fails, the peak
    // covers everything since the process started, and the printed line leaves out "while
    // opening".
    const bool peakReset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    // Taken after the connection is open and the parameters are set, so that the difference is
    // down to ds.Open().
    const double before = benchsupport::ResidentMegabytes();
    ds.Open();
    // Read while ds is still open and holds its rows.
    const double after = benchsupport::ResidentMegabytes();
    std::printf("memory: a year of settled lines (%d rows) in a Dataset; process peak %.0f MB%s\n",
                ds.RecordCount(), benchsupport::PeakResidentMegabytes(),
                peakReset ? " while opening" : "");
    benchsupport::PrintFigure("memory a year of settled lines adds in a Dataset", after - before,
                              "MB", 250);
}

// A table of open lines of its own, for the inserts.
struct Db {
    // Declared before conn so that it is destroyed after it: the connection closes before the
    // folder is removed.
    QTemporaryDir dir;
    db::Connection conn;
    Db() {
        conn.Create(dir.filePath("bench.vqd"), kKey);
        conn.ExecScript(
            "create table [顾客消费]([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [帐单号] TEXT "
            "COLLATE NOCASE,"
            " [消费项目] TEXT COLLATE NOCASE, [项目单价] REAL, [消费数量] REAL, [消费金额] REAL,"
            " [结帐标志] INTEGER NOT NULL DEFAULT 0);");
    }
};

// The two text columns stand beside aggregates without a group by, so SQLite takes them from some
// row. That is enough here, since all rows hold the same texts.
QString InsertedRows(Db& d) {
    return benchsupport::Rows(
        d.conn.Handle(), "select count(*),[帐单号],[消费项目],sum([消费金额]) from [顾客消费]");
}

void DatasetInsert(benchmark::State& state) {
    Db d;
    for (auto _ : state) {
        // Empties the table of the previous turn's rows. It is timed here and in RawInsert alike,
        // and on the first turn there is nothing to delete.
        d.conn.ExecScript("delete from [顾客消费]");
        db::Dataset ins(
            &d.conn,
            "insert into [顾客消费]([帐单号],[消费项目],[项目单价],[消费数量],[消费金额]) "
            "values(:zdh,:xfxm,:dj,:sl,:je)");
        // Covers all 100,000 inserts, matching the single BEGIN and COMMIT of RawInsert.
        db::Transaction tr(d.conn);
        for (int i = 0; i < kRows; ++i) {
            // The values never change, yet they are set for each row on both sides, so passing
            // parameters is part of the cost compared.
            ins.SetParam("zdh", QStringLiteral("KD202412010001"));
            ins.SetParam("xfxm", QStringLiteral("浴资"));
            ins.SetParam("dj", 12.5);
            ins.SetParam("sl", 2.0);
            ins.SetParam("je", 25.0);
            ins.ExecSQL();
        }
        tr.Commit();
    }
    benchsupport::Record(state, InsertedRows(d));
}

void RawInsert(benchmark::State& state) {
    Db d;
    const QByteArray zdh = QStringLiteral("KD202412010001").toUtf8(),
                     xfxm = QStringLiteral("浴资").toUtf8();
    for (auto _ : state) {
        d.conn.ExecScript("delete from [顾客消费]");
        sqlite3_exec(d.conn.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            d.conn.Handle(),
            "insert into [顾客消费]([帐单号],[消费项目],[项目单价],[消费数量],[消费金额]) "
            "values(?1,?2,?3,?4,?5)",
            -1, &st, nullptr);
        for (int i = 0; i < kRows; ++i) {
            // SQLITE_TRANSIENT has SQLite copy the text on each bind, so the floor pays for a copy
            // per row as well.
            sqlite3_bind_text(st, 1, zdh.constData(), int(zdh.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, xfxm.constData(), int(xfxm.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, 12.5);
            sqlite3_bind_double(st, 4, 2.0);
            sqlite3_bind_double(st, 5, 25.0);
            sqlite3_step(st);
            // Makes the statement ready for the next row's binds, which SQLite would refuse after
            // a step without a reset.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(d.conn.Handle(), "COMMIT", nullptr, nullptr, nullptr);
    }
    benchsupport::Record(state, InsertedRows(d));
}

// The window is worked out when the benchmark runs, not when it is registered, and before the
// timed loop starts.
BENCHMARK_CAPTURE(DatasetRead, month, LastMonth())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RawRead, month, LastMonth(), "")->Unit(benchmark::kMillisecond);
// What the read cost when the layer asked SQLite for table order.
BENCHMARK_CAPTURE(RawRead, month_sorted, LastMonth(), " order by rowid")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DatasetRead, year, WholeYear())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RawRead, year, WholeYear(), "")->Unit(benchmark::kMillisecond);
// A fixed iteration count adds "/iterations:3" to the benchmark's name. The pairs in main spell
// that suffix out, so both must change together.
BENCHMARK(DatasetInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Year();  // made (or found) before any timing
    // Measured first, while the heap holds no rows yet: after the reads below it grows no more.
    PrintYearMemory();
    // The names must match the registered ones exactly: a captured benchmark is called by its
    // function and case, as in "DatasetRead/month".
    const int rc = benchsupport::RunAndPrintRatios(
        argc, argv,
        {{"DatasetRead/month", "RawRead/month", 1.5},
         {"DatasetRead/year", "RawRead/year", 1.5},
         {"RawRead/month_sorted", "RawRead/month", 0},
         {"DatasetInsert/iterations:3", "RawInsert/iterations:3", 0}});
    return rc;
}
