// Temporary stand-ins for shared helpers still being written on other branches: the rights
// check, the current operator and the document numbering. Removed when those arrive.
#pragma once

#include <QObject>
#include <QString>

#include "platform/ui/shell.h"

extern const QString kSuperUser;
extern QString CurrentOperator;
bool CheckOperatorRight(const QString& functionName);

// Prefix + today as yyyymmdd + a four-digit daily sequence over the table's numbers.
QString NextDocumentNumber(const QString& prefix, const QString& table,
                           const QString& numberColumn, const QString& dateColumn);

namespace ui {
// Connects a signal to a form's handler; an error escaping the handler ends in the standard
// error report.
template <class Sender, class Signal, class Form>
void Connect(Sender* sender, Signal signal, Form* form, void (Form::*handler)()) {
    QObject::connect(sender, signal, form, [form, handler] { Guard([=] { (form->*handler)(); }); });
}
}  // namespace ui
