#include "platform/db/money.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace money {

namespace {

// Rounds through the decimal text: halves, amounts below 0.0002 and from a thousand million.
double RoundDecimal(double x) {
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
        if (rest > half || (rest == half && (cents % 2) == 1)) ++cents;
    }
    const double r = double(cents) / 100.0;
    return x < 0 ? -r : r;
}

}  // namespace

double Round(double x) {
    if (!std::isfinite(x) || x == 0) return 0;
    // Below a thousand million the 15-digit decimal differs from the double by less than
    // 0.0001 cent, and the product in cents from the exact one by less than 0.00002: unless
    // the cents fall within 0.001 of a half, both round to the nearest cent, read here
    // without the text.
    const double a = std::fabs(x);
    if (a >= 2e-4 && a < 1e9) {
        const double cents = a * 100;
        const double whole = std::floor(cents);
        const double fraction = cents - whole;
        if (std::fabs(fraction - 0.5) > 1e-3) {
            const double r = (fraction > 0.5 ? whole + 1 : whole) / 100.0;
            return x < 0 ? -r : r;
        }
    }
    return RoundDecimal(x);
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
