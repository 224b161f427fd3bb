// Marks of corrected consumption lines: a cancel line is named its item + "(退)", a line given
// away its item + "(赠)". The add-consumption sheet writes them, the minute tick leaves such
// lines unpriced and the settlement cuts them off to find the item.
#pragma once

#include <QString>

inline const QString kCancelSuffix = QStringLiteral("(退)");
inline const QString kGiftSuffix = QStringLiteral("(赠)");
