#include "platform/ui/fields.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace ui {

namespace {

// Gives the focus to the next field in the window's tab order (a date edit's Tab would only
// move between its own sections, so the chain is walked here).
void FocusNext(QWidget* field) {
    QWidget* window = field->window();
    for (QWidget* next = field->nextInFocusChain(); next && next != field;
         next = next->nextInFocusChain()) {
        if (next->window() != window || next->focusProxy() || !next->isVisible() ||
            !next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus))
            continue;
        next->setFocus(Qt::TabFocusReason);
        return;
    }
}

// Moves the focus on from a field when an unmodified Enter is pressed in it.
class EnterToTab : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* field = qobject_cast<QWidget*>(watched);
        if (!field) return false;
        FocusNext(field);
        return true;
    }
};

}  // namespace

void EnterMovesToNextField(QWidget* form) {
    auto* filter = new EnterToTab(form);
    const auto fields = form->findChildren<QWidget*>();
    for (QWidget* w : fields) {
        // The line edit inside a spin box or combo box sends its keys to its owner.
        if (qobject_cast<QLineEdit*>(w) && (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                                            qobject_cast<QComboBox*>(w->parentWidget())))
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w))
            w->installEventFilter(filter);
    }
}

bool Refuse(QWidget* field, const QString& text, MsgStyle style) {
    Message(text, style);
    field->setFocus();
    return false;
}

void SetPlainText(QLabel* label, const QString& text) {
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

void UsePlainTextLabels() {
    for (QWidget* window : QApplication::topLevelWidgets())
        for (QLabel* label : window->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

}  // namespace ui
