// Typed values for statements: the one place that turns C++/Qt values into the text, number
// or blob SQLite stores, and that reads stored values back in the shapes the forms ask for.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace db {

// How a parameter value is stored. Dates and times become canonical text so that text
// comparisons in SQL order them correctly:
//   QDateTime -> "yyyy-MM-dd hh:mm:ss"   QDate -> "yyyy-MM-dd"   QTime -> "hh:mm:ss"
// bool -> 1/0, integers -> INTEGER, double -> REAL, QString -> TEXT, QByteArray -> BLOB,
// a null or invalid QVariant -> NULL.
struct StoredValue {
    enum Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Null;
    qint64 i = 0;
    double d = 0;
    QString text;
    QByteArray blob;
};

// Converts a bound value; throws db::Error for a type it does not know (never a silent
// generic conversion, which would write "T" and milliseconds into date-time columns).
StoredValue ToStored(const QVariant& v);
// Throws as ToStored does for a type it does not know, without converting the value.
void CheckStorable(const QVariant& v);

QString DateTimeText(const QDateTime& dt);
QString DateText(const QDate& d);
QString TimeText(const QTime& t);

// Parses the canonical shapes back: "yyyy-MM-dd HH:mm:ss", a date alone (midnight) or a time
// alone (on 1899-12-30), as local time. The stored shapes are read by position; blanks around
// the text, an hour without its leading zero and "yyyy-MM-dd HH:mm" are read too. Invalid
// otherwise, and for a local time a clock change skips.
QDateTime ParseDateTime(const QString& s);

// Reading a stored value (as it came from the database: null, qint64, double, QString or
// QByteArray) in the shape a caller asks for.
QString AsString(const QVariant& v);
qint64 AsInteger(const QVariant& v);
double AsFloat(const QVariant& v);
bool AsBoolean(const QVariant& v);
QDateTime AsDateTime(const QVariant& v);
bool IsNull(const QVariant& v);

}  // namespace db
