// "排班" in a house of 500 technicians, each with his schedule row: the technician given a
// shift and window and every schedule row re-dated, against the same three updates done with
// the raw SQLite API (statements prepared once) in one transaction, in the same run. A second
// pair adds what the window does after the commit: the technician list read again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "common/figures.h"
#include "common/folder.h"
#include "common/ratio.h"
#include "common/raw.h"
#include "core/schema.h"
#include "core/zorvmsDM.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "settings/jspb.h"

namespace {

constexpr int kTechnicians = 500;
const QDate kToday(2024, 3, 10);

struct House {
    QTemporaryDir dir;

    House() {
        benchsupport::OpenNewDatabase(dir.path());
        db::Connection& c = zorvmsDMForm->mainADOC;
        db::Transaction t(c);
        c.Exec(
            "insert into [班次] values ('早班','08:00:00','16:00:00',0),"
            "('中班','12:00:00','20:00:00',0),('晚班','22:00:00','06:00:00',0)");
        for (int i = 0; i < kTechnicians; ++i) {
            const QString number = QStringLiteral("J%1").arg(i, 3, 10, QLatin1Char('0'));
            c.Exec(
                "insert into [技师] values (?1,?2,'女','足疗师','139','110','',"
                "'闲','早班','08:00:00','16:00:00','')",
                {number, QStringLiteral("技师%1").arg(i)});
            c.Exec("insert into [技师排班] values (?1,'早班','08:00:00','16:00:00','2024-03-01')",
                   {number});
        }
        t.Commit();
        zorvmsDMForm->ADODS_jsgl.Open();
    }

    // The technician of an iteration and the shift he gets, a different one each time.
    static QString Technician(int n) {
        return QStringLiteral("J%1").arg(n % kTechnicians, 3, 10, QLatin1Char('0'));
    }
    static bool Night(int n) { return n % 2 == 0; }
};

House& Shared() {
    static House h;
    return h;
}

void Assign(int n) {
    AssignShift(zorvmsDMForm->mainADOC, House::Technician(n),
                House::Night(n) ? QStringLiteral("晚班") : QStringLiteral("早班"),
                House::Night(n) ? QTime(22, 0) : QTime(8, 0),
                House::Night(n) ? QTime(6, 0) : QTime(16, 0), kToday);
}

// What the assignments leave on the first technician, whom every run gives the same shift
// last (the technicians go round in turn, each with his turn's shift).
QString Assigned() {
    sqlite3* db = zorvmsDMForm->mainADOC.Handle();
    return benchsupport::Rows(db, "select * from [技师] where [编号]='J000'") +
           benchsupport::Rows(db, "select * from [技师排班] where [技师编号]='J000'");
}

void ProgramAssignment(benchmark::State& state) {
    Shared();
    int n = 0;
    for (auto _ : state) Assign(n++);
    benchsupport::Record(state, Assigned());
}

void ProgramAssignmentWithList(benchmark::State& state) {
    Shared();
    int n = 0;
    for (auto _ : state) {
        Assign(n++);
        zorvmsDMForm->ADODS_jsgl.Refresh();
    }
    benchsupport::Record(state, Assigned());
}

void RawAssignment(benchmark::State& state) {
    Shared();
    sqlite3* db = zorvmsDMForm->mainADOC.Handle();
    benchsupport::Raw r(db);
    const QString today = db::DateText(kToday);
    int n = 0;
    for (auto _ : state) {
        const QString number = House::Technician(n);
        const bool night = House::Night(n++);
        const QString shift = night ? QStringLiteral("晚班") : QStringLiteral("早班");
        const QString from = night ? QStringLiteral("22:00:00") : QStringLiteral("08:00:00");
        const QString to = night ? QStringLiteral("06:00:00") : QStringLiteral("16:00:00");
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        r.Exec("update [技师] set [服务班次]=?1,[起始时间]=?2,[终止时间]=?3 where [编号]=?4",
               {shift, from, to, number});
        r.Exec("update [技师排班] set [排班时间]=?1", {today});
        r.Exec(
            "update [技师排班] set [服务班次]=?1,[起始时间]=?2,[终止时间]=?3 where "
            "[技师编号]=?4",
            {shift, from, to, number});
        r.ResetAll();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    benchsupport::Record(state, Assigned());
}

BENCHMARK(ProgramAssignment)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProgramAssignmentWithList)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawAssignment)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchsupport::RunAndPrintRatios(argc, argv,
                                           {{"ProgramAssignment", "RawAssignment", 0},
                                            {"ProgramAssignmentWithList", "RawAssignment", 0}});
}
