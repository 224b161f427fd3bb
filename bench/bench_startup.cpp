// Start-up until the login form is shown (splash, data module, keyed open, every form that
// exists, the input method), against its floor: a keyed open of the same database plus an
// empty application showing one window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include "app/forms.h"
#include "common/actions.h"
#include "common/folder.h"
#include "common/ratio.h"
#include "core/login.h"
#include "core/schema.h"
#include "core/startup.h"
#include "core/zorvmsDM.h"
#include "platform/db/connection.h"
#include "platform/ui/shell.h"

namespace {

// A program folder with a freshly built database, shared by both measurements.
struct Program {
    QTemporaryDir dir;
    QString file;
    Program() {
        benchsupport::WriteNewDatabase(dir.path());
        file = QDir(dir.path()).filePath(QStringLiteral("zorvms"));
    }
};

Program& Shared() {
    static Program p;
    return p;
}

void StartUpToLogin(benchmark::State& state) {
    Program& p = Shared();
    for (auto _ : state) {
        if (!benchsupport::StartToLogin(p.file)) {
            state.SkipWithError("start-up failed");
            break;
        }
        state.PauseTiming();
        benchsupport::StopStartedProgram();
        state.ResumeTiming();
    }
}

void KeyedOpenAndOneWindow(benchmark::State& state) {
    Program& p = Shared();
    for (auto _ : state) {
        db::Connection c;
        c.Open(TzorvmsDMForm::DatabaseFilePath(p.dir.path()), DatabaseKey());
        QWidget w;
        w.resize(360, 210);
        w.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.isVisible());
        state.PauseTiming();
        w.hide();
        c.Close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(StartUpToLogin)->Unit(benchmark::kMillisecond);
BENCHMARK(KeyedOpenAndOneWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallComposition();
    // Messages (none expected) must never wait for a click here.
    ui::SetMessageScript([](const ui::MessageRecord&) { return true; });
    return benchsupport::RunAndPrintRatios(argc, argv,
                                           {{"StartUpToLogin", "KeyedOpenAndOneWindow", 0}});
}
