// Refilling a work table: the tables a report or an analysis is rebuilt into are emptied and
// written again whole.
#pragma once

#include <QString>

#include "platform/db/run.h"
#include "platform/db/transaction.h"

namespace db {

// Empties the table and writes one row per element of rows through the insert (prepared once
// for all of them; paramsOf gives an element's Params, every one the insert names), in one
// transaction (a savepoint within the caller's). On a failure the table keeps the rows it had.
template <class Rows, class ParamsOf>
void Refill(Connection& c, const QString& table, const QString& insert, const Rows& rows,
            ParamsOf paramsOf) {
    Transaction tx(c);
    Run(c, QStringLiteral("delete from [%1]").arg(table));
    for (const auto& row : rows) Run(c, insert, paramsOf(row));
    tx.Commit();
}

}  // namespace db
