/*
 * Reads a tag's row through a shared dataset, closed before its parameter changes and again after
 * reading; a missing row gives empty texts.
 */
#include "frontdesk/tagrow.h"

#include "core/zorvmsDM.h"

TagRow ReadTagRow(const QString& tagNo) {
    db::Dataset& q = zorvmsDMForm->ADOQ_spfjbhxx;
    q.Close();
    q.SetParam(QStringLiteral("bh"), tagNo);
    q.Open();
    TagRow row;
    if (!q.IsEmpty()) {
        row.name = q.FieldByName(QStringLiteral("名称")).AsString();
        row.nature = q.FieldByName(QStringLiteral("性质")).AsString();
        row.state = q.FieldByName(QStringLiteral("状态")).AsString();
    }
    q.Close();
    return row;
}
