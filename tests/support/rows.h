// Test helper: every row of every table of a database as one text, to show that an operation
// left the rows as they were.
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace testsupport {

// Every row of every table, in table and rowid order, one line a row.
QString DumpRows(db::Connection& c);

}  // namespace testsupport
