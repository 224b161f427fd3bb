#include "platform/db/run.h"

#include "platform/db/dataset.h"

namespace db {

// Each runs through a Dataset of its own, so that binding, table order and errors are the
// dataset's, and no shared dataset of a caller is disturbed.

int Run(Connection& c, const QString& sql, const Params& params) {
    Dataset q(&c, sql);
    for (const Param& p : params) q.SetParam(p.name, p.value);
    return q.ExecSQL();
}

QVariant ReadValue(Connection& c, const QString& sql, const Params& params) {
    Dataset q(&c, sql);
    Reopen(q, params);
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

QStringList ReadTexts(Connection& c, const QString& sql, const Params& params) {
    Dataset q(&c, sql);
    Reopen(q, params);
    QStringList texts;
    for (q.First(); !q.Eof(); q.Next()) texts << q.Fields(0).AsString();
    return texts;
}

Dataset& Reopen(Dataset& q, const Params& params) {
    q.Close();
    for (const Param& p : params) q.SetParam(p.name, p.value);
    q.Open();
    return q;
}

}  // namespace db
