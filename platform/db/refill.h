// Refilling a work table: the tables a report or an analysis is rebuilt into are emptied and
// written again whole.
#pragma once

#include <QString>

#include "platform/db/dataset.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"

namespace db {

// Empties the table and writes one row per element of rows through the insert (prepared once
// for all of them; paramsOf gives an element's Params), in one transaction (a savepoint within
// the caller's). On a failure the table keeps the rows it had.
template <class Rows, class ParamsOf>
void Refill(Connection& c, const QString& table, const QString& insert, const Rows& rows,
            ParamsOf paramsOf) {
    Transaction tx(c);
    Run(c, QStringLiteral("delete from [%1]").arg(table));
    Dataset q(&c, insert);
    for (const auto& row : rows) {
        for (const Param& p : paramsOf(row)) q.SetParam(p.name, p.value);
        q.ExecSQL();
    }
    tx.Commit();
}

}  // namespace db
