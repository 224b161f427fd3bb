// Test helper: a second connection on a database file that uses it as another program would,
// by a script of its own (reading or writing inside a transaction, or holding it exclusively),
// until it goes.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/db/connection.h"

namespace testsupport {

inline constexpr char kHoldForWriting[] = "BEGIN IMMEDIATE;";
// No one else may even read the file.
inline constexpr char kHoldExclusively[] =
    "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;";

struct FileHolder {
    FileHolder(const QString& path, const QByteArray& key, const char* script) {
        c.Open(path, key);
        c.ExecScript(QString::fromUtf8(script));
    }
    db::Connection c;
};

}  // namespace testsupport
