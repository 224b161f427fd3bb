/*
 * Opens the encrypted database through SQLCipher's C API and runs statements on it. OpenHandle
 * does the opening for files and for memory, and puts the handle into db_ only once the key, a
 * first read and write access have been proved. Exec and Scalar borrow prepared statements from a
 * StatementCache; an authorizer on the handle tells that cache when a statement will change the
 * schema. BindValue and ColumnValue translate between QVariant and SQLite's storage classes, and
 * failing result codes are thrown as Error.
 */
#include "platform/db/connection.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>
#include <QTemporaryFile>
#include <type_traits>

#include "platform/db/bind.h"
#include "platform/db/statementcache.h"
#include "platform/db/value.h"

// The process must use SQLCipher's SQLite, never plain libsqlite3: only SQLCipher's header,
// compiled with SQLITE_HAS_CODEC, declares the keying function.
#ifndef SQLITE_HAS_CODEC
#error "SQLITE_HAS_CODEC must be defined: the database layer needs SQLCipher"
#endif
static_assert(std::is_same_v<decltype(&sqlite3_key), int (*)(sqlite3*, const void*, int)>,
              "sqlite3_key must come from SQLCipher");

namespace db {

// Without a handle the text comes from the result code alone. With one, sqlite3_errmsg describes
// the latest call on the connection, so Check must run before any other SQLite call is made there.
void Check(sqlite3* db, int rc, const QString& what) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    QString msg = ExplainedMessage(
        rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
    if (!what.isEmpty()) msg = what + QStringLiteral("：") + msg;
    throw Error(msg, rc);
}

// Only the first statement of the text is compiled; scripts of several statements go through
// ExecScript.
Statement::Statement(sqlite3* db, const QString& sql) : db_(db), sql_(sql) {
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // A constructor that throws gets no destructor call, so the cleanup has to happen here.
        // Finalizing a null statement does nothing.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        Check(db, rc);
    }
    // SQLite accepts a text of blanks or comments and returns no statement. Refusing it here lets
    // the other methods count on stmt_ being set.
    if (!stmt_) throw Error(QStringLiteral("空语句"));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Check(db_, rc);
    return false;
}

bool Statement::ReadOnly() const { return sqlite3_stmt_readonly(stmt_) != 0; }

// sqlite3_reset keeps the bound values, so they are cleared separately; otherwise a parameter left
// unbound in the next run would take its former value. The reset's result merely repeats an error
// of the last step and is ignored.
void Statement::Clear() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

const std::vector<QString>& Statement::ParameterNames() {
    if (!named_) {
        const int n = sqlite3_bind_parameter_count(stmt_);
        names_.reserve(size_t(n));
        for (int i = 1; i <= n; ++i) {
            const char* raw = sqlite3_bind_parameter_name(stmt_, i);
            // SQLite returns the name with its prefix, so ":hh" becomes "hh". A bare "?" has no
            // name and gives an empty string, which keeps the list in step with the indexes.
            names_.push_back(raw ? QString::fromUtf8(raw + 1) : QString());
        }
        named_ = true;
    }
    return names_;
}

void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    int rc = SQLITE_OK;
    // Numbers and texts, most of what is bound, go in without an intermediate value.
    switch (value.typeId()) {
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt, index, value.toDouble());
            Check(sqlite3_db_handle(stmt), rc);
            return;
        case QMetaType::LongLong:
        case QMetaType::Int:
            rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
            Check(sqlite3_db_handle(stmt), rc);
            return;
        case QMetaType::QString:
            // A null QString is not bound as text here; it leaves the switch and ToStored decides
            // how it is stored.
            if (!value.isNull()) {
                const QByteArray u = value.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once. The copy is needed because
                // u is destroyed on return, long before the statement is stepped.
                rc = sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                Check(sqlite3_db_handle(stmt), rc);
                return;
            }
            break;
        default:
            break;
    }
    const StoredValue s = ToStored(value);
    switch (s.kind) {
        case StoredValue::Null:
            rc = sqlite3_bind_null(stmt, index);
            break;
        case StoredValue::Integer:
            rc = sqlite3_bind_int64(stmt, index, s.i);
            break;
        case StoredValue::Real:
            rc = sqlite3_bind_double(stmt, index, s.d);
            break;
        case StoredValue::Text: {
            const QByteArray u = s.text.toUtf8();
            rc = sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            break;
        }
        case StoredValue::Blob:
            rc = sqlite3_bind_blob(stmt, index, s.blob.constData(), int(s.blob.size()),
                                   SQLITE_TRANSIENT);
            break;
    }
    Check(sqlite3_db_handle(stmt), rc);
}

