// Internal to the database layer: binding typed values to prepared statements and reading
// columns back.
#pragma once

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace db {

// Binds one value (converted by ToStored) to the 1-based parameter index.
void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

// Reads one column of the current row: null, qint64, double, QString or QByteArray.
QVariant ColumnValue(sqlite3_stmt* stmt, int column);

// Owns a prepared statement; finalizes it on destruction.
class Statement {
public:
    Statement(struct sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    // Steps once; returns true while a row is available.
    bool Step();
    bool ReadOnly() const;

private:
    struct sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace db
