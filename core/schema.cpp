/*
 * Creates database files from the built-in scripts and compares existing files with the schema
 * those scripts give. ProgramSchema runs the schema script in an in-memory database and reads it
 * back with SchemaOf, the function also used on a file, so both sides come in the same form.
 * CheckProgramTables looks at the columns of the program's tables only, while CheckOwnSchema goes
 * through all objects except SQLite's bookkeeping tables. It lets a missing index pass, and
 * CreateMissingIndexes can add that one.
 */
#include "core/schema.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/security/password.h"
#include "zorv_config.h"

namespace {

const char kSuperUser[] = "超级用户";

QString ReadScript(const QString& resource) {
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing built-in script " + resource.toStdString());
    return QString::fromUtf8(f.readAll());
}

QString Quoted(const QString& identifier) {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// A table that does not exist gives an empty list, not an error, so a missing table shows up as a
// column difference.
QStringList ColumnsOf(db::Connection& c, const QString& table) {
    db::Dataset info(&c, QStringLiteral("PRAGMA table_info(%1)").arg(Quoted(table)));
    info.Open();
    QStringList columns;
    for (info.First(); !info.Eof(); info.Next())
        columns << info.FieldByName(QStringLiteral("name")).AsString();
    return columns;
}

// SQLite keeps its autonumber counters and statistics in tables of its own.
bool IsBookkeepingTable(const QString& type, const QString& name) {
    static const QStringList names{QStringLiteral("sqlite_sequence"),
                                   QStringLiteral("sqlite_stat1"), QStringLiteral("sqlite_stat2"),
                                   QStringLiteral("sqlite_stat3"), QStringLiteral("sqlite_stat4")};
    return type == QLatin1String("table") && names.contains(name);
}

const QString kCreateIndex = QStringLiteral("CREATE INDEX ");

[[noreturn]] void FailSchema(const QString& what, const QString& path) {
    throw db::Error(QStringLiteral("%1：%2").arg(what, QDir::toNativeSeparators(path)));
}

}  // namespace

void CreateDatabase(const QString& path, const QByteArray& key, const QString& adminPassword) {
    const QString password = adminPassword.trimmed();
    // The password check, both scripts and the hash come before the file is created, so a failure
    // in any of them leaves no file behind.
    if (password.isEmpty()) throw std::runtime_error("the super user's password is empty");
    const QString schema = ReadScript(QStringLiteral(":/db/schema.sql"));
    const QString seed = ReadScript(QStringLiteral(":/db/seed.sql"));
    const QString hash = HashPassword(password);

    db::Connection c;
    // Create stands outside the try block: when it fails, whatever is at the path is not removed.
    c.Create(path, key);
    try {
        db::Transaction t(c);
        c.ExecScript(schema);
        c.ExecScript(seed);
        c.Exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(?1,?2)"),
               {QString::fromUtf8(kSuperUser), hash});
        t.Commit();
        c.Close();
    } catch (...) {
        // The transaction object is already gone here, as it lives inside the try block. The
        // connection must close before the removal, since Windows does not delete a file that
        // SQLite holds open.
        c.Close();
        QFile::remove(path);
        throw;
    }
}

QByteArray DatabaseKey() { return QByteArrayLiteral(ZORV_DB_KEY_VALUE); }

QString InitialAdminPassword() { return QString::fromUtf8(ZORV_ADMIN_PASSWORD_VALUE); }

std::vector<SchemaObject> SchemaOf(db::Connection& c) {
    db::Dataset rows(&c, QStringLiteral("select type, name, sql from sqlite_master "
                                        "order by type, name"));
    rows.Open();
    std::vector<SchemaObject> objects;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Collapsing white space keeps line breaks and indentation in a statement from counting as
        // a difference.
        SchemaObject o{rows.Fields(0).AsString(),
                       rows.Fields(1).AsString(),
                       rows.Fields(2).AsString().simplified(),
                       {}};
        if (IsBookkeepingTable(o.type, o.name)) continue;
        if (o.type == QLatin1String("table")) o.columns = ColumnsOf(c, o.name);
        objects.push_back(std::move(o));
    }
    return objects;
}

