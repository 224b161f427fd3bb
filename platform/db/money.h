// Money: the one rounding rule and the one "0.00" display format of the program.
#pragma once

#include <QString>

namespace money {

// Rounds to cents, halves to even, on the decimal value the double stands for (its shortest
// 15-digit form), so 0.01 + 4.14 + 0.85 gives 5.00, 0.125 gives 0.12 and 0.135 gives 0.14.
double Round(double x);

// Rounds and formats with two decimals ("12.50", "-3.00"); never "-0.00".
QString Format(double x);

// Parses typed money text ("12.5", " 3 "); returns false for empty or malformed text.
bool Parse(const QString& text, double* out);

}  // namespace money
