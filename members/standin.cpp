#include "members/standin.h"

#include "core/zorvmsDM.h"
#include "platform/ui/shell.h"

const QString kSuperUser = QStringLiteral("超级用户");
QString CurrentOperator;

bool CheckOperatorRight(const QString& functionName) {
    if (CurrentOperator == kSuperUser) return true;
    db::Dataset& q = zorvmsDMForm->ADOQ_findgzqx;
    q.Close();
    q.SetParam(QStringLiteral("czry"), CurrentOperator);
    q.SetParam(QStringLiteral("gnmc"), functionName);
    q.Open();
    const QVariant right = q.IsEmpty() ? QVariant() : q.Fields(0).Value();
    if (db::IsNull(right) || db::AsBoolean(right)) return true;
    ui::Fail(QStringLiteral("对不起，您无权进行") + functionName + QStringLiteral("操作！"));
    return false;
}

QString NextDocumentNumber(const QString& prefix, const QString& table,
                           const QString& numberColumn, const QString& dateColumn) {
    const QDate today = ui::Now().date();
    const QVariant last = zorvmsDMForm->mainADOC.Scalar(
        QStringLiteral("select %1 from %2 where %3=?1 order by %1 DESC")
            .arg(numberColumn, table, dateColumn),
        {today});
    const int n = db::IsNull(last) ? 0 : db::AsString(last).mid(10, 4).toInt();
    return prefix + today.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
}
