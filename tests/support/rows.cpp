/*
 * Reads the table names from sqlite_master and then each table by rowid, so dumps taken before and
 * after an operation can be compared as plain strings.
 */
#include "support/rows.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace testsupport {

QString DumpRows(db::Connection& c) {
    db::Dataset tables(&c, QStringLiteral("select name from sqlite_master where type='table' "
                                          "order by name"));
    tables.Open();
    QStringList out;
    for (tables.First(); !tables.Eof(); tables.Next()) {
        const QString name = tables.Fields(0).AsString();
        db::Dataset rows(&c, QStringLiteral("select * from \"%1\" order by rowid").arg(name));
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // The table name leads each line: table T holding 1 and 8 gives T|1|8, and an empty
            // table adds nothing.
            QStringList cells{name};
            for (int i = 0; i < rows.FieldCount(); ++i) cells << rows.Fields(i).AsString();
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace testsupport
