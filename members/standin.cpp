/*
 * Derives a document number from the highest one stored for the same date.
 */
#include "members/standin.h"

#include "core/zorvmsDM.h"

QString NextDocumentNumber(const QString& prefix, const QString& table, const QString& numberColumn,
                           const QString& dateColumn, const QDate& date) {
    const QVariant last = zorvmsDMForm->mainADOC.Scalar(
        QStringLiteral("select [%1] from [%2] where [%3]=?1 order by [%1] DESC")
            .arg(numberColumn, table, dateColumn),
        {date});
    // With a two-character prefix, "AB202405170012" yields 12 and the next number ends in 0013; a
    // day without numbers starts at 0001.
    const int n = db::IsNull(last) ? 0 : db::AsString(last).mid(10, 4).toInt();
    return prefix + date.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
}