const std::vector<SchemaObject>& ProgramSchema() {
    // The script runs once, at the first call, and later calls return the same list. If it throws,
    // the next call tries again.
    static const std::vector<SchemaObject> schema = [] {
        db::Connection memory;
        memory.OpenInMemory();
        memory.ExecScript(ReadScript(QStringLiteral(":/db/schema.sql")));
        return SchemaOf(memory);
    }();
    return schema;
}

void CheckProgramTables(db::Connection& c, const QString& path) {
    for (const SchemaObject& own : ProgramSchema()) {
        // Names and order of the columns must both match; extra tables in the file are not looked
        // at.
        if (own.type == QLatin1String("table") && ColumnsOf(c, own.name) != own.columns)
            throw db::Error(
                QStringLiteral("无法打开数据库文件：%1（不是本系统的数据库文件）").arg(path));
    }
}

void CheckOwnSchema(db::Connection& c, const QString& path) {
    const std::vector<SchemaObject>& program = ProgramSchema();
    // Looks up the program's object by type and name only; the callers below then compare the
    // whole object.
    const auto own = [&](const SchemaObject& o) -> const SchemaObject* {
        for (const SchemaObject& p : program)
            if (p.type == o.type && p.name == o.name) return &p;
        return nullptr;
    };
    QStringList tables;
    for (const SchemaObject& o : SchemaOf(c)) {
        const SchemaObject* mine = own(o);
        if (o.type == QLatin1String("table")) {
            if (!mine || *mine != o)
                FailSchema(QStringLiteral("数据库文件的数据表 [%1] 不是本系统的").arg(o.name),
                           path);
            tables << o.name;
        } else if (o.type == QLatin1String("index")) {
            if (!mine || *mine != o)
                FailSchema(QStringLiteral("数据库文件含有本系统以外的索引 [%1]").arg(o.name), path);
        } else {
            // Views and triggers are refused whatever their name, without a look at the program's
            // schema.
            const QString kind = o.type == QLatin1String("view")      ? QStringLiteral("视图")
                                 : o.type == QLatin1String("trigger") ? QStringLiteral("触发器")
                                                                      : o.type;
            FailSchema(QStringLiteral("数据库文件含有本系统以外的%1 [%2]").arg(kind, o.name), path);
        }
    }
    // The loop above sees only what the file holds, so tables it lacks need this second pass.
    for (const SchemaObject& p : program) {
        if (p.type == QLatin1String("table") && !tables.contains(p.name))
            FailSchema(QStringLiteral("数据库文件缺少数据表 [%1]").arg(p.name), path);
    }
}

int CreateMissingIndexes(db::Connection& c) {
    db::Dataset indexes(&c, QStringLiteral("select name from sqlite_master where type='index'"));
    indexes.Open();
    QStringList present;
    for (indexes.First(); !indexes.Eof(); indexes.Next()) present << indexes.Fields(0).AsString();
    std::vector<QString> statements;
    for (const SchemaObject& p : ProgramSchema()) {
        // Presence goes by name alone: an index of the same name with another definition is not
        // replaced.
        if (p.type != QLatin1String("index") || present.contains(p.name)) continue;
        // A statement of the program's own script: never built from the file's contents.
        statements.push_back(QStringLiteral("CREATE INDEX IF NOT EXISTS ") +
                             p.sql.mid(kCreateIndex.size()));
    }
    if (statements.empty()) return 0;
    // One transaction covers all the statements, so a failure on the second index also undoes the
    // first.
    db::Transaction t(c);
    for (const QString& sql : statements) c.Exec(sql);
    t.Commit();
    return int(statements.size());
}
