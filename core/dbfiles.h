// Database file care: the manual backup copy, restore from a backup, compacting, and the backup
// made at every exit, each done so that a failure never leaves a damaged database behind.
#pragma once

#include <QDate>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>

class TzorvmsDMForm;

namespace db {
class Connection;
}

namespace dbfiles {

// Copies source to target through a temporary file in the target's folder that is flushed to
// disk and then renamed over the target, so the target is either the old file or the complete
// copy. A link at the target's name is replaced, never written through. Throws db::Error.
void CopyFileReplacing(const QString& source, const QString& target);

// The file the manual backup writes into a folder: folder + "/zorv.vqb".
QString BackupFilePath(const QString& folder);

// Copies the open database file to BackupFilePath(folder). Refuses an empty folder and a
// connection inside a transaction. On failure an older backup in that folder stays as it was.
void BackupDatabase(const db::Connection& conn, const QString& folder);

// Replaces the program's database with a copy of backupFile. The file must be a regular file,
// not the database itself, open with the database password, be sound and hold the program's
// own schema (CheckOwnSchema: its tables exactly, no view, no trigger, no index of another's);
// it is checked on a copy, which then gets the program's missing indexes and its instant
// reminders emptied before the running database is touched. The swap needs an exclusive lock
// on the running database: it is refused while another connection is inside a read or write
// transaction on it. The current file is kept aside until the new one has been opened; on any
// failure it is put back, the data module is reopened on it and db::Error is thrown.
void RestoreDatabase(TzorvmsDMForm& dm, const QString& programDir, const QString& backupFile);

// Compacts the program's database: takes an exclusive lock on it (refused while another
// connection is inside a read or write transaction on it), closes the data module, exports
// the file into data/zorv1.vqd keyed with the same password, checks that the copy holds the
// same schema, row counts and autonumber counters, empties its instant reminders, renames it
// over the original and reopens the data module. On failure the original is in place, the
// data module is open on it, the copy is removed and db::Error is thrown.
void CompactDataFile(TzorvmsDMForm& dm, const QString& programDir);

// The steps restore and compacting go through, in order.
const QStringList& RestoreSteps();
const QStringList& CompactSteps();
// Test hook: called with each step's name as the step begins; an exception it throws is
// treated as that step's failure. Empty: none.
void SetStepHook(std::function<void(const QString& step)> hook);

// The folder of the exit backup: the build setting, taken under the program's folder when it
// is a relative path.
QString ExitBackupFolder(const QString& programDir);
// "zorv" + the date as "yymmdd" + ".vqb".
QString ExitBackupFileName(const QDate& day);
// An exit backup made on `created` is deleted on `today` when it is more than 15 days old
// (local calendar days: made 15 days ago it is kept, 16 days ago it goes).
bool ExitBackupExpired(const QDate& created, const QDate& today);
// The local calendar day a file was made: its creation time where the file system records
// one, otherwise its last modification.
QDate FileCreatedDate(const QFileInfo& file);

// Deletes the expired ".vqb" files directly in folder. Only regular files are deleted; links
// and folders are left alone. Returns the names deleted.
QStringList PruneExitBackups(
    const QString& folder, const QDate& today,
    const std::function<QDate(const QFileInfo&)>& createdDate = FileCreatedDate);

// Copies databaseFile into folder (created when missing) as today's exit backup, then prunes
// the expired backups there. Returns false, deleting nothing, when the folder cannot be made
// or the copy fails.
bool WriteExitBackup(const QString& databaseFile, const QString& folder, const QDate& today,
                     const std::function<QDate(const QFileInfo&)>& createdDate = FileCreatedDate);

}  // namespace dbfiles

// The backup made when the program ends: closes the data module's connection, copies the
// database into the exit backup folder and deletes the backups there older than 15 days.
// Never throws; a backup that cannot be made is skipped and the exit goes on.
void AutoBackupOnExit();
