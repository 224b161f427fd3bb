// Tag total: keeps the amount of a tag's open bill row equal to the sum of its consumption
// lines; run after every change of a tag's lines.
#pragma once

#include <QString>

// Writes the sum of the tag's lines on the bill (0 when it has none), rounded to cents, into
// the [消费金额] of its [顾客开单] row. Part of the caller's transaction when one is open.
void RecomputeTagTotal(const QString& billNo, const QString& tagNo);
