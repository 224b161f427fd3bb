// The one exception type of the database layer: carries SQLite's own message.
#pragma once

#include <QString>
#include <stdexcept>

namespace db {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), message_(message), code_(code) {}
    const QString& message() const { return message_; }
    int code() const { return code_; }

    // The failures an operator can act on, by SQLite's result code.
    bool DiskFull() const;
    bool ReadOnly() const;
    // Another connection (of this or another program) holds the file.
    bool Locked() const;

private:
    QString message_;
    int code_;
};

// SQLite's own text for a failed statement, led by what it means in Chinese where the
// operator can act on it (disk full, read-only file, file held by another program).
QString ExplainedMessage(int code, const QString& sqliteText);

// The error of a database file that cannot be written now because it is read-only or
// another program holds it: "数据库文件只读或被其它程序占用：" + path.
Error FileUnavailable(const QString& path, int code);

// The error of a database file whose folder takes no new file, so that no write could make its
// rollback journal: "数据库文件所在的文件夹只读或没有写入权限：" + folder.
Error FolderUnavailable(const QString& folder);

}  // namespace db
