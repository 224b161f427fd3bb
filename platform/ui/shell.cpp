/*
 * Puts message boxes, modal dialogs, the clock and the program path behind replaceable hooks. Each
 * hook is kept in a function-local static that a setter overwrites and the matching function
 * consults on every call, so an empty hook falls back to the real desktop, clock or executable.
 * Errors caught by Guard go through ReportError to Message, and so end up in the same script,
 * error stream or box as other messages.
 */
#include "platform/ui/shell.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <exception>

#include "platform/db/error.h"

namespace ui {

const QString kCaptionInfo = QStringLiteral("提示信息");
const QString kCaptionDelete = QStringLiteral("删除");

namespace {
// A local static is built on first use, so a setter called during another file's static
// initialisation still finds a constructed object.
MessageScript& messageScript() {
    static MessageScript s;
    return s;
}
ModalScript& modalScript() {
    static ModalScript s;
    return s;
}
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}
QString& programFile() {
    static QString f;
    return f;
}
// On Qt's minimal platform, which shows no window at all, nobody can answer a box.
bool NobodyCanAnswer() { return QGuiApplication::platformName() == QLatin1String("minimal"); }

}  // namespace

bool Message(const QString& text, MsgStyle style, const QString& caption) {
    // Comes before the platform check, so a script can answer Ok to a question even on the minimal
    // platform.
    if (messageScript()) return messageScript()(MessageRecord{text, caption, style});
    if (NobodyCanAnswer()) {
        // The text goes to the standard error stream instead, and a question counts as
        // Cancel: the program never waits for an answer that cannot come.
        const QByteArray line =
            (caption + QStringLiteral("：") + text + QLatin1Char('\n')).toUtf8();
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        // A warning or error counts as acknowledged, so callers carry on as after OK.
        return style != MsgStyle::Question;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (style) {
        case MsgStyle::Warning:
            box.setIcon(QMessageBox::Warning);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgStyle::Error:
            box.setIcon(QMessageBox::Critical);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgStyle::Question:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            break;
    }
    // Escape picks Cancel in a question, giving false. With OK as the single button, Qt treats
    // Escape as OK, so notices still return true.
    return box.exec() == QMessageBox::Ok;
}

int ShowModal(QDialog* dialog) {
    if (modalScript()) return modalScript()(dialog);
    return dialog->exec();
}

void ReportError(const QString& text) { Message(text, MsgStyle::Error); }

bool Guard(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const db::Error& e) {
        ReportError(e.message());
    } catch (const std::exception& e) {
        // what() yields plain bytes, read here as UTF-8.
        ReportError(QString::fromUtf8(e.what()));
    }
    return false;
}

QDateTime Now() {
    if (clock()) return clock()();
    return QDateTime::currentDateTime();
}

QString ProgramFile() {
    return programFile().isEmpty() ? QCoreApplication::applicationFilePath() : programFile();
}

// Built on ProgramFile, so a path set by SetProgramFile moves the folder too: "/tmp/t/app" gives
// "/tmp/t".
QString ProgramFolder() { return QFileInfo(ProgramFile()).absolutePath(); }

void SetMessageScript(MessageScript script) { messageScript() = std::move(script); }
void SetModalScript(ModalScript script) { modalScript() = std::move(script); }
void SetClock(std::function<QDateTime()> c) { clock() = std::move(c); }
void SetProgramFile(const QString& path) { programFile() = path; }

}  // namespace ui
