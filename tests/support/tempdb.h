// Test helper: a keyed database file in a temporary folder, opened on a Connection.
#pragma once

#include <QTemporaryDir>

#include "platform/db/connection.h"

namespace testsupport {

class TempDb {
public:
    static QByteArray Key() { return QByteArrayLiteral("TestKey12345"); }
    // Creates an empty keyed database and runs the given schema script on it.
    explicit TempDb(const QString& schema = {}) {
        path_ = dir_.filePath(QStringLiteral("test.vqd"));
        conn.Create(path_, Key());
        if (!schema.isEmpty()) conn.ExecScript(schema);
    }
    const QString& Path() const { return path_; }
    QString Dir() const { return dir_.path(); }

    db::Connection conn;

private:
    QTemporaryDir dir_;
    QString path_;
};

}  // namespace testsupport
