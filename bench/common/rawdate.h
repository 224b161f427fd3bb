// Benchmark helper: the floor of reading a stored date-time, "yyyy-MM-dd HH:mm:ss",
// "yyyy-MM-dd" or "HH:mm:ss" read by position into a local date-time and nothing else (no
// other shapes, no blanks around the text).
#pragma once

#include <QDateTime>
#include <QString>

namespace benchsupport {

QDateTime DateTimeByPosition(const QString& text);
QDateTime DateTimeByPosition(const char* utf8, int size);

}  // namespace benchsupport
