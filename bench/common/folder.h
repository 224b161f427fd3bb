// Benchmark helper: a program folder with a new database, as the build ships it.
#pragma once

#include <QString>

namespace benchsupport {

// Makes folder/data and writes a new database there, keyed and with the first password as the
// build sets them.
void WriteNewDatabase(const QString& folder);

// The same, then creates the data module (zorvmsDMForm) on it and opens the database.
void OpenNewDatabase(const QString& folder);

}  // namespace benchsupport
