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

QString PrinterKey(report::PaperKind paper) {
    switch (paper) {
        case report::PaperKind::Slip:
            return QStringLiteral("zorvms/SlipPrinter");
        case report::PaperKind::A4:
            return QStringLiteral("zorvms/A4Printer");
        case report::PaperKind::A4Landscape:
            return QStringLiteral("zorvms/A4LandscapePrinter");
    }
    return {};
}

QString ReadKey(const QString& iniFile, const QString& key) {
    if (!QFileInfo::exists(iniFile)) return {};
    QSettings ini(iniFile, QSettings::IniFormat);
    const QVariant v = ini.value(key);
    // A value with commas reads back as a list; it is one name all the same.
    if (v.userType() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void WriteKey(const QString& iniFile, const QString& key, const QString& value) {
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.setValue(key, value);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error(QStringLiteral("无法写入文件：%1")
                                     .arg(QDir::toNativeSeparators(iniFile))
                                     .toStdString());
}

// The print dialog's memory in the program's INI file.
class IniQueueMemory : public report::QueueMemory {
public:
    QString iniFile;

    QString Remembered(report::PaperKind paper) override {
        return ReadPrinterQueue(iniFile, paper);
    }
    void Remember(report::PaperKind paper, const QString& queue) override {
        // A file that cannot be written keeps nothing: the print goes on, and the next one
        // proposes a queue as if none had been chosen.
        try {
            WritePrinterQueue(iniFile, paper, queue);
        } catch (const std::runtime_error&) {
        }
    }
};

IniQueueMemory& PrintQueueMemory() {
    static IniQueueMemory memory;
    return memory;
}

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
    return f.absolutePath() + QLatin1Char('/') + f.completeBaseName() + QStringLiteral(".INI");
}

QString ReadInputMethodName(const QString& iniFile) { return ReadKey(iniFile, kKey); }

void WriteInputMethodName(const QString& iniFile, const QString& name) {
    WriteKey(iniFile, kKey, name);
}

QString ReadPrinterQueue(const QString& iniFile, report::PaperKind paper) {
    return ReadKey(iniFile, PrinterKey(paper));
}

void WritePrinterQueue(const QString& iniFile, report::PaperKind paper, const QString& queue) {
    WriteKey(iniFile, PrinterKey(paper), queue);
}

void SetFormList(std::vector<FormEntry> forms) { Forms() = std::move(forms); }

QStringList FormCreationOrder() {
    QStringList names;
    for (const FormEntry& f : Forms()) names << QString::fromLatin1(f.className);
    return names;
}

void CreateForms() {
    for (const FormEntry& f : Forms()) {
        f.create();
        Step(QString::fromLatin1(f.className));
    }
    ui::UsePlainTextLabels();
}

void DestroyForms() {
    const auto& forms = Forms();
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

    PrintQueueMemory().iniFile = IniFilePath(programFile);
    report::SetQueueMemory(&PrintQueueMemory());
    LoginForm->show();
    Step(QStringLiteral("login shown"));
    return true;
}

void StopProgram() {
    report::SetQueueMemory(nullptr);
    DestroyForms();
    delete splashForm;
    splashForm = nullptr;
    delete zorvmsDMForm;
    zorvmsDMForm = nullptr;
}

int RunProgram(QApplication& app) {
    if (!StartProgram(QCoreApplication::applicationFilePath())) return 1;
    const int code = app.exec();
    StopProgram();
    return code;
}

void SetStartupTrace(std::function<void(const QString&)> trace) { Trace() = std::move(trace); }
