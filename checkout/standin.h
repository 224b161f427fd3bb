// Temporary stand-in for the shared document numbering, which is being written elsewhere;
// removed when the shared one arrives.
#pragma once

#include <QDate>
#include <QString>

// The next number for date: prefix + yyyymmdd + one more than the four-digit sequence of the
// day's highest number in table.numberColumn (rows whose dateColumn equals date), 1 first.
QString NextDocumentNumber(const QString& prefix, const QString& table, const QString& numberColumn,
                           const QString& dateColumn, const QDate& date);
