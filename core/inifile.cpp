#include "core/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>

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

QString IniQueueMemory::Remembered(report::PaperKind paper) {
    return ReadPrinterQueue(iniFile, paper);
}

void IniQueueMemory::Remember(report::PaperKind paper, const QString& queue) {
    try {
        WritePrinterQueue(iniFile, paper, queue);
    } catch (const std::runtime_error&) {
    }
}
