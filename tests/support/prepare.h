// Test helper: compiles a statement against a database without running it, so a misspelt
// table or column shows in the tests.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// Succeeds when SQLite compiles the statement on the connection; otherwise fails with
// SQLite's message and the statement.
::testing::AssertionResult Prepares(db::Connection& c, const QString& sql);

// The result columns of a select, in order ("select * from [t]" gives the table's columns).
QStringList ColumnNames(db::Connection& c, const QString& select);
