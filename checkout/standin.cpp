/*
 * Builds a day's next document number from the highest one stored.
 */
#include "checkout/standin.h"

#include "core/zorvmsDM.h"

QString NextDocumentNumber(const QString& prefix, const QString& table, const QString& numberColumn,
                           const QString& dateColumn, const QDate& date) {
    db::Dataset& q = zorvmsDMForm->ADODS_list;
    q.Close();
    q.SetSQL(QStringLiteral("select [%1] from [%2] where [%3]=:rq order by [%1] DESC")
                 .arg(numberColumn, table, dateColumn));
    q.SetParam(QStringLiteral("rq"), date);
    q.Open();
    int next = 1;
    // Skips ten characters, a two-letter prefix and the eight-digit date: a highest number ending
    // in 0012 gives 13, written 0013.
    if (!q.IsEmpty()) next = q.Fields(0).AsString().mid(10, 4).toInt() + 1;
    q.Close();
    return prefix + date.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
}
