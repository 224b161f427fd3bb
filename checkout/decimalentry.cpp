/*
 * The validator belongs to the field and lets a lone point stand, so the reader turns text without
 * a number into 0.
 */
#include "checkout/decimalentry.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

void AcceptDecimalOnly(QLineEdit* field) {
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), field));
}

double DecimalEntryValue(const QLineEdit* field) {
    bool ok = false;
    const double v = field->text().trimmed().toDouble(&ok);
    return ok ? v : 0;
}
