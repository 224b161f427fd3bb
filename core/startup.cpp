/*
 * Brings the program up step by step and takes it down again, and reads and writes the input
 * method's name in the INI file. RunProgram calls StartProgram, runs the message loop and ends
 * with StopProgram. SetFormList has to be called before that, because creating and destroying
 * forms both walk the list it stores. Each finished step is passed to the trace, when one is set.
 */
#include "core/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>
#include <vector>

#include "core/login.h"
#include "core/splash.h"
#include "core/srf.h"
#include "core/zorvmsDM.h"
#include "platform/db/error.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "platform/ui/translation.h"

namespace {

const QString kKey = QStringLiteral("zorvms/Input");

// Kept as a local static so that it exists on first use, whatever order the globals are
// initialised in. While it is empty, Step does nothing.
std::function<void(const QString&)>& Trace() {
    static std::function<void(const QString&)> t;
    return t;
}
void Step(const QString& what) {
    if (Trace()) Trace()(what);
}

// The list SetFormList gave.
std::vector<FormEntry>& Forms() {
    static std::vector<FormEntry> forms;
    return forms;
}

}  // namespace

QString IniFilePath(const QString& programFile) {
    const QFileInfo f(programFile);
    // Only the last extension is dropped: a program file named zorvms.2.exe gives zorvms.2.INI.
    return f.absolutePath() + QLatin1Char('/') + f.completeBaseName() + QStringLiteral(".INI");
}

QString ReadInputMethodName(const QString& iniFile) {
    if (!QFileInfo::exists(iniFile)) return {};
    QSettings ini(iniFile, QSettings::IniFormat);
    const QVariant v = ini.value(kKey);
    // A value with commas reads back as a list; it is one name all the same.
    if (v.userType() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void WriteInputMethodName(const QString& iniFile, const QString& name) {
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.setValue(kKey, name);
    // setValue only changes the value in memory. Writing it out here makes the status below tell
    // whether the file could be written.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error(QStringLiteral("无法写入文件：%1")
                                     .arg(QDir::toNativeSeparators(iniFile))
                                     .toStdString());
}

// Replaces the whole list. It must not change while forms exist, since DestroyForms frees just the
// forms in the current list.
void SetFormList(std::vector<FormEntry> forms) { Forms() = std::move(forms); }

QStringList FormCreationOrder() {
    QStringList names;
    for (const FormEntry& f : Forms()) names << QString::fromLatin1(f.className);
    return names;
}

void CreateForms() {
    for (const FormEntry& f : Forms()) {
        // An exception from a constructor ends the loop before the step is traced, so the trace
        // stops at the last form that was made.
        f.create();
        Step(QString::fromLatin1(f.className));
    }
    ui::UsePlainTextLabels();
}

void DestroyForms() {
    const auto& forms = Forms();
    // Reverse order frees a form before the earlier ones it may rely on. After a creation that
    // failed halfway, the remaining entries hold null pointers, and deleting those does nothing.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) it->destroy();
}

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
            // Frees everything before the error goes on to the guard, which reports it. The caught
            // exception outlives this call, so its code can still be read below.
            StopProgram();
            // A read-only or locked error is replaced by one that names the database file; other
            // database errors are passed on unchanged.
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

    LoginForm->show();
    Step(QStringLiteral("login shown"));
    return true;
}

void StopProgram() {
    // Forms go first and the data module last, because forms may still use its connection while
    // they are destroyed. Clearing the pointers makes a second call harmless.
    DestroyForms();
    delete splashForm;
    splashForm = nullptr;
    delete zorvmsDMForm;
    zorvmsDMForm = nullptr;
}

int RunProgram(QApplication& app) {
    // A failed start has already freed what it made, so nothing is left to stop here.
    if (!StartProgram(QCoreApplication::applicationFilePath())) return 1;
    const int code = app.exec();
    StopProgram();
    return code;
}

void SetStartupTrace(std::function<void(const QString&)> trace) { Trace() = std::move(trace); }
