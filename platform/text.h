// Texts from UTF-8 literals: S("消费金额") is the QString of a literal where QStringLiteral
// cannot stand (a table's const char* member) or where a list of captions or column names
// would be hard to read with it.
#pragma once

#include <QString>

inline QString S(const char* utf8) { return QString::fromUtf8(utf8); }
