/*
 * Sets up program folders for the benchmarks, either with a newly created database or with a copy
 * of a generated house, and opens the data module on them.
 */
#include "common/folder.h"

#include <QDir>

#include "core/schema.h"
#include "core/zorvmsDM.h"

namespace benchsupport {

void WriteNewDatabase(const QString& folder) {
    QDir(folder).mkpath(QStringLiteral("data"));
    CreateDatabase(TzorvmsDMForm::DatabaseFilePath(folder), DatabaseKey(), InitialAdminPassword());
}

void OpenNewDatabase(const QString& folder) {
    WriteNewDatabase(folder);
    // The global is set before OpenDatabase runs on it.
    zorvmsDMForm = new TzorvmsDMForm;
    zorvmsDMForm->OpenDatabase(folder);
}

OpenedHouse::OpenedHouse(History history) {
    // The file has to be in place before the data module opens it.
    PlaceHouse(dir.path(), history);
    dm.OpenDatabase(dir.path());
    dm.mainADOC.ExecScript(QStringLiteral("PRAGMA synchronous=OFF"));
}

}  // namespace benchsupport
