/*
 * The length of the text alone picks the shape, then fixed positions are checked for separators
 * and read as digits. Both overloads share the templates, one over UTF-16 units and one over
 * bytes.
 */
#include "common/rawdate.h"

namespace benchsupport {

namespace {

template <class Char>
int Digits(const Char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        // As unsigned, a negative char becomes a huge value and fails the range test.
        const unsigned c = unsigned(p[i]);
        if (c < '0' || c > '9') return -1;
        // "07" gives 0, then 0 * 10 + 7 = 7.
        v = v * 10 + int(c - '0');
    }
    return v;
}

template <class Char>
QDate DateAt(const Char* p) {
    if (p[4] != '-' || p[7] != '-') return {};
    return QDate(Digits(p, 4), Digits(p + 5, 2), Digits(p + 8, 2));
}

template <class Char>
QTime TimeAt(const Char* p) {
    if (p[2] != ':' || p[5] != ':') return {};
    return QTime(Digits(p, 2), Digits(p + 3, 2), Digits(p + 6, 2));
}

template <class Char>
QDateTime Parse(const Char* p, qsizetype size) {
    switch (size) {
        case 19:
            return p[10] == ' ' ? QDateTime(DateAt(p), TimeAt(p + 11)) : QDateTime();
        case 10:
            return QDateTime(DateAt(p), QTime(0, 0));
        case 8:
            // A time alone is put on day zero of OLE dates.
            return QDateTime(QDate(1899, 12, 30), TimeAt(p));
        default:
            return {};
    }
}

}  // namespace

QDateTime DateTimeByPosition(const QString& text) {
    return Parse(reinterpret_cast<const char16_t*>(text.constData()), text.size());
}

QDateTime DateTimeByPosition(const char* utf8, int size) { return Parse(utf8, size); }

}  // namespace benchsupport
