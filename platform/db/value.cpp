#include "platform/db/value.h"

#include "platform/db/error.h"

namespace db {

QString DateTimeText(const QDateTime& dt) {
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
QString DateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString TimeText(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

StoredValue ToStored(const QVariant& v) {
    StoredValue s;
    if (!v.isValid() || v.isNull()) return s;
    switch (v.typeId()) {
        case QMetaType::Bool:
            s.kind = StoredValue::Integer;
            s.i = v.toBool() ? 1 : 0;
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            s.kind = StoredValue::Integer;
            s.i = v.toLongLong();
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            s.kind = StoredValue::Real;
            s.d = v.toDouble();
            break;
        case QMetaType::QString:
            s.kind = StoredValue::Text;
            s.text = v.toString();
            break;
        case QMetaType::QByteArray:
            s.kind = StoredValue::Blob;
            s.blob = v.toByteArray();
            break;
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            if (!dt.isValid()) return s;
            s.kind = StoredValue::Text;
            s.text = DateTimeText(dt);
            break;
        }
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            if (!d.isValid()) return s;
            s.kind = StoredValue::Text;
            s.text = DateText(d);
            break;
        }
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            if (!t.isValid()) return s;
            s.kind = StoredValue::Text;
            s.text = TimeText(t);
            break;
        }
        default:
            throw Error(QStringLiteral("不支持的参数类型：%1").arg(QString::fromLatin1(v.typeName())));
    }
    return s;
}

QDateTime ParseDateTime(const QString& raw) {
    const QString s = raw.trimmed();
    static const char* const kShapes[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss",
                                          "yyyy-MM-dd HH:mm", "yyyy-MM-dd"};
    for (const char* shape : kShapes) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(shape));
        if (dt.isValid()) return dt;
    }
    const QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    if (t.isValid()) return QDateTime(QDate(1899, 12, 30), t);
    return {};
}

bool IsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

QString AsString(const QVariant& v) {
    if (IsNull(v)) return {};
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

qint64 AsInteger(const QVariant& v) {
    if (IsNull(v)) return 0;
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Bool:
            return v.toLongLong();
        case QMetaType::Double:
            return qint64(v.toDouble());
        default: {
            bool ok = false;
            const QString s = v.toString().trimmed();
            const qint64 i = s.toLongLong(&ok);
            if (ok) return i;
            const double d = s.toDouble(&ok);
            return ok ? qint64(d) : 0;
        }
    }
}

double AsFloat(const QVariant& v) {
    if (IsNull(v)) return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}

bool AsBoolean(const QVariant& v) {
    if (IsNull(v)) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return !(s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("false"));
    }
    return v.toDouble() != 0;
}

QDateTime AsDateTime(const QVariant& v) {
    if (IsNull(v)) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    return ParseDateTime(v.toString());
}

}  // namespace db
