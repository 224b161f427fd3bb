/*
 * Keeps columns and values in two parallel lists, filled by Set, and turns them into one insert
 * statement with bound parameters.
 */
#include "support/seed.h"

#include "platform/db/connection.h"

namespace seed {

void Row::Set(const char* column, QVariant value) {
    const QString name = QString::fromUtf8(column);
    const qsizetype at = columns_.indexOf(name);
    if (at >= 0) {
        values_[size_t(at)] = std::move(value);
        return;
    }
    columns_ << name;
    values_.push_back(std::move(value));
}

qint64 Row::Insert(db::Connection& c) const {
    QStringList names, marks;
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        names << QLatin1Char('[') + columns_[i] + QLatin1Char(']');
        // Parameters count from 1 and follow the order of values_: columns a and b give ([a],[b])
        // values(?1,?2).
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    c.Exec(QStringLiteral("insert into [%1] (%2) values(%3)")
               .arg(table_, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
           values_);
    return c.LastInsertRowId();
}

}  // namespace seed
