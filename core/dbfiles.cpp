#include "core/dbfiles.h"

#include <QDir>
#include <QTemporaryFile>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/schema.h"
#include "core/zorvmsDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/shell.h"
#include "zorv_config.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace dbfiles {

namespace {

std::function<void(const QString&)>& stepHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

void BeginStep(const QString& step) {
    if (stepHook()) stepHook()(step);
}

fs::path FsPath(const QString& path) { return fs::path(path.toStdU16String()); }

[[noreturn]] void FailFile(const QString& what, const QString& path) {
    throw db::Error(QStringLiteral("%1：%2").arg(what, QDir::toNativeSeparators(path)));
}

// Renames from over to (replacing a file or a link at to) in one step.
void RenameOver(const QString& from, const QString& to) {
    std::error_code ec;
    fs::rename(FsPath(from), FsPath(to), ec);
    if (ec) FailFile(QStringLiteral("无法替换文件"), to);
}

void RemoveIfPresent(const QString& path) {
    std::error_code ec;
    fs::remove(FsPath(path), ec);  // removes a link itself, never its target
}

bool SyncToDisk(QFile& file) {
    if (!file.flush()) return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// Row counts of the tables, and the autonumber counters, as one comparable text.
QString ContentSummary(db::Connection& c, const std::vector<SchemaObject>& schema) {
    QStringList parts;
    for (const SchemaObject& o : schema) {
        if (o.type != QLatin1String("table")) continue;
        QString quoted = o.name;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        parts << o.name + QLatin1Char('=') +
                     db::AsString(
                         c.Scalar(QStringLiteral("select count(*) from \"%1\"").arg(quoted)));
    }
    if (!db::IsNull(c.Scalar(QStringLiteral(
            "select 1 from sqlite_master where type='table' and name='sqlite_sequence'")))) {
        parts << db::AsString(
            c.Scalar(QStringLiteral("select group_concat(name || ':' || seq, ',') from "
                                    "(select name, seq from sqlite_sequence order by name)")));
    }
    return parts.join(QLatin1Char(';'));
}

// Opens a database file with the key and checks that it is sound; `shown` is the name the
// errors give.
void OpenSound(db::Connection& c, const QString& path, const QString& shown) {
    c.Open(path, DatabaseKey());
    if (db::AsString(c.Scalar(QStringLiteral("PRAGMA quick_check"))) != QLatin1String("ok"))
        FailFile(QStringLiteral("数据库文件已损坏"), shown);
}

// Readies a checked file for its swap: the program's missing indexes are made and the instant
// reminders emptied, in one transaction, so that the file swapped in needs no further step.
void PrepareForSwap(db::Connection& c) {
    db::Transaction t(c);
    CreateMissingIndexes(c);
    c.Exec(QStringLiteral("delete from [即时提醒]"));
    t.Commit();
}

void CloseDatasets(TzorvmsDMForm& dm) {
    for (const TzorvmsDMForm::Component& c : dm.Components()) c.dataset->Close();
}

void CloseDataModule(TzorvmsDMForm& dm) {
    CloseDatasets(dm);
    dm.mainADOC.Close();
}

// An exclusive lock on the live database file, held by a connection of its own: while it is
// held no other connection, of this program or another, is inside a read or write
// transaction on the file or can begin one. Taking it fails when one is.
class LiveFileLock {
public:
    void Take(const QString& live) {
        conn_.Open(live, DatabaseKey());
        try {
            // In exclusive locking mode the lock, once taken, is kept until the connection
            // closes.
            conn_.ExecScript(
                QStringLiteral("PRAGMA main.locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;"));
        } catch (const db::Error& e) {
            conn_.Close();
            if (e.Locked()) throw db::FileUnavailable(live, e.code());
            throw;
        }
    }
    db::Connection& Connection() { return conn_; }
    void Release() { conn_.Close(); }

private:
    db::Connection conn_;
};

QString AsidePath(const QString& live) { return live + QStringLiteral(".old"); }

// Puts the checked file `staged` in place of the live database, which `lock` holds, and
// reopens the data module on it. The live file is kept aside until the reopen has succeeded;
// on any failure it goes back, the data module is reopened on it and the error is rethrown.
// `staged` is gone afterwards either way and the lock is released.
void SwapIn(TzorvmsDMForm& dm, const QString& programDir, const QString& staged,
            LiveFileLock& lock) {
    const QString live = TzorvmsDMForm::DatabaseFilePath(programDir);
    const QString aside = AsidePath(live);
    bool movedAside = false;  // the live file itself, not a second link, is aside
    bool swapped = false;
    try {
        CloseDataModule(dm);
        // A journal left beside the file would be played into the new one on the next open.
        if (QFileInfo::exists(live + QStringLiteral("-journal")))
            FailFile(QStringLiteral("数据库正在使用中"), live);

        BeginStep(QStringLiteral("aside"));
        RemoveIfPresent(aside);
        std::error_code ec;
        fs::create_hard_link(FsPath(live), FsPath(aside), ec);
        // Without a second link the file itself moves aside: a copy would read it through
        // another handle, whose closing ends the lock.
        if (ec) {
            RenameOver(live, aside);
            movedAside = true;
        }

        BeginStep(QStringLiteral("swap"));
        RenameOver(staged, live);
        swapped = true;
        lock.Release();

        BeginStep(QStringLiteral("reopen"));
        dm.OpenDatabase(programDir);
    } catch (...) {
        CloseDataModule(dm);
        lock.Release();
        bool liveInPlace = !swapped && !movedAside;
        if (!liveInPlace) {
            std::error_code ec;
            fs::rename(FsPath(aside), FsPath(live), ec);
            liveInPlace = !ec;
        }
        RemoveIfPresent(staged);
        if (liveInPlace) RemoveIfPresent(aside);  // else the only copy of the old file
        dm.OpenDatabase(programDir);
        throw;
    }
    RemoveIfPresent(aside);
}

}  // namespace

void SetStepHook(std::function<void(const QString&)> hook) { stepHook() = std::move(hook); }

const QStringList& RestoreSteps() {
    static const QStringList steps{QStringLiteral("copy"),  QStringLiteral("check"),
                                   QStringLiteral("close"), QStringLiteral("lock"),
                                   QStringLiteral("aside"), QStringLiteral("swap"),
                                   QStringLiteral("reopen")};
    return steps;
}

const QStringList& CompactSteps() {
    static const QStringList steps{QStringLiteral("close"),  QStringLiteral("lock"),
                                   QStringLiteral("export"), QStringLiteral("check"),
                                   QStringLiteral("aside"),  QStringLiteral("swap"),
                                   QStringLiteral("reopen")};
    return steps;
}

void CopyFileReplacing(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) FailFile(QStringLiteral("无法读取文件"), source);
    const QFileInfo targetInfo(target);
    QTemporaryFile out(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() +
                       QStringLiteral(".XXXXXX"));
    if (!out.open()) FailFile(QStringLiteral("无法写入文件"), target);
    const QString temporary = out.fileName();  // gives the file its name in the folder
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            FailFile(QStringLiteral("无法复制文件"), target);
    }
    if (in.error() != QFileDevice::NoError || out.size() != in.size() || !SyncToDisk(out))
        FailFile(QStringLiteral("无法复制文件"), target);
    out.close();
    RenameOver(temporary, target);
    // The temporary name no longer exists; nothing is left for the destructor to remove.
}

