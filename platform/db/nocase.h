// Text keys compared as the database compares its NOCASE columns: the ASCII letters A to Z
// equal their lower-case forms, every other character (Chinese, accented letters) only itself.
// Code that gathers rows by such a column in a hash uses this key, so that two spellings the
// database takes for one value share one entry.
#pragma once

#include <QString>

namespace db {

// The text with A to Z turned into a to z and nothing else changed.
inline QString NocaseKey(QString text) {
    for (QChar& ch : text)
        if (ch >= u'A' && ch <= u'Z') ch = QChar(ch.unicode() + 32);
    return text;
}

}  // namespace db
