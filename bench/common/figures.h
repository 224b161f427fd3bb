// Benchmark helper: checks that the program's way and its floor give the same figures, row by
// row, every number compared to the cent, before either is timed.
#pragma once

#include <sqlcipher/sqlite3.h>

#include <QStringList>
#include <initializer_list>
#include <vector>

namespace benchsupport {

// The rows of a select run on the connection, each as its columns' texts: numbers formatted
// to the cent ("12.50"), null as an empty text, other texts as they are.
using FigureRows = std::vector<QStringList>;
FigureRows ReadFigures(sqlite3* db, const char* select, std::initializer_list<QString> values = {});

// The rows, each as its texts: for figures a floor computes in memory.
QStringList Figures(std::initializer_list<QVariant> values);

// Prints "<what>: N rows, figures agree to the cent", or DIFFER with the first row that does,
// and returns whether they agree. With `anyOrder` the rows are compared sorted.
bool SameFigures(const char* what, FigureRows program, FigureRows floor, bool anyOrder = false);

}  // namespace benchsupport
