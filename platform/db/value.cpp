#include "platform/db/value.h"

#include <QtGlobal>
#include <ctime>

#include "platform/db/error.h"

namespace db {

QString DateTimeText(const QDateTime& dt) {
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
QString DateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString TimeText(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

namespace {

bool IsWholeNumber(int type) {
    switch (type) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

}  // namespace

void CheckStorable(const QVariant& v) {
    if (!v.isValid() || v.isNull() || IsWholeNumber(v.typeId())) return;
    switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::QString:
        case QMetaType::QByteArray:
        case QMetaType::QDateTime:
        case QMetaType::QDate:
        case QMetaType::QTime:
            return;
        default:
            throw Error(
                QStringLiteral("不支持的参数类型：%1").arg(QString::fromLatin1(v.typeName())));
    }
}

StoredValue ToStored(const QVariant& v) {
    StoredValue s;
    CheckStorable(v);
    if (!v.isValid() || v.isNull()) return s;
    if (IsWholeNumber(v.typeId())) {
        s.kind = StoredValue::Integer;
        s.i = v.toLongLong();
        return s;
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            s.kind = StoredValue::Integer;
            s.i = v.toBool() ? 1 : 0;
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
            break;
    }
    return s;
}

namespace {

// Qt converts every local date-time through the C library, which calls tzset() first. With
// TZ unset, glibc then checks the zone file on disk again on every conversion. Naming the file
// it would read anyway (the system's default zone) in TZ makes that a comparison of two
// strings, so the zone is resolved once, when the first stored date is read.
void ResolveLocalZoneOnce() {
#if defined(__GLIBC__)
    static const bool resolved = [] {
        if (qEnvironmentVariableIsSet("TZ")) return false;
        qputenv("TZ", ":/etc/localtime");
        tzset();
        return true;
    }();
    (void)resolved;
#endif
}

// The value of count digits at text, or -1 when one of them is not a digit.
int DigitsAt(const QChar* text, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-MM-dd" at text; invalid when a character is out of place or the day does not exist.
QDate DateAt(const QChar* text) {
    if (text[4] != u'-' || text[7] != u'-') return {};
    const int y = DigitsAt(text, 4), m = DigitsAt(text + 5, 2), d = DigitsAt(text + 8, 2);
    if (y < 0 || m < 0 || d < 0) return {};
    return QDate(y, m, d);
}

// "HH:mm:ss" at text; invalid when a character is out of place or the time does not exist.
QTime TimeAt(const QChar* text) {
    if (text[2] != u':' || text[5] != u':') return {};
    const int h = DigitsAt(text, 2), m = DigitsAt(text + 3, 2), s = DigitsAt(text + 6, 2);
    if (h < 0 || m < 0 || s < 0) return {};
    return QTime(h, m, s);
}

// The shapes the program writes, read by position: "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd" and
// "HH:mm:ss" with valid values. Anything else gives an invalid date-time, and the caller
// reads it with the general parser.
QDateTime ParseStoredShape(const QString& s) {
    const QChar* p = s.constData();
    switch (s.size()) {
        case 19: {
            if (p[10] != u' ') return {};
            const QDate d = DateAt(p);
            const QTime t = d.isValid() ? TimeAt(p + 11) : QTime();
            return t.isValid() ? QDateTime(d, t) : QDateTime();
        }
        case 10: {
            const QDate d = DateAt(p);
            return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
        }
        case 8: {
            const QTime t = TimeAt(p);
            return t.isValid() ? QDateTime(QDate(1899, 12, 30), t) : QDateTime();
        }
        default:
            return {};
    }
}

// Every shape the program accepts, through Qt's format parser: a time of day without its
// leading zero or without seconds, and blanks around the text.
QDateTime ParseAnyShape(const QString& raw) {
    const QString s = raw.trimmed();
    if (s.isEmpty()) return {};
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

}  // namespace

QDateTime ParseDateTime(const QString& raw) {
    ResolveLocalZoneOnce();
    // A stored shape read by position gives what the general parser gives; a text it cannot
    // read (another shape, a day that does not exist, a local time skipped by a clock change)
    // goes to the general parser, so what it refuses stays refused.
    const QDateTime dt = ParseStoredShape(raw);
    return dt.isValid() ? dt : ParseAnyShape(raw);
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
