/*
 * Compiles SQL through SQLite's C interface without stepping it, so no statement runs. Prepares
 * turns an error into a test result, while ColumnNames passes the result code to db::Check.
 */
#include "support/prepare.h"

#include <sqlcipher/sqlite3.h>

#include "platform/db/connection.h"

::testing::AssertionResult Prepares(db::Connection& c, const QString& sql) {
    if (!c.Handle()) return ::testing::AssertionFailure() << "connection is not open";
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare_v2(c.Handle(), utf8.constData(), int(utf8.size()), &stmt, nullptr);
    // Copied before the finalize, because later calls on the connection may replace SQLite's
    // message.
    const QByteArray message =
        rc == SQLITE_OK ? QByteArray() : QByteArray(sqlite3_errmsg(c.Handle()));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK)
        return ::testing::AssertionFailure() << message.constData() << " in: " << utf8.constData();
    // SQLite accepts empty or comment-only text but gives no statement for it, so success alone is
    // not enough.
    if (!stmt) return ::testing::AssertionFailure() << "no statement in: " << utf8.constData();
    return ::testing::AssertionSuccess();
}

QStringList ColumnNames(db::Connection& c, const QString& select) {
    const QByteArray utf8 = select.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    db::Check(c.Handle(),
              sqlite3_prepare_v2(c.Handle(), utf8.constData(), int(utf8.size()), &stmt, nullptr));
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i)
        names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    sqlite3_finalize(stmt);
    return names;
}
