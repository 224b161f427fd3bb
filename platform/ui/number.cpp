#include "platform/ui/number.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

#include "platform/ui/fields.h"
#include "platform/ui/shell.h"

namespace ui {

namespace {

// Decimal places a decimal line edit takes (a ratio such as 0.875, a quantity such as 0.5).
constexpr int kFieldDecimals = 4;

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Digits of the whole part of the largest magnitude the rule takes.
int WholeDigits(const NumberRule& rule) {
    const double largest = std::max(std::abs(rule.min), std::abs(rule.max));
    return int(QString::number(qint64(std::floor(largest))).size());
}

QString BoundText(double bound) {
    return bound == std::floor(bound) ? QString::number(qint64(bound))
                                      : QString::number(bound, 'f', 2);
}

// How text being typed stands: Acceptable when it is a number the rule takes, Intermediate when
// it may still become one or is kept for the reading to refuse (a comma, a value out of
// bounds), Invalid (the key is dropped) when no further typing can make it a number.
QValidator::State TypingState(const QString& text, const NumberRule& rule, int fractionDigits) {
    int i = 0;
    if (text.startsWith(QLatin1Char('-'))) {
        if (rule.min >= 0) return QValidator::Invalid;
        i = 1;
    }
    bool point = false, comma = false;
    int whole = 0, fraction = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsDigit(c)) {
            ++(point ? fraction : whole);
        } else if (c == QLatin1Char('.')) {
            if (!rule.decimals || point) return QValidator::Invalid;
            point = true;
        } else if (c == QLatin1Char(',')) {
            comma = true;
        } else {
            return QValidator::Invalid;
        }
    }
    // One digit more than the bound has, so that a value too large reaches the reading.
    if (whole > WholeDigits(rule) + 1 || fraction > fractionDigits) return QValidator::Invalid;
    if (comma || whole + fraction == 0) return QValidator::Intermediate;
    double value = 0;
    return ParseNumber(text, rule, &value) == NumberFault::None ? QValidator::Acceptable
                                                                : QValidator::Intermediate;
}

class NumberValidator : public QValidator {
public:
    NumberValidator(const NumberRule& rule, QObject* parent) : QValidator(parent), rule_(rule) {}
    State validate(QString& input, int&) const override {
        return TypingState(input, rule_, rule_.decimals ? kFieldDecimals : 0);
    }
    const NumberRule& Rule() const { return rule_; }
    void SetRule(const NumberRule& rule) { rule_ = rule; }

private:
    NumberRule rule_;
};

void MakeNumberField(QLineEdit* field, const NumberRule& rule) {
    if (auto* v = dynamic_cast<NumberValidator*>(const_cast<QValidator*>(field->validator()))) {
        v->SetRule(rule);
        return;
    }
    field->setValidator(new NumberValidator(rule, field));
    // The limit is the validator's: text put in whole is read whole (and refused), never cut.
    field->setMaxLength(32767);
}

// Refuses a number field's text with its text selected, ready to be typed over.
bool RefuseNumber(QWidget* field, QLineEdit* text, const QString& message) {
    Refuse(field, message);
    text->selectAll();
    return false;
}

}  // namespace

NumberFault ParseNumber(const QString& text, const NumberRule& rule, double* value) {
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^-?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *value = 0;
        return NumberFault::None;
    }
    if (!(rule.decimals ? decimal : whole).match(t).hasMatch()) return NumberFault::NotANumber;
    if (t.startsWith(QLatin1Char('-')) && rule.min >= 0) return NumberFault::NotANumber;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return NumberFault::TooLarge;  // more digits than a double holds
    const NumberFault fault = BoundsFault(v, rule);
    if (fault == NumberFault::None) *value = v;
    return fault;
}

NumberFault BoundsFault(double value, const NumberRule& rule) {
    if (value > rule.max) return NumberFault::TooLarge;
    if (value < rule.min) return NumberFault::TooSmall;
    return NumberFault::None;
}

