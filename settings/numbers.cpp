/*
 * Turns the text of number fields into doubles and gives panel fields their input rule from a
 * table keyed by object name. MakeSettingNumbers has to run on a panel before ReadSetting reads
 * its fields, because the read takes its bounds from the rule attached to the field. Both take the
 * same table, which also supplies the value of a blank field.
 */
#include "settings/numbers.h"

#include <QLineEdit>
#include <algorithm>
#include <stdexcept>

#include "platform/ui/fields.h"
#include "platform/ui/number.h"

bool ReadSettingNumber(QLineEdit* field, double empty, double* value) {
    const QString text = field->text();
    // Tested ahead of the parser, so a blank field is not reported as an invalid number.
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

bool CheckDiscountRatio(QLineEdit* field, double ratio) {
    // Only the upper bound is tested here: 0.8 and 1 pass, 1.2 is refused.
    if (ratio <= 1) return true;
    return ui::Refuse(field,
                      QStringLiteral("不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！"));
}

namespace {

const SettingNumber& SettingOf(const QLineEdit* field, std::span<const SettingNumber> numbers) {
    for (const SettingNumber& n : numbers)
        if (field->objectName() == QLatin1String(n.object)) return n;
    throw std::logic_error("not a settings number field");
}

}  // namespace

void MakeSettingNumbers(QWidget* panel, std::span<const SettingNumber> numbers) {
    for (const SettingNumber& n : numbers) {
        auto* field = panel->findChild<QLineEdit*>(QString::fromLatin1(n.object));
        // A table entry without a matching widget stops the set-up instead of leaving a field
        // without its rule.
        if (!field) throw std::logic_error("a settings number field is missing");
        if (n.decimals)
            ui::MakeDecimalField(field, QString::fromUtf8(n.name), ui::kMaxAmount);
        else
            ui::MakeIntegerField(field, QString::fromUtf8(n.name), kNineDigits);
    }
}

bool ReadSetting(QLineEdit* field, std::span<const SettingNumber> numbers, double* value) {
    return ReadSettingNumber(field, SettingOf(field, numbers).empty, value);
}
