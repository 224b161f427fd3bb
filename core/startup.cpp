/*
 * Brings the program up in a fixed order, runs the message loop and takes everything down again.
 * The forms come from a list set beforehand, which is walked forwards to create and backwards to
 * destroy. StopProgram serves both the normal end and a failed start, so it has to cope with a
 * start that got only part of the way. An optional trace callback is told of the steps as they are
 * completed.
 */
#include "core/startup.h"

#include <QApplication>
#include <stdexcept>
#include <vector>

#include "core/inifile.h"
#include "core/login.h"
#include "core/splash.h"
#include "core/srf.h"
#include "core/zorvmsDM.h"
#include "platform/db/error.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "platform/ui/translation.h"

namespace {

// A function-local static, so the object is still there for as long as the print dialog holds the
// pointer to it.
IniQueueMemory& PrintQueueMemory() {
    static IniQueueMemory memory;
    return memory;
}

std::function<void(const QString&)>& Trace() {
    static std::function<void(const QString&)> t;
    return t;
}
// With no trace set this does nothing; calling an empty std::function would throw.
void Step(const QString& what) {
    if (Trace()) Trace()(what);
}

// The list SetFormList gave.
std::vector<FormEntry>& Forms() {
    static std::vector<FormEntry> forms;
    return forms;
}

}  // namespace

// Must be called before StartProgram: with an empty list no form is made, and the login form shown
// at the end is expected to exist.
void SetFormList(std::vector<FormEntry> forms) { Forms() = std::move(forms); }

QStringList FormCreationOrder() {
    QStringList names;
    for (const FormEntry& f : Forms()) names << QString::fromLatin1(f.className);
    return names;
}

// A form's name is traced only after its constructor has returned, so the last name traced before
// a failure is the form before the failing one.
void CreateForms() {
    for (const FormEntry& f : Forms()) {
        f.create();
        Step(QString::fromLatin1(f.className));
    }
    ui::UsePlainTextLabels();
}

// Reverse order lets a later form still use earlier ones while it is freed. Entries never created
// hold a null global, and deleting null does nothing.
void DestroyForms() {
    const auto& forms = Forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) it->destroy();
}

// The program file is set first because the database folder is derived from it later.
bool StartProgram(const QString& programFile) {
    ui::SetProgramFile(programFile);
    QApplication::setApplicationName(QStringLiteral("澜岳桑拿洗浴管理系统"));
    ui::LoadQtTranslations();
    Step(QStringLiteral("title"));

    splashForm = new TsplashForm;
    splashForm->ShowNow();
    Step(QStringLiteral("splash"));

    // Any failure from here on (the database, a form's creation) is reported once, after
    // everything made so far is freed; the program then ends. A file that cannot be written
    // shows up in whichever step writes first; it is told as such, naming the file.
    const bool started = ui::Guard([&] {
        try {
            zorvmsDMForm = new TzorvmsDMForm;
            Step(QStringLiteral("data module"));
            zorvmsDMForm->OpenDatabase(ui::ProgramFolder());
            Step(QStringLiteral("connection"));
            CreateForms();
            ApplyInputMethod(ReadInputMethodName(IniFilePath(programFile)));
            Step(QStringLiteral("input method"));
        } catch (const db::Error& e) {
            // Cleanup comes before the rethrow, so the forms and the connection are gone by the
            // time Guard reports the error. The path can still be built afterwards because
            // DatabaseFilePath is called on the class, not on the deleted data module.
            StopProgram();
            if (e.ReadOnly() || e.Locked())
                throw db::FileUnavailable(TzorvmsDMForm::DatabaseFilePath(ui::ProgramFolder()),
                                          e.code());
            throw;
        } catch (...) {
            StopProgram();
            throw;
        }
    });
    if (!started) return false;

    // The file name is set before the memory is handed over, so it is never in use without one.
    PrintQueueMemory().iniFile = IniFilePath(programFile);
    report::SetQueueMemory(&PrintQueueMemory());
    LoginForm->show();
    Step(QStringLiteral("login shown"));
    return true;
}

// The forms go before the data module whose connection they may use. Each pointer is cleared after
// its delete, so a second call finds nothing left to free.
void StopProgram() {
    report::SetQueueMemory(nullptr);
    DestroyForms();
    delete splashForm;
    splashForm = nullptr;
    delete zorvmsDMForm;
    zorvmsDMForm = nullptr;
}

// Exit code 1 means start-up failed; StartProgram has then already cleaned up, so StopProgram is
// not called again.
int RunProgram(QApplication& app) {
    if (!StartProgram(QCoreApplication::applicationFilePath())) return 1;
    const int code = app.exec();
    StopProgram();
    return code;
}

void SetStartupTrace(std::function<void(const QString&)> trace) { Trace() = std::move(trace); }
