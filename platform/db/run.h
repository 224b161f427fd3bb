// Running one bound statement: an insert, update or delete, one value or one column of a
// select, or a dataset's own query opened again with new parameter values. Parameters are
// named (":zdh" is given as {"zdh", value}) and bound, never spliced into the text. Selects
// read their rows as a Dataset does: without "order by", a single table's rows come in table
// order.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {

class Connection;
class Dataset;

// One named parameter and its value (converted by db::ToStored when bound).
struct Param {
    Param(const char* n, QVariant v) : name(QString::fromUtf8(n)), value(std::move(v)) {}
    Param(QString n, QVariant v) : name(std::move(n)), value(std::move(v)) {}
    QString name;
    QVariant value;
};
// A statement's parameters. Every parameter the statement names must have a value (else
// Error); values it does not name are left unused, so one list can serve several statements.
using Params = std::vector<Param>;

// Runs one insert, update or delete; returns the rows it changed.
int Run(Connection& c, const QString& sql, const Params& params = {});

// The first column of the first row of a select; null when it gives no row.
QVariant ReadValue(Connection& c, const QString& sql, const Params& params = {});

// The first column of every row of a select, as text.
QStringList ReadTexts(Connection& c, const QString& sql, const Params& params = {});

// Closes the dataset, sets these parameters of its own statement and opens it again.
Dataset& Reopen(Dataset& q, const Params& params = {});

}  // namespace db
