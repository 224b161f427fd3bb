// The shell layer every form uses: the one message box, the one modal show, the one clock.
// Tests replace the message box and the modal show by scripts and set the clock.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace ui {

enum class MsgStyle {
    Warning,   // warning icon: validation messages and success notices
    Error,     // error icon: refusals, wrong passwords, hard errors
    Question,  // OK and Cancel; only OK proceeds
};

extern const QString kCaptionInfo;    // "提示信息"
extern const QString kCaptionDelete;  // "删除"

// Shows a message (plain text, never rich text). Returns true when the operator pressed OK.
// On Qt's minimal platform (no window at all) the message is written to the standard error
// stream instead and a question counts as Cancel.
bool Message(const QString& text, MsgStyle style, const QString& caption = kCaptionInfo);
inline bool Warn(const QString& text) { return Message(text, MsgStyle::Warning); }
inline bool Fail(const QString& text) { return Message(text, MsgStyle::Error); }
inline bool Ask(const QString& text, const QString& caption = kCaptionInfo) {
    return Message(text, MsgStyle::Question, caption);
}

// Shows a dialog modally and returns its result (QDialog::Accepted / Rejected).
int ShowModal(QDialog* dialog);

// The standard error report for an error that escaped a handler: shows its text with the
// error icon; the handler stops and the program goes on.
void ReportError(const QString& text);

// Runs a handler body; any exception it throws ends in ReportError. Returns false then.
bool Guard(const std::function<void()>& body);

// Connects a signal to a form's handler so that an error escaping the handler ends in the
// standard error report: Connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm::BitBtn1Click).
template <class Sender, class Signal, class Form>
void Connect(Sender* sender, Signal signal, Form* form, void (Form::*handler)()) {
    QObject::connect(sender, signal, form, [form, handler] { Guard([=] { (form->*handler)(); }); });
}

// The program's clock.
QDateTime Now();

// The program file and its folder, where the database, the INI file and the backups live:
// the running executable unless a test names another.
QString ProgramFile();
QString ProgramFolder();

// Test hooks.
struct MessageRecord {
    QString text;
    QString caption;
    MsgStyle style;
};
using MessageScript = std::function<bool(const MessageRecord&)>;
using ModalScript = std::function<int(QDialog*)>;
void SetMessageScript(MessageScript script);      // empty: real message boxes
void SetModalScript(ModalScript script);          // empty: real modal loop
void SetClock(std::function<QDateTime()> clock);  // empty: the system clock
void SetProgramFile(const QString& path);         // empty: the running executable

}  // namespace ui