QString BackupFilePath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("zorv.vqb"));
}

void BackupDatabase(const db::Connection& conn, const QString& folder) {
    if (folder.trimmed().isEmpty()) throw db::Error(QStringLiteral("备份路径不能为空"));
    if (!conn.IsOpen() || conn.InTransaction())
        throw db::Error(QStringLiteral("数据库正在使用中，不能备份"));
    CopyFileReplacing(conn.Path(), BackupFilePath(folder.trimmed()));
}

void RestoreDatabase(TzorvmsDMForm& dm, const QString& programDir, const QString& backupFile) {
    const QString live = TzorvmsDMForm::DatabaseFilePath(programDir);
    const QFileInfo source(backupFile);
    if (source.isSymLink() || !source.isFile())
        FailFile(QStringLiteral("不是可以恢复的文件"), backupFile);
    std::error_code ec;
    if (fs::equivalent(FsPath(backupFile), FsPath(live), ec) || ec)
        FailFile(QStringLiteral("不能用正在使用的数据库文件恢复"), backupFile);

    const QString staged = live + QStringLiteral(".new");
    LiveFileLock lock;
    try {
        BeginStep(QStringLiteral("copy"));
        RemoveIfPresent(staged);
        CopyFileReplacing(backupFile, staged);
        BeginStep(QStringLiteral("check"));
        {
            db::Connection c;
            OpenSound(c, staged, backupFile);
            CheckOwnSchema(c, backupFile);
            PrepareForSwap(c);
        }
        BeginStep(QStringLiteral("close"));
        CloseDatasets(dm);
        BeginStep(QStringLiteral("lock"));
        lock.Take(live);
    } catch (...) {
        RemoveIfPresent(staged);
        throw;
    }
    SwapIn(dm, programDir, staged, lock);
}

