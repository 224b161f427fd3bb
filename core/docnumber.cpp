#include "core/docnumber.h"

#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/run.h"

namespace {

QString Bracketed(const char* name) {
    return QLatin1Char('[') + QString::fromUtf8(name) + QLatin1Char(']');
}

}  // namespace

const DocumentKindRow& DocumentKindOf(DocumentKind kind) {
    for (const DocumentKindRow& row : kDocumentKinds)
        if (row.kind == kind) return row;
    throw std::invalid_argument("document kind without a row in kDocumentKinds");
}

QString NextDocumentNumber(DocumentKind kind, const QDate& date) {
    const DocumentKindRow& k = DocumentKindOf(kind);
    const QString prefix = QString::fromLatin1(k.prefix);
    db::Dataset q(&zorvmsDMForm->mainADOC,
                  QStringLiteral("select %1 from %2 where %3=:jdrq order by %1 DESC")
                      .arg(Bracketed(k.numberColumn), Bracketed(k.table), Bracketed(k.dateColumn)));
    db::Reopen(q, {{"jdrq", date}});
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
