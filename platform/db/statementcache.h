// Internal to the database layer: the prepared statements of one connection, kept by their SQL
// text for reuse, and the column lists of its tables, read once per version of the schema.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/db/bind.h"

struct sqlite3;

namespace db {

class StatementCache;

// What a dataset reads from the text of its select: the one table of a single-table select
// (empty for any other statement), its select list, the text that reads each row's rowid
// alongside, and whether its rows are to be put in table order.
struct SelectShape {
    QString table;
    QString selectList;
    QString withRowid;
    bool tableOrder = false;
};

// A prepared statement lent by its connection's cache to one user at a time. When the lease
// ends the statement goes back, reset and with no value bound; after its connection was
// closed, or when it changed the schema, it is finalized instead.
class StatementLease {
public:
    StatementLease() = default;
    StatementLease(std::unique_ptr<Statement> statement, std::weak_ptr<StatementCache> cache)
        : statement_(std::move(statement)), cache_(std::move(cache)) {}
    StatementLease(StatementLease&& other) noexcept = default;
    StatementLease& operator=(StatementLease&& other) noexcept {
        if (this != &other) {
            Release();
            statement_ = std::move(other.statement_);
            cache_ = std::move(other.cache_);
        }
        return *this;
    }
    ~StatementLease() { Release(); }

    // Gives the statement back now.
    void Release();
    explicit operator bool() const { return bool(statement_); }
    Statement* operator->() const { return statement_.get(); }
    Statement& operator*() const { return *statement_; }

private:
    std::unique_ptr<Statement> statement_;
    std::weak_ptr<StatementCache> cache_;
};

class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A statement of this text that no one else uses: an idle one, reset with nothing bound,
    // or a new one. Throws Error when the text does not prepare.
    std::unique_ptr<Statement> Take(const QString& sql);
    // Takes the statement back for the next user of its text.
    void Give(std::unique_ptr<Statement> statement);

    // The columns of the table as PRAGMA table_info names them (empty for no such table),
    // read once per version of the schema: the schema cookie is compared on every call.
    const QStringList& TableColumns(const QString& table);

    // The shape of a select's text, read by `read` once per text.
    const SelectShape& Shape(const QString& sql, SelectShape (*read)(const QString&));

    // Counts the versions of the schema this cache has seen change; what was read under an
    // older one is to be read again.
    int Generation();

    // Called by the connection's authorizer while a statement that changes the schema
    // (create, drop, alter, attach, detach) is prepared on the connection.
    void SchemaChanging() { ++schemaChanges_; }

    // Finalizes the idle statements and forgets the columns.
    void Clear();

    // How many idle statements are kept at most; the one given back longest ago goes first.
    static constexpr int kMaxIdle = 256;
    // How many shapes are kept at most; all are forgotten when there would be more.
    static constexpr int kMaxShapes = 1024;

private:
    void CheckSchema();
    int ReadCookie();

    sqlite3* db_;
    // Idle statements by their text, and how many.
    std::unordered_map<QString, std::vector<std::unique_ptr<Statement>>> idle_;
    int idleCount_ = 0;
    quint64 uses_ = 0;                     // statements given back so far
    QHash<QString, QStringList> columns_;  // by the table's NocaseKey
    QHash<QString, SelectShape> shapes_;
    std::unique_ptr<Statement> cookie_;
    int cookieValue_ = -1;
    int schemaChanges_ = 0;  // statements changing the schema prepared so far
    int schemaChangesSeen_ = 0;
    int generation_ = 0;
};

}  // namespace db
