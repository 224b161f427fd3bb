/*
 * Decides whether a register's current row may change: no row is refused silently, code 000 with a
 * warning.
 */
#include "goods/reserved.h"

#include "core/catalogue.h"
#include "platform/db/dataset.h"
#include "platform/ui/shell.h"

bool MayChangeCurrentRow(db::Dataset& grid, const QString& codeColumn, const QString& refusal) {
    if (!catalogue::HasCurrentRow(grid)) return false;
    if (grid.FieldByName(codeColumn).AsString() != QStringLiteral("000")) return true;
    ui::Warn(refusal);
    return false;
}