QVariant ColumnValue(sqlite3_stmt* stmt, int column) {
    // One column call (which takes the connection's mutex), then lock-free value reads.
    sqlite3_value* v = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_value_double(v));
        case SQLITE_TEXT: {
            // The text is fetched before its length, since fetching may convert the value to UTF-8
            // and the length must count that form. SQLite owns the buffer until the next step or
            // reset, so the QString takes its own copy.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return QVariant(QString::fromUtf8(text, sqlite3_value_bytes(v)));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
            return QVariant(QByteArray(data, sqlite3_value_bytes(v)));
        }
        default:
            return QVariant();
    }
}

namespace {

// Tells the statement cache of every statement prepared on the connection that changes the
// schema. Allows everything.
int Authorize(void* cache, int action, const char*, const char*, const char*, const char*) {
    switch (action) {
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TEMP_INDEX:
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_CREATE_TEMP_TRIGGER:
        case SQLITE_CREATE_TEMP_VIEW:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_VIEW:
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TEMP_INDEX:
        case SQLITE_DROP_TEMP_TABLE:
        case SQLITE_DROP_TEMP_TRIGGER:
        case SQLITE_DROP_TEMP_VIEW:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_DROP_VIEW:
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
        case SQLITE_ALTER_TABLE:
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_VTABLE:
            // SQLite calls this while it compiles the statement, so the cache hears of the change
            // before the statement runs. The pointer is the one given to sqlite3_set_authorizer
            // and must outlive that registration.
            static_cast<StatementCache*>(cache)->SchemaChanging();
            break;
        default:
            break;
    }
    return SQLITE_OK;
}

// Whether a file can be made and removed again beside the given one, as its journal will be.
bool FolderTakesNewFiles(const QFileInfo& file) {
    // QTemporaryFile turns the X's into a free name, so no existing file is touched. Removal is
    // tested too, because SQLite deletes its journal when a transaction ends.
    QTemporaryFile probe(file.absoluteFilePath() + QStringLiteral("-probe-XXXXXX"));
    return probe.open() && probe.remove();
}

}  // namespace

Connection::Connection() = default;
Connection::~Connection() { Close(); }

void Connection::OpenHandle(const QString& path, const QByteArray& key, int flags) {
    // The former database is given up first, so a failed open leaves the connection closed and not
    // still on the old file.
    Close();
    sqlite3* handle = nullptr;
    // The name ":memory:" must reach SQLite unchanged; made absolute, it would name a file on
    // disk.
    const QByteArray file =
        (flags & SQLITE_OPEN_MEMORY) ? path.toUtf8() : QFileInfo(path).absoluteFilePath().toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, and it has to be closed all the
        // same.
        sqlite3_close(handle);
        throw Error(QStringLiteral("无法打开数据库文件：%1").arg(path), rc);
    }
    // A database in memory is never keyed.
    if (!(flags & SQLITE_OPEN_MEMORY)) rc = sqlite3_key(handle, key.constData(), int(key.size()));
    if (rc != SQLITE_OK) {
        sqlite3_close(handle);
        throw Error(QStringLiteral("无法打开数据库文件：%1").arg(path), rc);
    }
    // A wrong key or a file that is not a database only shows on the first read.
    rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // A file held by another connection says nothing about its key, so it is reported apart from
    // the wrong-key case below.
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        sqlite3_close(handle);
        throw FileUnavailable(path, rc);
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(handle);
        throw Error(
            QStringLiteral("无法打开数据库文件：%1（不是本系统的数据库文件，或数据库密码不符）")
                .arg(path),
            rc);
    }
    // A file the process may not write is opened read-only without a word; every later
    // write would fail.
    if (sqlite3_db_readonly(handle, "main") == 1) {
        sqlite3_close(handle);
        throw FileUnavailable(path, SQLITE_READONLY);
    }
    // From here the members own the handle, which Scalar and ExecScript below need. Up to this
    // point each failure closes the local handle itself; after it, Close does so.
    db_ = handle;
    path_ = path;
    statements_ = std::make_shared<StatementCache>(handle);
    sqlite3_set_authorizer(handle, &Authorize, statements_.get());
    try {
        const QVariant cipher = Scalar(QStringLiteral("PRAGMA cipher_version"));
        if (AsString(cipher).isEmpty())
            throw Error(QStringLiteral("数据库引擎不是 SQLCipher，拒绝打开：%1").arg(path));
        ExecScript(QStringLiteral("PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;"));
    } catch (...) {
        Close();
        throw;
    }
}

