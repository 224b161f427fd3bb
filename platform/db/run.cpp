#include "platform/db/run.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/statementcache.h"

namespace db {

// The reads run through a Dataset of their own, so that binding, table order and errors are
// the dataset's, and no shared dataset of a caller is disturbed. A write binds as a dataset
// does, straight onto the connection's statement of its text.

int Run(Connection& c, const QString& sql, const Params& params) {
    for (const Param& p : params) CheckStorable(p.value);
    const StatementLease st = c.Prepare(sql);
    const std::vector<QString>& names = st->ParameterNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty()) throw Error(QStringLiteral("语句含有未命名的参数"));
        // The last value given for a name counts, as when a dataset's parameter is set twice.
        const auto found = std::find_if(params.rbegin(), params.rend(), [&](const Param& p) {
            return QStringView(p.name).mid(p.name.startsWith(u':') ? 1 : 0) == names[i];
        });
        if (found == params.rend()) throw Error(QStringLiteral("参数未赋值：%1").arg(names[i]));
        BindValue(st->get(), int(i) + 1, found->value);
    }
    const bool readOnly = st->ReadOnly();
    if (!readOnly) c.CountWrite();
    while (st->Step()) {
    }
    return readOnly ? 0 : sqlite3_changes(c.Handle());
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
