/*
 * Each side is rounded to cents before the exact comparison, so float residue cannot open a
 * settled row; one differing pair is enough.
 */
#include "core/docbalance.h"

#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/db/value.h"

bool DocumentOpen(const db::Dataset& documents, int row) {
    const auto cents = [&](const QString& column) {
        return money::Round(db::AsFloat(documents.ValueAt(row, documents.FieldIndex(column))));
    };
    return cents(QStringLiteral("应付帐款")) != cents(QStringLiteral("已付帐款")) ||
           cents(QStringLiteral("应收帐款")) != cents(QStringLiteral("已收帐款"));
}
