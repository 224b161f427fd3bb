// Saving a 100-line purchase receipt in a house with 200 stocked goods and a year of stock
// documents, against the same reads and writes done with the raw SQLite API (statements
// prepared once) in one transaction, in the same run. Each iteration commits one document
// under a date of its own, so no date runs out of numbers.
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
#include "goods/stockdoc.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace {

constexpr int kLines = 100;
// Must be at least 2 × kLines - 1, because the receipt takes every second item, up to G198.
constexpr int kGoods = 200;

// Holds what both measurements share: the open database, the date the timed documents start from,
// and the 100 receipt lines.
struct House {
    QTemporaryDir dir;
    // The history built below ends the day before this date, so the program's first document meets
    // a day without numbers.
    QDate first = QDate(2030, 1, 1);
    std::vector<StockLine> lines;

    House() {
        benchsupport::OpenNewDatabase(dir.path());
        CurrentOperator = kSuperUser;
        db::Connection& c = zorvmsDMForm->mainADOC;
        db::Transaction t(c);
        // The codes are padded to three digits, G000 to G199, and the receipt lines must build
        // theirs in the same way to find these rows.
        for (int g = 0; g < kGoods; ++g) {
            const QString code = QStringLiteral("G%1").arg(g, 3, 10, QLatin1Char('0'));
            c.Exec(
                "insert into [商品信息] ([项目编码],[项目名称],[单位],[单位成本],[进货标记],"
                "[当前库存]) values(?1,?2,'瓶',2.5,1,100)",
                {code, QStringLiteral("饮料%1").arg(g)});
            c.Exec("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values(?1,'主仓库',100)",
                   {code});
        }
        // A year of documents, five a day with ten lines each.
        const QDate start = first.addDays(-365);
        // Gives 1825 documents with 18250 detail lines, dated 2029-01-01 to 2029-12-31. The detail
        // lines all name G001, an odd item that the timed receipt does not touch.
        for (int d = 0; d < 365; ++d) {
            const QDate day = start.addDays(d);
            for (int n = 1; n <= 5; ++n) {
                const QString no = QStringLiteral("JH%1%2")
                                       .arg(day.toString(QStringLiteral("yyyyMMdd")))
                                       .arg(n, 4, 10, QLatin1Char('0'));
                // A number is stored twice, in 进货单号, where the next free one is looked up by date,
                // and as the document's key in 单据汇总.
                c.Exec("insert into [进货单号] ([开单日期],[单据号]) values(?1,?2)", {day, no});
                c.Exec(
                    "insert into [单据汇总] ([日期],[单号],[类型],[单位名称]) "
                    "values(?1,?2,'进货','普通供货商')",
                    {day, no});
                for (int l = 0; l < 10; ++l)
                    c.Exec(
                        "insert into [单据明细] ([货单编号],[单据类型],[项目编码],[数量]) "
                        "values(?1,'进货','G001',1)",
                        {no});
            }
        }
        t.Commit();
        for (int i = 0; i < kLines; ++i)
            lines.push_back({QStringLiteral("G%1").arg(i * 2, 3, 10, QLatin1Char('0')),
                             QStringLiteral("饮料%1").arg(i * 2), QStringLiteral("瓶"), 2.5, 4, 10,
                             QStringLiteral("2030-01-01 10:00:00")});
    }
};

House& Shared() {
    static House h;
    return h;
}

// Total and paid are both 100 × 10 = 1000, a receipt settled in full; the raw insert likewise
// binds one value to both columns.
StockDocument Receipt(const QDate& date) {
    StockDocument doc;
    doc.kind = StockKind::Purchase;
    doc.date = date;
    doc.supplier = QStringLiteral("普通供货商");
    doc.employee = kSuperUser;
    doc.warehouse = QStringLiteral("主仓库");
    doc.total = kLines * 10;
    doc.paid = doc.total;
    return doc;
}

