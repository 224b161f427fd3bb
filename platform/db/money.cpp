/*
 * Rounds amounts on their decimal digits with integer arithmetic, so that binary fractions just
 * off a tie do not decide the result. Formatting goes through the same rounding, while parsing
 * leaves the value unrounded.
 */
#include "platform/db/money.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace money {

double Round(double x) {
    if (!std::isfinite(x) || x == 0) return 0;
    // The decimal the double stands for, to 15 significant digits: d.dddddddddddddde+XX.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    qint64 digits = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits = digits * 10 + (*p - '0');
    const int exp = std::atoi(p + 1);
    // value = digits * 10^(exp-14); cents = digits * 10^(exp-12)
    const int shift = exp - 12;
    qint64 cents;
    if (shift >= 0) {
        if (shift > 4) return x;  // far beyond any amount of money: nothing to round
        cents = digits;
        for (int i = 0; i < shift; ++i) cents *= 10;
    } else {
        const int k = -shift;
        if (k > 16) return 0;
        qint64 pow = 1;
        for (int i = 0; i < k; ++i) pow *= 10;
        cents = digits / pow;
        const qint64 rest = digits % pow;
        const qint64 half = pow / 2;
        // A tie goes to the even cent: 0.135 has digits 135000000000000 and k 13, so cents is 13
        // with rest equal to half, and becomes 14; 0.125 stays at 12.
        if (rest > half || (rest == half && (cents % 2) == 1)) ++cents;
    }
    const double r = double(cents) / 100.0;
    return x < 0 ? -r : r;
}

QString Format(double x) {
    const double r = Round(x);
    // Catches negative zero too, which Round gives for -0.001.
    if (r == 0) return QStringLiteral("0.00");
    return QString::number(r, 'f', 2);
}

bool Parse(const QString& text, double* out) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'))) return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    if (out) *out = d;
    return true;
}

}  // namespace money
