// A batch of 1,000 tags added to a house of 300 through the batch dialog's "确定" (the check
// that no number is taken, the inserts in one transaction, the tag grid reopened and the
// room type's board page refilled), against the same 1,000 inserts with SQLite's own API in
// one transaction, in the same run.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/forms.h"
#include "common/figures.h"
#include "common/folder.h"
#include "common/ratio.h"
#include "core/board.h"
#include "core/login.h"
#include "core/schema.h"
#include "core/startup.h"
#include "core/zorvmsDM.h"
#include "platform/db/transaction.h"
#include "platform/ui/shell.h"
#include "settings/plspfj.h"

namespace {

// Together with kBatch this gives the 1,300 rows and 1,300 tiles that the checks after the timed
// loops expect.
constexpr int kHouse = 300;
constexpr int kBatch = 1000;
// Spells the name and nature of the room type ('普通区','男') inserted by House, so it has to change
// with that row.
const QString kCaption = QStringLiteral("普通区(男)");

// One database and one set of forms serve both benchmarks. Its rows are committed before
// CreateForms runs, so whatever a form reads while it is created already finds the two room types
// and the 300 tags.
struct House {
    QTemporaryDir dir;

    House() {
        ui::SetProgramFile(QDir(dir.path()).filePath(QStringLiteral("zorvms")));
        ui::SetMessageScript([](const ui::MessageRecord&) { return true; });
        benchsupport::OpenNewDatabase(dir.path());
        db::Connection& c = zorvmsDMForm->mainADOC;
        // Without a transaction SQLite would commit each of the 301 inserts separately, which
        // makes the setup much slower.
        db::Transaction t(c);
        c.Exec(
            QStringLiteral("insert into [房间类型] ([项目名称],[项目性质]) values "
                           "('普通区','男'),('贵宾房','无')"));
        // Odd turns go to 普通区/男 and even ones to 贵宾房/无, 150 tags each: i = 1 gives tag 5001 in
        // 普通区. The numbers are digits only, so Reset's pattern 'B%' never matches them.
        for (int i = 0; i < kHouse; ++i)
            c.Exec(QStringLiteral("insert into [手牌房间] ([编号],[名称],[性质],[状态]) values "
                                  "(?1,?2,?3,'可供')"),
                   {QString::number(5000 + i),
                    i % 2 ? QStringLiteral("普通区") : QStringLiteral("贵宾房"),
                    i % 2 ? QStringLiteral("男") : QStringLiteral("无")});
        t.Commit();
        CreateForms();
        CurrentOperator = kSuperUser;
    }
    // The house as it was before the batch.
    void Reset() {
        // Relies on the prefix B, which both benchmarks give their tags. Only the table is put
        // back to 300 rows; the board's tiles are not touched here.
        zorvmsDMForm->mainADOC.Exec(
            QStringLiteral("delete from [手牌房间] where [编号] like 'B%'"));
    }
    // What a batch leaves: its tags' rows.
    static QString Batch() {
        // The order is that of text, so B10 comes before B2. Sorting makes the recorded rows the
        // same for both benchmarks, whatever order they were written in.
        return benchsupport::Rows(zorvmsDMForm->mainADOC.Handle(),
                                  "select [编号],[名称],[性质],[状态],[所在区域],[来宾手牌],[人数] "
                                  "from [手牌房间] where [编号] like 'B%' order by 1");
    }
    int Tags() {
        return int(db::AsInteger(
            zorvmsDMForm->mainADOC.Scalar(QStringLiteral("select count(*) from [手牌房间]"))));
    }
};

// Built on the first call, from inside a benchmark, when main has already made the QApplication
// and called InstallComposition. The forms need both.
House& Shared() {
    static House h;
    return h;
}

void BatchDialog(benchmark::State& state) {
    House& h = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        // The last turn's batch must go first: the dialog would find B1 to B1000 taken and refuse
        // them.
        h.Reset();
        plspfjForm->Prepare();
        // From 1 to 1000 with the prefix B asks for B1 through B1000, the same numbers RawInserts
        // builds.
        plspfjForm->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1"));
        plspfjForm->findChild<QLineEdit*>(QStringLiteral("Edit2"))
            ->setText(QString::number(kBatch));
        plspfjForm->findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QStringLiteral("B"));
        plspfjForm->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentText(kCaption);
        state.ResumeTiming();
        if (!plspfjForm->Save()) state.SkipWithError("batch refused");
    }
    // Sees the last turn's batch, since Reset runs at the start of a turn and not at its end.
    if (h.Tags() != kHouse + kBatch) state.SkipWithError("batch not written");
    int tiles = 0;
    // Adds up all pages: 150 tiles for 贵宾房 and 150 + 1,000 for 普通区 make 1,300.
    for (BoardView* view : BoardViews()) tiles += view->count();
    if (tiles != kHouse + kBatch) state.SkipWithError("board page not refilled");
    benchsupport::Record(state, House::Batch());
}

// The floor: the inserts alone, one statement prepared once, in one transaction.
void RawInserts(benchmark::State& state) {
    // Also opens the database when this benchmark is run alone, so it has to come before Handle().
    House& h = Shared();
    sqlite3* db = zorvmsDMForm->mainADOC.Handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into [手牌房间] ([编号],[名称],[性质],[状态],[所在区域],[来宾手牌],"
                       "[人数]) values (?1,?2,?3,'可供',?4,'',0)",
                       -1, &st, nullptr);
    const QByteArray name = QStringLiteral("普通区").toUtf8();
    const QByteArray nature = QStringLiteral("男").toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        h.Reset();
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int n = 1; n <= kBatch; ++n) {
            const QByteArray number = "B" + QByteArray::number(n);
            // SQLite refuses to bind to a statement that has been stepped and not reset. On the
            // first turn the reset does nothing.
            sqlite3_reset(st);
            // number dies at the end of each turn, so SQLite must take its own copy; name and
            // nature outlive the statement and are bound without one.
            sqlite3_bind_text(st, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 3, nature.constData(), int(nature.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 4, "", 0, SQLITE_STATIC);
            sqlite3_step(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
    if (h.Tags() != kHouse + kBatch) state.SkipWithError("inserts not written");
    benchsupport::Record(state, House::Batch());
}

BENCHMARK(BatchDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(RawInserts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform while QApplication is constructed, so the default has to be set before
    // it. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallComposition();
    return benchsupport::RunAndPrintRatios(argc, argv, {{"BatchDialog", "RawInserts", 0}});
}
