#include "platform/db/statementcache.h"

#include <sqlcipher/sqlite3.h>

#include "platform/db/connection.h"
#include "platform/db/nocase.h"

namespace db {

void StatementLease::Release() {
    if (!statement_) return;
    if (const std::shared_ptr<StatementCache> cache = cache_.lock())
        cache->Give(std::move(statement_));
    statement_.reset();
    cache_.reset();
}

StatementCache::~StatementCache() { Clear(); }

std::unique_ptr<Statement> StatementCache::Take(const QString& sql) {
    CheckSchema();
    const auto found = idle_.find(sql);
    if (found != idle_.end() && !found->second.empty()) {
        std::unique_ptr<Statement> statement = std::move(found->second.back());
        found->second.pop_back();
        --idleCount_;
        return statement;
    }
    const int changesBefore = schemaChanges_;
    auto statement = std::make_unique<Statement>(db_, sql);
    statement->SetGeneration(generation_);
    if (schemaChanges_ != changesBefore) statement->SetChangesSchema();
    return statement;
}

void StatementCache::Give(std::unique_ptr<Statement> statement) {
    if (!statement) return;
    // A statement of a connection closed since, or of another one, is not kept.
    if (statement->Handle() != db_) return;
    // The schema it changed is another one now; running it again from here would change it
    // unseen.
    if (statement->ChangesSchema()) {
        ++schemaChanges_;
        return;
    }
    // Prepared before the schema last changed: the next user prepares it again.
    if (statement->Generation() != generation_) return;
    statement->Clear();
    statement->SetLastUse(++uses_);
    // The texts of no idle statement are forgotten when they are many.
    if (idle_.size() > size_t(4 * kMaxIdle))
        for (auto it = idle_.begin(); it != idle_.end();)
            it = it->second.empty() ? idle_.erase(it) : std::next(it);
    std::vector<std::unique_ptr<Statement>>& same = idle_[statement->Sql()];
    same.push_back(std::move(statement));
    if (++idleCount_ <= kMaxIdle) return;
    // One too many: the one given back longest ago goes.
    std::vector<std::unique_ptr<Statement>>* oldestIn = nullptr;
    size_t oldestAt = 0;
    for (auto& [sql, statements] : idle_)
        for (size_t i = 0; i < statements.size(); ++i)
            if (!oldestIn || statements[i]->LastUse() < (*oldestIn)[oldestAt]->LastUse()) {
                oldestIn = &statements;
                oldestAt = i;
            }
    oldestIn->erase(oldestIn->begin() + std::ptrdiff_t(oldestAt));
    --idleCount_;
}

int StatementCache::ReadCookie() {
    if (!cookie_)
        cookie_ = std::make_unique<Statement>(db_, QStringLiteral("PRAGMA schema_version"));
    cookie_->Clear();
    const int value = cookie_->Step() ? sqlite3_column_int(cookie_->get(), 0) : 0;
    cookie_->Clear();
    return value;
}

void StatementCache::CheckSchema() {
    if (schemaChanges_ == schemaChangesSeen_) return;
    schemaChangesSeen_ = schemaChanges_;
    Clear();
    ++generation_;
}

const SelectShape& StatementCache::Shape(const QString& sql, SelectShape (*read)(const QString&)) {
    auto it = shapes_.constFind(sql);
    if (it != shapes_.constEnd()) return *it;
    if (shapes_.size() >= kMaxShapes) shapes_.clear();
    return *shapes_.insert(sql, read(sql));
}

int StatementCache::Generation() {
    CheckSchema();
    return generation_;
}

const QStringList& StatementCache::TableColumns(const QString& table) {
    CheckSchema();
    const int cookie = ReadCookie();
    if (cookie != cookieValue_) {
        // Another connection changed the schema since the columns were read. A read of the
        // schema table makes SQLite compare its copy of the schema with the file's and read
        // it again, so that table_info below names the columns as they are now.
        if (cookieValue_ != -1) {
            Clear();
            ++generation_;
            Statement probe(db_, QStringLiteral("select count(*) from sqlite_master"));
            while (probe.Step()) {
            }
        }
        cookieValue_ = cookie;
    }
    const QString key = NocaseKey(table);
    auto it = columns_.constFind(key);
    if (it == columns_.constEnd()) {
        QStringList names;
        Statement info(db_, QStringLiteral("PRAGMA table_info([%1])").arg(table));
        while (info.Step()) names << ColumnValue(info.get(), 1).toString();
        it = columns_.insert(key, names);
    }
    return *it;
}

void StatementCache::Clear() {
    idle_.clear();
    idleCount_ = 0;
    columns_.clear();
    cookieValue_ = -1;
}

}  // namespace db
