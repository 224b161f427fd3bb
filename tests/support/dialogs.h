// Test support for widget tests that need no program: a dialog of fields shown and active (so
// that the focus can be seen), and the messages shown while a test runs.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "platform/ui/shell.h"

class QDialog;
class QWidget;

namespace testsupport {

// Lays the fields out one under the other in the dialog, shows it and waits until it is the
// active window; false when it never became active.
bool ShowFields(QDialog* dialog, std::initializer_list<QWidget*> fields);

// Stands in for the message box while it lives: records every message and answers OK.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    QStringList texts;                       // the texts, in order
    std::vector<ui::MessageRecord> records;  // the whole messages, in order
};

}  // namespace testsupport
