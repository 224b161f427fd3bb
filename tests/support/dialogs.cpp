/*
 * Shows a dialog of fields for focus tests and records messages through the message script.
 */
#include "support/dialogs.h"

#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

namespace testsupport {

bool ShowFields(QDialog* dialog, std::initializer_list<QWidget*> fields) {
    auto* layout = new QVBoxLayout(dialog);
    for (QWidget* w : fields) layout->addWidget(w);
    dialog->show();
    dialog->activateWindow();
    return QTest::qWaitForWindowActive(dialog);
}

MessageLog::MessageLog() {
    ui::SetMessageScript([this](const ui::MessageRecord& m) {
        texts << m.text;
        records.push_back(m);
        return true;
    });
}

// The script captures this log, so it is removed before the lists it writes to are destroyed.
MessageLog::~MessageLog() { ui::SetMessageScript({}); }

}  // namespace testsupport
