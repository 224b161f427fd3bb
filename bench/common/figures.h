// Benchmark helper: the figures each side of a comparison gives, so that the ratio printer can
// check that both sides did the same work (ratio.h) before it compares their times.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <string>

namespace benchsupport {

// The rows of a select as text, one line a row and '|' between columns: numbers rounded to
// cents (an integer and a real of the same value read alike), texts as they are, NULL as
// "null". Give the select an order, so that both sides list their rows alike.
QString Rows(sqlite3* db, const char* sql, std::initializer_list<QVariant> values = {});

// Every row of a table, ordered by all its columns.
QString TableRows(sqlite3* db, const char* table);

// Tells the ratio printer what this side gave: the benchmark's label becomes "figures" and a
// short hash of the text, which the printer compares with the other side's.
void Record(benchmark::State& state, const QString& figures);

// The text recorded under a label, empty when none was.
QString RecordedFigures(const std::string& label);

}  // namespace benchsupport