QString NumberFaultText(NumberFault fault, const NumberRule& rule, const QString& text) {
    switch (fault) {
        case NumberFault::None:
            break;
        case NumberFault::NotANumber: {
            QString allowed = QStringLiteral("只能输入数字");
            if (rule.decimals) allowed += QStringLiteral("和一个小数点");
            if (rule.min < 0) allowed += QStringLiteral("，负数在前面加“-”");
            return rule.name + QStringLiteral("“") + text.trimmed() +
                   QStringLiteral("”不是有效的数字：") + allowed + QStringLiteral("！");
        }
        case NumberFault::TooLarge:
            return rule.name + QStringLiteral("不能大于") + BoundText(rule.max) +
                   QStringLiteral("！");
        case NumberFault::TooSmall:
            return rule.name + QStringLiteral("不能小于") + BoundText(rule.min) +
                   QStringLiteral("！");
    }
    return {};
}

bool CheckBounds(double value, const NumberRule& rule) {
    const NumberFault fault = BoundsFault(value, rule);
    if (fault == NumberFault::None) return true;
    Warn(NumberFaultText(fault, rule, {}));
    return false;
}

void MakeIntegerField(QLineEdit* field, const QString& name, double max, double min) {
    MakeNumberField(field, NumberRule{name, min, max, false});
}

void MakeDecimalField(QLineEdit* field, const QString& name, double max, double min) {
    MakeNumberField(field, NumberRule{name, min, max, true});
}

NumberRule FieldRule(const QLineEdit* field) {
    const auto* v = dynamic_cast<const NumberValidator*>(field->validator());
    Q_ASSERT_X(v, "ui::FieldRule", "the field was not made a number field");
    return v ? v->Rule() : NumberRule{};
}

double ShownNumber(const QLineEdit* field) {
    double value = 0;
    return ParseNumber(field->text(), FieldRule(field), &value) == NumberFault::None ? value : 0;
}

bool ReadNumber(QLineEdit* field, double* value) {
    const NumberRule rule = FieldRule(field);
    double v = 0;
    const NumberFault fault = ParseNumber(field->text(), rule, &v);
    if (fault != NumberFault::None)
        return RefuseNumber(field, field, NumberFaultText(fault, rule, field->text()));
    *value = v;
    return true;
}

CurrencyEdit::CurrencyEdit(QWidget* parent) : QDoubleSpinBox(parent) {
    setLocale(QLocale::c());
    setDecimals(2);
    setRange(0, kMaxAmount);
}

NumberRule CurrencyEdit::Rule() const { return NumberRule{name_, minimum(), maximum(), true}; }

QValidator::State CurrencyEdit::validate(QString& text, int&) const {
    return TypingState(text, Rule(), decimals());
}

double CurrencyEdit::valueFromText(const QString& text) const {
    double value = 0;
    return ParseNumber(text, Rule(), &value) == NumberFault::None ? value : 0;
}

void CurrencyEdit::fixup(QString&) const {}

bool CurrencyEdit::HoldsNumber() const {
    QString text = cleanText();
    int pos = 0;
    return validate(text, pos) == QValidator::Acceptable;
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event) {
    if (HoldsNumber()) {
        QDoubleSpinBox::focusOutEvent(event);
        return;
    }
    // Leave the text as typed: the spin box would put its last value back.
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
    emit editingFinished();
}

void CurrencyEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !HoldsNumber()) {
        // As with a number: the form's default button or the next field takes the key.
        event->ignore();
        emit editingFinished();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

bool ReadNumber(CurrencyEdit* field, double* value) {
    const NumberRule rule = field->Rule();
    const QString text = field->cleanText();
    double v = 0;
    const NumberFault fault = ParseNumber(text, rule, &v);
    if (fault != NumberFault::None)
        return RefuseNumber(field, field->findChild<QLineEdit*>(),
                            NumberFaultText(fault, rule, text));
    if (field->value() != v || text.isEmpty()) field->setValue(v);
    *value = field->value();
    return true;
}

}  // namespace ui
