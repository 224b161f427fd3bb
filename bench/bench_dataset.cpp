// Dataset against the raw SQLite API: opening and walking 100,000 rows, and inserting
// 100,000 rows inside one transaction.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "common/ratio.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"

namespace {

constexpr int kRows = 100000;
const QByteArray kKey = QByteArrayLiteral("BenchKey1234");
const char* kSelect = "select [编号],[帐单号],[消费项目],[项目单价],[消费数量],[消费金额] from [顾客消费] where [结帐标志]=0";

struct Db {
    QTemporaryDir dir;
    db::Connection conn;
    Db() {
        conn.Create(dir.filePath("bench.vqd"), kKey);
        conn.ExecScript(
            "create table [顾客消费]([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [帐单号] TEXT COLLATE NOCASE,"
            " [消费项目] TEXT COLLATE NOCASE, [项目单价] REAL, [消费数量] REAL, [消费金额] REAL,"
            " [结帐标志] INTEGER NOT NULL DEFAULT 0);");
    }
    void Fill() {
        conn.ExecScript("delete from [顾客消费]");
        db::Transaction tr(conn);
        for (int i = 0; i < kRows; ++i)
            conn.Exec("insert into [顾客消费]([帐单号],[消费项目],[项目单价],[消费数量],[消费金额]) values(?1,?2,?3,?4,?5)",
                      {QStringLiteral("KD20241201%1").arg(i % 9999, 4, 10, QChar('0')), QStringLiteral("浴资"), 12.5, 2.0, 25.0});
        tr.Commit();
    }
};

Db& Shared() {
    static Db d;
    static bool filled = false;
    if (!filled) {
        d.Fill();
        filled = true;
    }
    return d;
}

void DatasetWalk(benchmark::State& state) {
    Db& d = Shared();
    db::Dataset ds(&d.conn, QString::fromUtf8(kSelect));
    for (auto _ : state) {
        ds.Close();
        ds.Open();
        double sum = 0;
        for (ds.First(); !ds.Eof(); ds.Next()) sum += ds.Fields(5).AsFloat();
        benchmark::DoNotOptimize(sum);
    }
}

void RawWalk(benchmark::State& state) {
    Db& d = Shared();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(d.conn.Handle(), kSelect, -1, &st, nullptr);
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Read every column as the dataset does, so both pay for the same conversions.
            for (int c = 0; c < 6; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)));
            }
            sum += sqlite3_column_double(st, 5);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
}

void DatasetInsert(benchmark::State& state) {
    Db d;
    for (auto _ : state) {
        d.conn.ExecScript("delete from [顾客消费]");
        db::Dataset ins(&d.conn, "insert into [顾客消费]([帐单号],[消费项目],[项目单价],[消费数量],[消费金额]) values(:zdh,:xfxm,:dj,:sl,:je)");
        db::Transaction tr(d.conn);
        for (int i = 0; i < kRows; ++i) {
            ins.SetParam("zdh", QStringLiteral("KD202412010001"));
            ins.SetParam("xfxm", QStringLiteral("浴资"));
            ins.SetParam("dj", 12.5);
            ins.SetParam("sl", 2.0);
            ins.SetParam("je", 25.0);
            ins.ExecSQL();
        }
        tr.Commit();
    }
}

void RawInsert(benchmark::State& state) {
    Db d;
    const QByteArray zdh = QStringLiteral("KD202412010001").toUtf8(), xfxm = QStringLiteral("浴资").toUtf8();
    for (auto _ : state) {
        d.conn.ExecScript("delete from [顾客消费]");
        sqlite3_exec(d.conn.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(d.conn.Handle(),
                           "insert into [顾客消费]([帐单号],[消费项目],[项目单价],[消费数量],[消费金额]) values(?1,?2,?3,?4,?5)",
                           -1, &st, nullptr);
        for (int i = 0; i < kRows; ++i) {
            sqlite3_bind_text(st, 1, zdh.constData(), int(zdh.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, xfxm.constData(), int(xfxm.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, 12.5);
            sqlite3_bind_double(st, 4, 2.0);
            sqlite3_bind_double(st, 5, 25.0);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(d.conn.Handle(), "COMMIT", nullptr, nullptr, nullptr);
    }
}

BENCHMARK(DatasetWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(RawWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(DatasetInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return benchsupport::RunAndPrintRatios(
        argc, argv, {{"DatasetWalk", "RawWalk", 1.5}, {"DatasetInsert/iterations:3", "RawInsert/iterations:3", 0}});
}
