// Number fields of the settings dialogs and panels: how a typed number is read there, the
// check of a discount ratio, and the tables of a panel's number fields.
#pragma once

#include <QString>
#include <span>

class QLineEdit;
class QWidget;

// The largest whole number a settings field takes: nine digits.
inline constexpr double kNineDigits = 999999999;

// Reads a number field made by ui::MakeIntegerField / MakeDecimalField. A field without any
// digit (empty, a lone ".") stands for its empty value; text that is not a number is refused
// with "输入的不是有效的数字，请重新输入！", a number beyond the field's bound with the bound's
// message (warning icon, focus on the field, false; *value left alone).
bool ReadSettingNumber(QLineEdit* field, double empty, double* value);

// A discount ratio above 1 is refused: "不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！"
// (warning icon, focus on the field, false).
bool CheckDiscountRatio(QLineEdit* field, double ratio);

// A number field of a settings panel: its object name, what messages call it, whether it takes
// a decimal point, and what a field without any digit stands for.
struct SettingNumber {
    const char* object;
    const char* name;
    bool decimals;
    double empty;
};

// Gives each field of the table, found in the panel by its object name, the number rule:
// decimals within ui::kMaxAmount, whole numbers within kNineDigits.
void MakeSettingNumbers(QWidget* panel, std::span<const SettingNumber> numbers);

// Reads a field of the table by ReadSettingNumber, with its empty value.
bool ReadSetting(QLineEdit* field, std::span<const SettingNumber> numbers, double* value);
