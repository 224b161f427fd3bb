// The one connection to the encrypted database file (SQLCipher through its C API).
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/db/error.h"

struct sqlite3;

namespace db {

class StatementCache;
class StatementLease;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file with its key. Never creates a file: a missing file, a
    // wrong key or a file that is not a database throws Error with a message naming the file
    // (never the key); so does a file that is read-only or that another connection holds
    // locked (FileUnavailable). Sets synchronous=FULL and keeps the rollback journal.
    void Open(const QString& path, const QByteArray& key);

    // Creates a new, empty, keyed database file (the database building tool and tests only).
    // Refuses when the file already exists.
    void Create(const QString& path, const QByteArray& key);

    // Opens a new, empty database in memory, without a key (to read a schema script back).
    void OpenInMemory();

    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const QString& Path() const { return path_; }

    // Runs one or more statements without parameters (schema scripts, pragmas).
    void ExecScript(const QString& sql);

    // Runs one statement with positional values (?1, ?2 ...) and returns the rows changed.
    int Exec(const QString& sql, const std::vector<QVariant>& values = {});

    // Runs one select and returns the first column of its first row (null when no row).
    QVariant Scalar(const QString& sql, const std::vector<QVariant>& values = {});

    qint64 LastInsertRowId() const;
    bool InTransaction() const;

    // For the layer's own classes and benchmarks.
    sqlite3* Handle() const;

    // For the layer's own classes: a prepared statement of this text lent from the
    // connection's cache (statementcache.h), which keeps them by their text while the
    // connection is open and the schema stays as it was, and the cache itself.
    StatementLease Prepare(const QString& sql);
    StatementCache& Statements();

    // The message of the last SQLite error on this connection.
    QString LastErrorMessage() const;

    // Test hook: when set, the n-th data-changing statement (counted from 1 after the call)
    // run through this connection fails as SQLite would, so tests can show that a failure at
    // any step leaves nothing half-written. 0 switches it off.
    void FailAfterWrites(int n);
    // Called by every statement runner before a data-changing statement.
    void CountWrite();
    // Number of data-changing statements run since the counter was last reset.
    int WriteCount() const { return writes_; }
    void ResetWriteCount() { writes_ = 0; }

private:
    void OpenHandle(const QString& path, const QByteArray& key, int flags);
    sqlite3* db_ = nullptr;
    std::shared_ptr<StatementCache> statements_;
    QString path_;
    int failAt_ = 0;
    int writes_ = 0;
};

// Throws Error with SQLite's message (led by its meaning where the operator can act on it,
// ExplainedMessage) when rc is not OK/ROW/DONE.
void Check(sqlite3* db, int rc, const QString& what = {});

}  // namespace db