void Connection::Open(const QString& path, const QByteArray& key) {
    const QFileInfo fi(path);
    if (!fi.exists()) throw Error(QStringLiteral("数据库文件不存在：%1").arg(path));
    if (!fi.isFile()) throw Error(QStringLiteral("无法打开数据库文件：%1（不是文件）").arg(path));
    // Without SQLITE_OPEN_CREATE, a file that disappears after the checks above gives an error and
    // not a new, empty database.
    OpenHandle(path, key, SQLITE_OPEN_READWRITE);
    // Every write makes the rollback journal beside the file: a folder that takes no new file
    // would let the file open and fail the first write with SQLite's own words.
    if (!FolderTakesNewFiles(fi)) {
        Close();
        throw FolderUnavailable(fi.absolutePath());
    }
}

void Connection::Create(const QString& path, const QByteArray& key) {
    // SQLITE_OPEN_CREATE would also open a file that exists, so the refusal has to be made here.
    if (QFileInfo::exists(path)) throw Error(QStringLiteral("文件已存在：%1").arg(path));
    OpenHandle(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Connection::OpenInMemory() {
    OpenHandle(QStringLiteral(":memory:"), {},
               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
}

// Can be called repeatedly. The authorizer goes first because it points into the cache, and
// sqlite3_close_v2 postpones the real closing until the last statement is finalized. Path() keeps
// the former name.
void Connection::Close() {
    if (db_) {
        // Statements still lent out are finalized when their leases end.
        sqlite3_set_authorizer(db_, nullptr, nullptr);
        statements_.reset();
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

static sqlite3* Require(sqlite3* db) {
    if (!db) throw Error(QStringLiteral("数据库连接未打开"));
    return db;
}

// Stops at the first statement that fails; earlier ones stay in force unless the script or the
// caller has opened a transaction. These statements do not pass through CountWrite.
void Connection::ExecScript(const QString& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(Require(db_), sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = ExplainedMessage(
            rc, err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc)));
        // The message is allocated by SQLite and was copied into msg above, so it is freed before
        // the throw.
        sqlite3_free(err);
        throw Error(msg, rc);
    }
}

StatementCache& Connection::Statements() {
    Require(db_);
    return *statements_;
}

StatementLease Connection::Prepare(const QString& sql) {
    // The lease shares ownership of the cache, so it can still give its statement back after
    // Close.
    return StatementLease(Statements().Take(sql), statements_);
}

int Connection::Exec(const QString& sql, const std::vector<QVariant>& values) {
    const StatementLease st = Prepare(sql);
    for (size_t i = 0; i < values.size(); ++i) BindValue(st->get(), int(i) + 1, values[i]);
    // Counted after binding and before the first step, so that an injected failure stops the
    // statement before it changes anything.
    if (!st->ReadOnly()) CountWrite();
    while (st->Step()) {
    }
    // SQLite's count belongs to the latest insert, update or delete; other statements leave it as
    // it was.
    return sqlite3_changes(db_);
}

// A null result means either no row or a null in the first column; the caller cannot tell them
// apart.
QVariant Connection::Scalar(const QString& sql, const std::vector<QVariant>& values) {
    const StatementLease st = Prepare(sql);
    for (size_t i = 0; i < values.size(); ++i) BindValue(st->get(), int(i) + 1, values[i]);
    if (st->Step()) return ColumnValue(st->get(), 0);
    return {};
}

qint64 Connection::LastInsertRowId() const { return sqlite3_last_insert_rowid(Require(db_)); }

// SQLite turns autocommit off between BEGIN and the matching COMMIT or ROLLBACK.
bool Connection::InTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

sqlite3* Connection::Handle() const { return db_; }

QString Connection::LastErrorMessage() const {
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
}

void Connection::FailAfterWrites(int n) {
    failAt_ = n;
    writes_ = 0;
}

void Connection::CountWrite() {
    ++writes_;
    // The comparison is for equality, so one write fails: after FailAfterWrites(2) the first
    // passes, the second throws and the third passes again.
    if (failAt_ > 0 && writes_ == failAt_)
        throw Error(QStringLiteral("disk I/O error (injected at write %1)").arg(writes_),
                    SQLITE_IOERR);
}

}  // namespace db
