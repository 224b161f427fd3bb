#include "core/docnumber.h"

#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"

namespace {

// A bracketed name; a name that could close the bracket is refused outright.
QString Quoted(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')))
        throw std::invalid_argument("invalid table or column name");
    return QLatin1Char('[') + name + QLatin1Char(']');
}

}  // namespace

QString NextDocumentNumber(const QString& prefix, const QString& table, const QString& numberColumn,
                           const QString& dateColumn, const QDate& date) {
    db::Dataset q(&zorvmsDMForm->mainADOC,
                  QStringLiteral("select %1 from %2 where %3=:jdrq order by %1 DESC")
                      .arg(Quoted(numberColumn), Quoted(table), Quoted(dateColumn)));
    q.SetParam(QStringLiteral("jdrq"), date);
    q.Open();
    int last = 0;
    if (!q.IsEmpty()) {
        const QString highest = q.Fields(0).AsString();
        bool ok = false;
        last = highest.mid(10, 4).toInt(&ok);
        if (!ok || last < 0)
            throw DocumentNumberError(
                QStringLiteral("单号%1的序号无法识别，不能生成新的单号！").arg(highest));
    }
    if (last >= kMaxDailyDocumentNumber)
        throw DocumentNumberError(QStringLiteral("%1单号今天已用到%2，当天不能再生成新的单号！")
                                      .arg(prefix)
                                      .arg(kMaxDailyDocumentNumber));
    return prefix + date.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0'));
}
