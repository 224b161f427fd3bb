/*
 * Sorts SQLite result codes into the few failures an operator can act on, and builds the messages
 * and Error objects that report them.
 */
#include "platform/db/error.h"

#include <sqlcipher/sqlite3.h>

namespace db {

namespace {
// Extended result codes hold the primary code in their low byte: 517 (SQLITE_BUSY_SNAPSHOT) gives
// 5, SQLITE_BUSY, so both forms match below.
int Primary(int code) { return code & 0xff; }
}  // namespace

bool Error::DiskFull() const { return Primary(code_) == SQLITE_FULL; }
bool Error::ReadOnly() const { return Primary(code_) == SQLITE_READONLY; }
bool Error::Locked() const {
    return Primary(code_) == SQLITE_BUSY || Primary(code_) == SQLITE_LOCKED;
}

QString ExplainedMessage(int code, const QString& sqliteText) {
    QString meaning;
    switch (Primary(code)) {
        case SQLITE_FULL:
            meaning = QStringLiteral("磁盘空间已满，本次操作没有完成。");
            break;
        case SQLITE_READONLY:
            meaning = QStringLiteral("数据库文件只读，本次操作没有完成。");
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            meaning = QStringLiteral("数据库文件被其它程序占用，本次操作没有完成，请稍后再试。");
            break;
        default:
            // Any other code, 0 included, gets SQLite's text alone, without a leading line.
            return sqliteText;
    }
    return meaning + QLatin1Char('\n') + sqliteText;
}

Error FileUnavailable(const QString& path, int code) {
    // The message names both causes; the code, passed on unmasked, lets ReadOnly() and Locked()
    // tell them apart.
    return Error(QStringLiteral("数据库文件只读或被其它程序占用：%1").arg(path), code);
}

Error FolderUnavailable(const QString& folder) {
    // Not a read-only code: callers that name the file for those keep this message.
    return Error(QStringLiteral("数据库文件所在的文件夹只读或没有写入权限：%1").arg(folder),
                 SQLITE_CANTOPEN);
}

}  // namespace db