void CompactDataFile(TzorvmsDMForm& dm, const QString& programDir) {
    const QString live = TzorvmsDMForm::DatabaseFilePath(programDir);
    const QString compacted = QDir(programDir).filePath(QStringLiteral("data/zorv1.vqd"));
    BeginStep(QStringLiteral("close"));
    CloseDatasets(dm);
    // The data module stays open until no one else is using the file.
    BeginStep(QStringLiteral("lock"));
    LiveFileLock lock;
    lock.Take(live);
    try {
        CloseDataModule(dm);
        RemoveIfPresent(compacted);

        BeginStep(QStringLiteral("export"));
        db::Connection& source = lock.Connection();
        const std::vector<SchemaObject> schema = SchemaOf(source);
        const QString summary = ContentSummary(source, schema);
        // The connection may not create files, so the export goes into an empty one.
        QFile empty(compacted);
        if (!empty.open(QIODevice::NewOnly)) FailFile(QStringLiteral("无法写入文件"), compacted);
        empty.close();
        source.Exec(QStringLiteral("ATTACH DATABASE ?1 AS c KEY ?2"),
                    {QFileInfo(compacted).absoluteFilePath(), QString::fromLatin1(DatabaseKey())});
        source.Scalar(QStringLiteral("SELECT sqlcipher_export('c')"));
        source.Exec(QStringLiteral("DETACH DATABASE c"));

        BeginStep(QStringLiteral("check"));
        db::Connection c;
        OpenSound(c, compacted, compacted);
        if (SchemaOf(c) != schema)
            FailFile(QStringLiteral("数据库文件的结构与原文件不符"), compacted);
        if (ContentSummary(c, schema) != summary)
            FailFile(QStringLiteral("数据库文件的记录与原文件不符"), compacted);
        PrepareForSwap(c);
    } catch (...) {
        RemoveIfPresent(compacted);
        lock.Release();
        dm.OpenDatabase(programDir);
        throw;
    }
    SwapIn(dm, programDir, compacted, lock);
}

QString ExitBackupFolder(const QString& programDir) {
    const QString setting = QString::fromUtf8(ZORV_EXIT_BACKUP_DIR_VALUE);
    return QDir::cleanPath(QDir(programDir).absoluteFilePath(setting));
}

QString ExitBackupFileName(const QDate& day) {
    return QStringLiteral("zorv") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".vqb");
}

bool ExitBackupExpired(const QDate& created, const QDate& today) {
    return created.isValid() && created < today.addDays(-15);
}

QDate FileCreatedDate(const QFileInfo& file) {
    const QDateTime born = file.birthTime();
    return (born.isValid() ? born : file.lastModified()).toLocalTime().date();
}

QStringList PruneExitBackups(const QString& folder, const QDate& today,
                             const std::function<QDate(const QFileInfo&)>& createdDate) {
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.vqb")});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    QStringList deleted;
    for (const QFileInfo& f : dir.entryInfoList()) {
        if (f.isSymLink() || !f.isFile()) continue;
        if (!ExitBackupExpired(createdDate(f), today)) continue;
        if (QFile::remove(f.absoluteFilePath())) deleted << f.fileName();
    }
    return deleted;
}

bool WriteExitBackup(const QString& databaseFile, const QString& folder, const QDate& today,
                     const std::function<QDate(const QFileInfo&)>& createdDate) {
    if (!QDir().mkpath(folder)) return false;
    try {
        CopyFileReplacing(databaseFile, QDir(folder).filePath(ExitBackupFileName(today)));
    } catch (const db::Error&) {
        return false;
    }
    PruneExitBackups(folder, today, createdDate);
    return true;
}

}  // namespace dbfiles

void AutoBackupOnExit() {
    if (!zorvmsDMForm) return;
    const QString programDir = ui::ProgramFolder();
    try {
        dbfiles::CloseDataModule(*zorvmsDMForm);
        dbfiles::WriteExitBackup(TzorvmsDMForm::DatabaseFilePath(programDir),
                                 dbfiles::ExitBackupFolder(programDir), ui::Now().date());
    } catch (...) {
        // The program is ending; a backup that cannot be made must not stop the exit.
    }
}
