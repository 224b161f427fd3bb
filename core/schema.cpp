#include "core/schema.h"

#include <QFile>
#include <stdexcept>

#include "platform/db/connection.h"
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

}  // namespace

void CreateDatabase(const QString& path, const QByteArray& key, const QString& adminPassword) {
    const QString password = adminPassword.trimmed();
    if (password.isEmpty()) throw std::runtime_error("the super user's password is empty");
    const QString schema = ReadScript(QStringLiteral(":/db/schema.sql"));
    const QString seed = ReadScript(QStringLiteral(":/db/seed.sql"));
    const QString hash = HashPassword(password);

    db::Connection c;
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
        c.Close();
        QFile::remove(path);
        throw;
    }
}

QByteArray DatabaseKey() { return QByteArrayLiteral(ZORV_DB_KEY_VALUE); }

QString InitialAdminPassword() { return QString::fromUtf8(ZORV_ADMIN_PASSWORD_VALUE); }
