// RAII transaction guard: everything a handler writes commits together or not at all.
#pragma once

#include <QString>

namespace db {

class Connection;

// The outermost guard starts an immediate transaction; a guard created while one is open
// becomes a savepoint inside it, so shared helpers can open their own guard and still be
// part of the caller's transaction. Commit() commits (or releases the savepoint); a guard
// destroyed without Commit() rolls back everything written since it was created.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    void Rollback();
    bool Nested() const { return !savepoint_.isEmpty(); }

private:
    Connection& c_;
    QString savepoint_;
    bool done_ = false;
};

}  // namespace db
