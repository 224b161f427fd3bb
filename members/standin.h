// Temporary stand-in for the shared document numbering still being written on another
// branch. Removed when it arrives.
#pragma once

#include <QDate>
#include <QString>

// Prefix + the date as yyyymmdd + a four-digit daily sequence over table.numberColumn.
QString NextDocumentNumber(const QString& prefix, const QString& table, const QString& numberColumn,
                           const QString& dateColumn, const QDate& date);
