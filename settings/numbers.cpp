/*
 * Reads and checks numbers typed into settings dialogs, reporting a bad entry on its field and
 * telling the caller through the result whether to go on.
 */
#include "settings/numbers.h"

#include <QLineEdit>
#include <algorithm>

#include "platform/ui/fields.h"
#include "platform/ui/number.h"

bool ReadSettingNumber(QLineEdit* field, double empty, double* value) {
    const QString text = field->text();
    // Any text without a digit, even "-", counts as empty, while "0" has one and is parsed as
    // zero.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
        *value = empty;
        return true;
    }
    const ui::NumberRule rule = ui::FieldRule(field);
    const ui::NumberFault fault = ui::ParseNumber(text, rule, value);
    if (fault == ui::NumberFault::None) return true;
    ui::Refuse(field, fault == ui::NumberFault::NotANumber
                          ? QStringLiteral("输入的不是有效的数字，请重新输入！")
                          : ui::NumberFaultText(fault, rule, text));
    field->selectAll();  // ready to be typed over
    return false;
}

// Exactly 1, meaning no discount, passes.
bool CheckDiscountRatio(QLineEdit* field, double ratio) {
    if (ratio <= 1) return true;
    return ui::Refuse(field,
                      QStringLiteral("不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！"));
}
