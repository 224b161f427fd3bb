// The reserved rows of the supplier and warehouse registers: code "000", the general supplier
// "普通供货商" and the main warehouse "主仓库", which cannot be modified or deleted.
#pragma once

#include <QString>

namespace db {
class Dataset;
}

// True when the register's grid has a current row that is not the reserved one; for the
// reserved one shows the refusal (warning icon) and returns false.
bool MayChangeCurrentRow(db::Dataset& grid, const QString& codeColumn, const QString& refusal);
