// Figure fields of the checkout dialogs: only digits and one decimal point can be typed.
#pragma once

class QLineEdit;

// Lets the field take digits and at most one point (backspace and editing keys work as usual).
void AcceptDecimalOnly(QLineEdit* field);

// The figure typed into such a field; 0 when it holds no digit.
double DecimalEntryValue(const QLineEdit* field);
