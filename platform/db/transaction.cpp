/*
 * Starts a real transaction, or a savepoint when the connection is already in one; an empty
 * savepoint_ later tells Commit and Rollback which of the two they have to end.
 */
#include "platform/db/transaction.h"

#include <atomic>

#include "platform/db/connection.h"

namespace db {

Transaction::Transaction(Connection& c) : c_(c) {
    if (c_.InTransaction()) {
        static std::atomic<int> counter{0};
        savepoint_ = QStringLiteral("zsp%1").arg(++counter);
        c_.ExecScript(QStringLiteral("SAVEPOINT %1").arg(savepoint_));
    } else {
        c_.ExecScript(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            Rollback();
        } catch (...) {
            // A destructor must not throw; the connection reports the state on next use.
        }
    }
}

void Transaction::Commit() {
    if (done_) throw Error(QStringLiteral("事务已结束"));
    if (savepoint_.isEmpty())
        c_.ExecScript(QStringLiteral("COMMIT"));
    else
        c_.ExecScript(QStringLiteral("RELEASE %1").arg(savepoint_));
    // Set only once the SQL has succeeded, so a COMMIT that throws still leaves the destructor to
    // roll back.
    done_ = true;
}

void Transaction::Rollback() {
    if (done_) return;
    done_ = true;
    if (!c_.IsOpen()) return;
    if (savepoint_.isEmpty()) {
        if (c_.InTransaction()) c_.ExecScript(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the writes but keeps the savepoint open; RELEASE then removes it.
        c_.ExecScript(
            QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(savepoint_));
    }
}

}  // namespace db
