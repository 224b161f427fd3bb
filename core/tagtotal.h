// Tag total: keeps the amount on a tag's open bill row equal to the sum of the tag's open
// consumption lines on that bill. Every writer of lines applies it after its change.
#pragma once

#include <QString>

#include "platform/db/dataset.h"

namespace db {
class Connection;
}

// The sum of [顾客消费].[消费金额] over the tag's open lines on the bill, rounded to cents: the
// total RecomputeTagTotal writes (0 for a tag without lines).
double OpenTagTotal(const QString& billNo, const QString& tag);

// Recomputes the totals of many tags in a row with its statements prepared once.
class TagTotalWriter {
public:
    explicit TagTotalWriter(db::Connection& c);
    void Recompute(const QString& billNo, const QString& tag);

private:
    db::Dataset sum_;
    db::Dataset update_;
};

// [顾客开单].[消费金额] of the open row of the bill and tag := the sum of [顾客消费].[消费金额]
// over the open lines of the same bill and tag, rounded to cents; a tag without lines gets 0.
// Settled rows and lines are left alone: a tag settled on its own and opened again can, after
// a swap or a merge, share its bill number with the settled visit, whose total must stay.
// Runs on the data module's connection, inside the caller's transaction when one is open.
void RecomputeTagTotal(const QString& billNo, const QString& tag);
