// Whether a stock document still has money open: what was paid differs from what is payable,
// or what was received from what is receivable, compared in cents (0.10 + 0.20 paid as 0.30
// is settled). The document lists show such a document in red.
#pragma once

namespace db {
class Dataset;
}

// Reads [应付帐款], [已付帐款], [应收帐款] and [已收帐款] of a row of the dataset (its place
// among the visible rows).
bool DocumentOpen(const db::Dataset& documents, int row);
