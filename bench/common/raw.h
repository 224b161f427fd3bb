// Benchmark helper: the raw SQLite floor, statements prepared once and bound by position, for
// comparing the program's way with the least the same work can cost.
#pragma once

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <map>

namespace benchsupport {

class Raw {
public:
    explicit Raw(sqlite3* db) : db_(db) {}
    ~Raw() {
        for (auto& [sql, st] : cache_) sqlite3_finalize(st);
    }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    // The statement, prepared at its first use and reset, with the values bound as ?1, ?2 ...
    sqlite3_stmt* Run(const char* sql, std::initializer_list<QVariant> values) {
        sqlite3_stmt*& st = cache_[sql];
        if (!st) sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        sqlite3_reset(st);
        int i = 0;
        for (const QVariant& v : values) {
            ++i;
            if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, i, v.toDouble());
            else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                sqlite3_bind_int64(st, i, v.toLongLong());
            else {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        return st;
    }
    bool Row(sqlite3_stmt* st) { return sqlite3_step(st) == SQLITE_ROW; }
    // Resets every statement, so none holds a read open at the commit.
    void ResetAll() {
        for (auto& [sql, st] : cache_) sqlite3_reset(st);
    }
    void Exec(const char* sql, std::initializer_list<QVariant> values) {
        sqlite3_step(Run(sql, values));
    }
    static QString Text(sqlite3_stmt* st, int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                 sqlite3_column_bytes(st, c));
    }

private:
    sqlite3* db_;
    std::map<const char*, sqlite3_stmt*> cache_;
};

}  // namespace benchsupport
