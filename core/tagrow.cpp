/*
 * Looks up one tag through the data module's shared query, copies three fields into a TagRow and
 * leaves the query closed.
 */
#include "core/tagrow.h"

#include "core/zorvmsDM.h"
#include "platform/db/run.h"

TagRow ReadTagRow(TzorvmsDMForm& dm, const QString& tagNo) {
    db::Dataset& q = dm.ADOQ_spfjbhxx;
    q.Close();
    // A filter left on the shared query could hide the row and make the tag look missing.
    q.SetFiltered(false);
    db::Reopen(q, {{"bh", tagNo}});
    TagRow row;
    if (!q.IsEmpty()) {
        row.name = q.FieldByName(QStringLiteral("名称")).AsString();
        row.nature = q.FieldByName(QStringLiteral("性质")).AsString();
        row.state = q.FieldByName(QStringLiteral("状态")).AsString();
    }
    q.Close();
    return row;
}

TagRow ReadTagRow(const QString& tagNo) { return ReadTagRow(*zorvmsDMForm, tagNo); }