// What the document of a day leaves, but its number, date and moment of entry (each side saves
// under dates of its own).
QString Saved(const QDate& date) {
    sqlite3* db = zorvmsDMForm->mainADOC.Handle();
    const QString day = db::DateText(date);
    return benchsupport::Rows(db,
                              "select [类型],[单位名称],[经手员工],[应付帐款],[已付帐款],"
                              "[应收帐款],[已收帐款],[记录人],[备注] from [单据汇总] where "
                              "[日期]=?1",
                              {day}) +
           benchsupport::Rows(db,
                              "select [单据类型],[项目编码],[项目名称],[单位],[单价],[数量],"
                              "[金额],[时间],[单位名称] from [单据明细] where [货单编号] in "
                              "(select [单号] from [单据汇总] where [日期]=?1) order by rowid",
                              {day});
}

void ProgramPurchase(benchmark::State& state) {
    House& h = Shared();
    QDate date = h.first;
    for (auto _ : state) {
        WriteStockDocument(Receipt(date), h.lines, QDateTime::currentDateTime());
        date = date.addDays(1);
    }
    benchsupport::Record(state, Saved(date.addDays(-1)));
}

using benchsupport::Raw;

void RawPurchase(benchmark::State& state) {
    House& h = Shared();
    sqlite3* db = zorvmsDMForm->mainADOC.Handle();
    QDate date = h.first.addDays(5000);
    Raw r(db);
    for (auto _ : state) {
        const QString nowText =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const QString day = db::DateText(date);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* top = r.Run(
            "select [单据号] from [进货单号] where [开单日期]=?1 order by [单据号] DESC", {day});
        const int last = r.Row(top) ? Raw::Text(top, 0).mid(10, 4).toInt() : 0;
        const QString no = QStringLiteral("JH") + date.toString(QStringLiteral("yyyyMMdd")) +
                           QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0'));
        r.Exec("insert into [进货单号] ([开单日期],[单据号]) values(?1,?2)", {day, no});
        r.Exec(
            "insert into [单据汇总] ([日期],[单号],[类型],[单位名称],[经手员工],[应付帐款],"
            "[已付帐款],[应收帐款],[已收帐款],[记录人],[登记时间],[备注]) values(?1,?2,'进货',"
            "'普通供货商','超级用户',?3,?3,0,0,'超级用户',?4,';进货仓库:主仓库')",
            {day, no, double(kLines * 10), nowText});
        for (const StockLine& line : h.lines) {
            sqlite3_stmt* item =
                r.Run("select [当前库存] from [商品信息] where [项目编码]=?1", {line.code});
            const double stock = r.Row(item) ? sqlite3_column_double(item, 0) : 0;
            r.Exec("update [商品信息] set [当前库存]=?1 where [项目编码]=?2",
                   {stock + line.quantity, line.code});
            sqlite3_stmt* have =
                r.Run("select [数量] from [商品库存] where [项目编码]=?1 and [仓库名称]='主仓库'",
                      {line.code});
            if (r.Row(have))
                r.Exec(
                    "update [商品库存] set [数量]=?1 where [项目编码]=?2 and [仓库名称]='主仓库'",
                    {sqlite3_column_double(have, 0) + line.quantity, line.code});
            else
                r.Exec(
                    "insert into [商品库存] ([项目编码],[仓库名称],[数量]) "
                    "values(?1,'主仓库',?2)",
                    {line.code, line.quantity});
            r.Exec(
                "insert into [单据明细] ([货单编号],[单据类型],[项目编码],[项目名称],[单位],"
                "[单价],[数量],[金额],[时间],[单位名称]) values(?1,'进货',?2,?3,?4,?5,?6,?7,?8,"
                "'普通供货商')",
                {no, line.code, line.name, line.unit, line.unitCost, line.quantity, line.amount,
                 line.enteredAt});
        }
        r.ResetAll();
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        date = date.addDays(1);
    }
    benchsupport::Record(state, Saved(date.addDays(-1)));
}

BENCHMARK(ProgramPurchase)->Unit(benchmark::kMillisecond);
BENCHMARK(RawPurchase)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, as the platform is chosen there; it allows a run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchsupport::RunAndPrintRatios(argc, argv, {{"ProgramPurchase", "RawPurchase", 0}});
}
