// Typed numbers: the one rule by which every count and amount the operator types is read, the
// fields that take them, and the bounds of what a till can mean.
//
// The rule: blanks at either end aside, an optional leading "-" (only in a field that takes
// negative values), digits, and in a decimal field at most one "." with a digit on at least
// one side of it. Nothing else is a number: "1,5", "1.2.3", "+3", "1e3" and "１２" are refused
// with a message, never read another way. An empty field reads as 0.
//
// While typing, a field drops every key the rule can never take (letters, a second ".", a
// "-" that is not first) and stops at its length limit. A comma is kept where it was typed:
// dropped, "1,5" would silently become "15"; kept, the reading refuses it with a message.
#pragma once

#include <QDoubleSpinBox>
#include <QString>
#include <QValidator>

class QLineEdit;

namespace ui {

// The largest count (items, guests, minutes) and the largest amount of money (a line, a payment,
// a recharge) the program takes.
inline constexpr double kMaxQuantity = 9999;
inline constexpr double kMaxAmount = 99999999.99;

// What a number field takes. Negative values are taken when min is below 0.
struct NumberRule {
    QString name;  // what the field holds, as messages name it: "消费数量"
    double min = 0;
    double max = kMaxQuantity;
    bool decimals = false;  // one "." allowed
};

enum class NumberFault { None, NotANumber, TooLarge, TooSmall };

// Reads text by the rule; *value is set when there is no fault (0 for empty text).
NumberFault ParseNumber(const QString& text, const NumberRule& rule, double* value);
// A value against the rule's bounds: TooLarge, TooSmall, or None within them.
NumberFault BoundsFault(double value, const NumberRule& rule);
// The message that refuses text for a fault: "消费数量“1,5”不是有效的数字：只能输入数字和一个
// 小数点！", "消费数量不能大于9999！".
QString NumberFaultText(NumberFault fault, const NumberRule& rule, const QString& text);
// Shows the message of a value outside the rule's bounds (warning icon) and returns false;
// true when the value is within them. For figures computed from typed ones (a line's amount).
bool CheckBounds(double value, const NumberRule& rule);

// Number line edits. The field keeps its rule: digits only (a whole number), or digits and one
// "." (a decimal), a leading "-" where min is below 0, and a length that leaves room for one
// digit more than max has, so that a value too large is seen and refused by the reading rather
// than cut while typing. Calling again replaces the rule (a field whose caption follows a mode).
void MakeIntegerField(QLineEdit* field, const QString& name, double max = kMaxQuantity,
                      double min = 0);
void MakeDecimalField(QLineEdit* field, const QString& name, double max = kMaxQuantity,
                      double min = 0);

// The rule a number line edit was given by MakeIntegerField / MakeDecimalField.
NumberRule FieldRule(const QLineEdit* field);

// The value a number field shows now, for figures that follow the typing: 0 while the text is
// not a number by the field's rule.
double ShownNumber(const QLineEdit* field);

// Reads a number field for an action. On a fault shows its message (warning icon), puts the
// focus on the field with its text selected and returns false; *value is left alone then.
bool ReadNumber(QLineEdit* field, double* value);

// A currency edit ("CurrencyEdit1" in the layouts): a spin box of money with two decimals that
// reads and shows by the rule in the C locale, whatever the desktop's locale. Text the rule
// refuses stays as typed when the field is left (a plain spin box would put back its last
// value, or read "1,5" as 15); value() then keeps the last number the text held, so an action
// reads the field with ReadNumber.
class CurrencyEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    // What the field holds, as messages name it.
    void SetName(const QString& name) { name_ = name; }
    // The field's rule: its name, its range and two decimals.
    NumberRule Rule() const;

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HoldsNumber() const;
    QString name_;
};

// Reads a currency edit for an action as ReadNumber reads a line edit; on success the field's
// value is the number read.
bool ReadNumber(CurrencyEdit* field, double* value);

}  // namespace ui
