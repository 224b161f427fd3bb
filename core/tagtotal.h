// Tag total: keeps the amount on a tag's bill row equal to the sum of the tag's consumption
// lines on that bill. Every writer of lines applies it after its change.
#pragma once

#include <QString>

#include "platform/db/dataset.h"

namespace db {
class Connection;
}

// Recomputes the totals of many tags in a row with its statements prepared once.
class TagTotalWriter {
public:
    explicit TagTotalWriter(db::Connection& c);
    void Recompute(const QString& billNo, const QString& tag);

private:
    db::Dataset sum_;
    db::Dataset update_;
};

// [顾客开单].[消费金额] of the bill and tag := the sum of [顾客消费].[消费金额] over the same
// bill and tag, rounded to cents; a tag without lines gets 0. Runs on the data module's
// connection, inside the caller's transaction when one is open.
void RecomputeTagTotal(const QString& billNo, const QString& tag);
