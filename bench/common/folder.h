// Benchmark helper: a program folder with a new database, as the build ships it.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "common/house.h"
#include "core/zorvmsDM.h"

namespace benchsupport {

// Makes folder/data and writes a new database there, keyed and with the first password as the
// build sets them.
void WriteNewDatabase(const QString& folder);

// The same, then creates the data module (zorvmsDMForm) on it and opens the database.
void OpenNewDatabase(const QString& folder);

// A generated house in a temporary program folder, opened by a data module of its own, with
// the disk's flush at each commit switched off: it is the same for both ways compared and only
// adds noise.
struct OpenedHouse {
    QTemporaryDir dir;
    TzorvmsDMForm dm;
    explicit OpenedHouse(History history);
};

// One house of each history for the whole run, made at its first use and kept: H is built
// from its history (OpenedHouse, or a benchmark's own house around one).
template <class H>
H& KeptHouse(History history) {
    static std::map<History, std::unique_ptr<H>> houses;
    std::unique_ptr<H>& h = houses[history];
    if (!h) h = std::make_unique<H>(history);
    return *h;
}

}  // namespace benchsupport
