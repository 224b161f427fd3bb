/*
 * Sets up and reads the quantity field, making an empty one count as 1 both when it loses focus
 * and when it is read.
 */
#include "goods/lineentry.h"

#include <QEvent>
#include <QLineEdit>

#include "platform/ui/number.h"

namespace {

// Puts "1" into a quantity field the operator leaves empty.
class EmptyMeansOne : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            if (auto* field = qobject_cast<QLineEdit*>(watched))
                if (field->text().trimmed().isEmpty()) field->setText(QStringLiteral("1"));
        // The event is passed on, so the field still does its own focus handling.
        return false;
    }
};

}  // namespace

void MakeQuantityField(QLineEdit* field) {
    ui::MakeDecimalField(field, QStringLiteral("商品数量"), ui::kMaxQuantity, -ui::kMaxQuantity);
    // The field is the filter's parent and deletes it with itself.
    field->installEventFilter(new EmptyMeansOne(field));
}

bool ReadQuantity(QLineEdit* field, double* quantity) {
    // Repeated here because an action can start while the field still has the focus.
    if (field->text().trimmed().isEmpty()) field->setText(QStringLiteral("1"));
    return ui::ReadNumber(field, quantity);
}
