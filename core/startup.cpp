#include "core/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>
#include <vector>

#include "checkout/gzdjz.h"
#include "checkout/gzdreport.h"
#include "checkout/hymm.h"
#include "checkout/jdyh.h"
#include "checkout/jzdreport.h"
#include "checkout/lhjz.h"
#include "checkout/syjz.h"
#include "core/bqxx.h"
#include "core/changemm.h"
#include "core/czysz.h"
#include "core/databackup.h"
#include "core/datarestore.h"
#include "core/gzrysingle.h"
#include "core/hbdl.h"
#include "core/jbxxhzreport.h"
#include "core/jbxxreport.h"
#include "core/login.h"
#include "core/main.h"
#include "core/relogin.h"
#include "core/selectdirecory.h"
#include "core/sjql.h"
#include "core/sjys.h"
#include "core/splash.h"
#include "core/srf.h"
#include "core/userinfo.h"
#include "core/xtjs.h"
#include "core/ysgc.h"
#include "core/zorvmsDM.h"
#include "frontdesk/gkkd.h"
#include "frontdesk/kdxxreport.h"
#include "frontdesk/txck.h"
#include "frontdesk/xfdjreport.h"
#include "frontdesk/xzjs.h"
#include "frontdesk/xzydbk.h"
#include "frontdesk/zjxf.h"
#include "members/dhspjlreport.h"
#include "members/grxfmxreport.h"
#include "members/hycz.h"
#include "members/hyczhzreport.h"
#include "members/hyczreport.h"
#include "members/hygl.h"
#include "members/hyxfqkreport.h"
#include "members/hyxx.h"
#include "members/hyxxreport.h"
#include "members/hyzz.h"
#include "members/hyzzhzreport.h"
#include "members/photo.h"
#include "members/xgmm.h"
#include "platform/db/error.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"

namespace {

const QString kKey = QStringLiteral("zorvms/Input");

std::function<void(const QString&)>& Trace() {
    static std::function<void(const QString&)> t;
    return t;
}
void Step(const QString& what) {
    if (Trace()) Trace()(what);
}

struct FormEntry {
    const char* className;
    std::function<void()> create;
    std::function<void()> destroy;
};

// A constructor that fails may already have set its global to the half-made form (the main
// window does, so that its board can reach it): the global is cleared, never left to a
// later delete.
template <class T>
FormEntry Form(T*& instance) {
    return {T::staticMetaObject.className(),
            [&instance] {
                try {
                    instance = new T;
                } catch (...) {
                    instance = nullptr;
                    throw;
                }
            },
            [&instance] {
                delete instance;
                instance = nullptr;
            }};
}

// Every form of the program in its creation order: the login form first, the main window
// second, then the rest. A form's constructor may use the data module and the forms above it,
// never one below. Forms not written yet are kept as comments in their place.
const std::vector<FormEntry>& Forms() {
    static const std::vector<FormEntry> forms = {
        Form(LoginForm),
        Form(mainForm),
        Form(xtjsForm),
        Form(bqxxForm),
        Form(backupForm),
        Form(restoreForm),
        Form(sjqlForm),
        Form(sjysForm),
        Form(czszForm),
        Form(gzrysingleForm),
        Form(selctdirectoryForm),
        Form(ysgcForm),
        Form(reloginForm),
        Form(userinfoForm),
        Form(changemmForm),
        // TxtszForm, TspfjForm, TplspfjForm, TspszForm, TsplbForm, TtcszForm, TfwbcForm,
        // TjsszForm, ThydjForm, TyhfaForm, TjflxForm, TfjlxForm, TjsglForm, TjspbForm,
        // TfwsxxreportForm, TMoraPreview
        Form(hyglForm),
        Form(hyxxForm),
        Form(hyczForm),
        Form(xgmmForm),
        Form(hyzzForm),
        Form(hyzzhzreportForm),
        Form(hyczhzreportForm),
        Form(hyczreportForm),
        Form(hyxfqkreportForm),
        Form(hyxxreportForm),
        Form(grxfmxreportForm),
        // TxzdhspForm
        Form(dhspjlreportForm),
        Form(gkkdForm),
        Form(zjxfForm),
        Form(xfdjreportForm),
        // TgktcForm, TxfzdreportForm, TxfzdForm
        Form(xzjsForm),
        Form(syjzForm),
        Form(hymmForm),
        Form(jdyhForm),
        Form(jzdreportForm),
        Form(lhjzForm),
        Form(gzdjzForm),
        Form(gzdreportForm),
        Form(txckForm),
        // TxgdjForm,
        // TthspForm, TbtjsForm, TspztForm, TxfmxreportForm, TxfmxForm, TffdjqForm,
        // TdjqglForm, TyycxForm, TbkxfmxForm, TjzdcxForm, TfwstccxForm, TyybbForm,
        // TspxftjForm, TskmxreportForm, TygtctjreportForm, TygtcmxreportForm,
        // TyyybbreportForm, TryybbreportForm, TspxfmxreportForm, TspxfhzreportForm,
        // TsymxcxForm, TbkxfmxreportForm, TjzdcxreportForm, TmrtxForm
        Form(hbdlForm),
        Form(jbxxreportForm),
        Form(jbxxhzreportForm),
        // TspglForm, TcgthForm, TcbfxForm,
        // TcbfxreportForm, TcgjhForm, TcgjhreportForm, TcgjhxgspForm, TcgjhzjspForm,
        // TbsbyForm, TkcdbForm, TkcbjForm, TkcbjreportForm, TdjmxreportForm, TdjcxForm,
        // TdjhzreportForm, TyfysForm, TdqkcreportForm, TdqkccxForm, TghsxxsForm, TghsxxForm,
        // TghsxxreportForm, TckszsForm, TckszForm, TcwzhglForm, TfyxmForm,
        // TfysrhzreportForm, TfysrmxreportForm, TfyszForm, TsrszForm, TysyfhzreportForm,
        // TjyqkreportForm, TlbxxreportForm, TlbxxcxForm, TsjcxForm
        Form(photoForm),
        // TfwsdjForm
        Form(kdxxreportForm),
        // TydglForm
        Form(xzydbkForm),
        // TydbjreportForm, TyddjlrForm
        Form(srfForm),
    };
    return forms;
}

}  // namespace

QString IniFilePath(const QString& programFile) {
    const QFileInfo f(programFile);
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
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error(QStringLiteral("无法写入文件：%1")
                                     .arg(QDir::toNativeSeparators(iniFile))
                                     .toStdString());
}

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

    LoginForm->show();
    Step(QStringLiteral("login shown"));
    return true;
}

void StopProgram() {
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
