// A category-wide commission save: 200 service items of one category and 10 technician types
// (2,000 rows deleted and 2,000 written each time), the program's save against the same
// deletes and inserts with the raw SQLite API in one transaction, once as the same two
// statements and once row by row with statements prepared once.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <vector>

#include "common/figures.h"
#include "common/folder.h"
#include "common/ratio.h"
#include "common/raw.h"
#include "core/login.h"
#include "core/schema.h"
#include "core/zorvmsDM.h"
#include "platform/db/transaction.h"
#include "settings/tcsz.h"

namespace {

// House inserts twice this many items, half of them in another category, so a save has to pick its
// 200 out of 400.
constexpr int kItems = 200;
constexpr int kTypes = 10;
const QString kCategory = QStringLiteral("足疗类");

// Holds the price list, the technician types and the rates in [临时提成设置], from which all three
// benchmarks build the same 2,000 rows.
struct House {
    QTemporaryDir dir;

    House() {
        benchsupport::OpenNewDatabase(dir.path());
        db::Connection& c = zorvmsDMForm->mainADOC;
        db::Transaction t(c);
        c.Exec("insert into [商品类别] values(?1,'需要')", {kCategory});
        // Items of other categories around them, as in a real price list.
        for (int g = 0; g < 2 * kItems; ++g)
            c.Exec(
                "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[预设单价]) "
                "values(?1,?2,?3,88)",
                {QStringLiteral("S%1").arg(g, 3, 10, QLatin1Char('0')),
                 g % 2 ? kCategory : QStringLiteral("基础类"), QStringLiteral("项目%1").arg(g)});
        // Each type gets rates of its own, so that mixed-up types would show in the figures: 技师3
        // has 13 for [轮单提成] and 23 for [点单提成].
        for (int k = 0; k < kTypes; ++k) {
            const QString type = QStringLiteral("技师%1").arg(k);
            c.Exec("insert into [技师类型] values(?1,?2)", {QString::number(k), type});
            c.Exec("insert into [临时提成设置] values(?1,?2,?3,1)", {type, 10.0 + k, 20.0 + k});
        }
        t.Commit();
        // A first save outside the timing, so that the first timed save has 2,000 rows to delete
        // like the later ones.
        WriteCommissions(kCategory, QString(), true);
    }
};

// Created on first use, by whichever benchmark runs first; the benchmarks after it work on the
// same tables.
House& Shared() {
    static House h;
    return h;
}

// What a save leaves: every commission row.
QString Saved() { return benchsupport::TableRows(zorvmsDMForm->mainADOC.Handle(), "提成设置"); }

void ProgramCommissions(benchmark::State& state) {
    // Called only so that the database is open and filled. No reset is needed between turns,
    // because each save deletes the rows of the one before.
    Shared();
    for (auto _ : state) WriteCommissions(kCategory, QString(), true);
    benchsupport::Record(state, Saved());
}

using benchsupport::Raw;

// The category's rows and every row of its items' codes.
const char* const kRawDelete =
    "delete from [提成设置] where [项目类别]=?1 or [项目编码] in "
    "(select [项目编码] from [商品信息] where [项目类别]=?1)";

void RawSameStatements(benchmark::State& state) {
    Shared();
    // Valid only after Shared() has opened the database.
    sqlite3* db = zorvmsDMForm->mainADOC.Handle();
    Raw r(db);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // ?1 stands twice in the delete but is bound once. The second condition also catches rows
        // that carry one of the category's item codes under a different [项目类别].
        r.Exec(kRawDelete, {kCategory});
        // The join has no condition between items and rates, so it pairs each of the 200 items
        // with each of the 10 types. Odd items belong to the category, so S001 gets its ten rows
        // first, then S003.
        r.Exec(
            "insert into [提成设置] ([项目类别],[项目编码],[技师类型],[轮单提成],[点单提成],"
            "[提成类别]) select ?1,g.[项目编码],t.[技师类型],t.[轮单提成],t.[点单提成],"
            "t.[提成类别] from [商品信息] g, [临时提成设置] t where g.[项目类别]=?1 "
            "order by g.rowid, t.rowid",
            {kCategory});
        // SQLite answers COMMIT with SQLITE_BUSY while a writing statement is unfinished, and a
        // select left open would keep its read transaction going, so the statements are reset
        // first.
        r.ResetAll();
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
    }
    benchsupport::Record(state, Saved());
}

void RawRowByRow(benchmark::State& state) {
    Shared();
    sqlite3* db = zorvmsDMForm->mainADOC.Handle();
    // Lives outside the timed loop, so its statements are prepared once and used again on later
    // turns.
    Raw r(db);
    // One row of [临时提成设置], held in memory so that the rates are read once per turn and not once
    // per item.
    struct Rate {
        QString type;
        double rotation, request;
        qint64 kind;
    };
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        r.Exec(kRawDelete, {kCategory});
        // Filled anew on each turn: reading the rates is part of a save and belongs in its time.
        std::vector<Rate> rates;
        sqlite3_stmt* work =
            r.Run("select [技师类型],[轮单提成],[点单提成],[提成类别] from [临时提成设置]", {});
        while (r.Row(work))
            rates.push_back({Raw::Text(work, 0), sqlite3_column_double(work, 1),
                             sqlite3_column_double(work, 2), sqlite3_column_int64(work, 3)});
        sqlite3_stmt* items =
            r.Run("select [项目编码] from [商品信息] where [项目类别]=?1", {kCategory});
        // All codes are collected before the first insert, so the select has run to its end when
        // the writing begins.
        std::vector<QString> codes;
        while (r.Row(items)) codes.push_back(Raw::Text(items, 0));
        for (const QString& code : codes)
            for (const Rate& rate : rates)
                r.Exec(
                    "insert into [提成设置] ([项目类别],[项目编码],[技师类型],[轮单提成],"
                    "[点单提成],[提成类别]) values(?1,?2,?3,?4,?5,?6)",
                    {kCategory, code, rate.type, rate.rotation, rate.request, rate.kind});
        r.ResetAll();
        // A failed commit would leave the old rows in place and make the time meaningless, so it
        // ends the benchmark with SQLite's message.
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
    }
    benchsupport::Record(state, Saved());
}

BENCHMARK(ProgramCommissions)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSameStatements)->Unit(benchmark::kMillisecond);
BENCHMARK(RawRowByRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's save is set against both floors: the same two statements without its layers,
    // and the same rows written one at a time.
    return benchsupport::RunAndPrintRatios(
        argc, argv,
        {{"ProgramCommissions", "RawSameStatements", 0}, {"ProgramCommissions", "RawRowByRow", 0}});
}
