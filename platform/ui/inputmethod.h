// Input methods of the desktop: lists the ones it offers and switches to a field's input
// method while that field has the focus. Uses IBus when it is installed; offers none otherwise.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui {

// The input methods the desktop offers, in the order it lists them (IBus engine names);
// empty when there is no input-method service. Asked once per run.
QStringList InputMethods();

// Gives a text field an input method: while the field has the focus that input method is
// active, and the one active before comes back when it loses the focus. An empty name, or one
// the desktop does not offer, has no effect: the field keeps the desktop's own behaviour.
void SetInputMethodName(QWidget* field, const QString& name);
// The name given to the field (empty when none).
QString InputMethodName(const QWidget* field);

// Test hook: what stands for the desktop's input-method service. Empty members (or an empty
// backend) mean IBus.
struct InputMethodBackend {
    std::function<QStringList()> list;             // offered input methods
    std::function<QString()> current;              // the active one
    std::function<void(const QString&)> activate;  // switch to one
};
void SetInputMethodBackend(InputMethodBackend backend);

}  // namespace ui
