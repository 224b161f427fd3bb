// Internal to the database layer: binding typed values to prepared statements and reading
// columns back.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Binds one value (converted by ToStored) to the 1-based parameter index.
void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

// Reads one column of the current row: null, qint64, double, QString or QByteArray.
QVariant ColumnValue(sqlite3_stmt* stmt, int column);

// Owns a prepared statement; finalizes it on destruction.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    sqlite3* Handle() const { return db_; }
    // The text it was prepared from.
    const QString& Sql() const { return sql_; }
    // Steps once; returns true while a row is available.
    bool Step();
    bool ReadOnly() const;
    // Ready for another use: reset, with no value bound.
    void Clear();
    // The names of its parameters without their leading ":" (empty for a nameless one), in
    // the order of their indexes from 1.
    const std::vector<QString>& ParameterNames();
    // Whether running it changes the schema (create, drop, alter, attach, detach).
    bool ChangesSchema() const { return changesSchema_; }
    void SetChangesSchema() { changesSchema_ = true; }
    // The version of the schema (StatementCache::Generation) it was prepared under.
    int Generation() const { return generation_; }
    void SetGeneration(int generation) { generation_ = generation; }
    // When its cache was last given it back, counted in statements given back.
    quint64 LastUse() const { return lastUse_; }
    void SetLastUse(quint64 use) { lastUse_ = use; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    bool changesSchema_ = false;
    int generation_ = 0;
    quint64 lastUse_ = 0;
    std::vector<QString> names_;
    bool named_ = false;
};

}  // namespace db
