// Date and time fields typed through input masks, and the time windows of the query windows:
// a date field and a time field per bound (or a date field alone, the whole day), both bounds
// inclusive.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

class QLineEdit;

namespace ui {

// Gives a line edit the mask of a date field ("yyyy-mm-dd") or of a time field ("hh:nn:ss"),
// widened where its layout is too narrow for the whole text in the field's font.
void MakeDateField(QLineEdit* edit);
void MakeTimeField(QLineEdit* edit);

// The date or time a field's text stands for; invalid when the text is not one.
QDate DateOf(const QString& text);
QTime TimeOf(const QString& text);

// Reads a time field that must hold a time of day ("00:00:00" to "23:59:59"). On any other
// text says so (name + "不是有效的时间，请重新输入！", warning icon), puts the focus on the
// field and returns false.
bool ReadTime(QLineEdit* field, const QString& name, QTime* time);

// The first and the last second of a day: "00:00:00" and "23:59:59".
QDateTime DayStart(const QDate& day);
QDateTime DayEnd(const QDate& day);

// Shows a day's whole window in the fields, as the openers preset today: both dates the day,
// the start time "00:00:00", the end time "23:59:59". Time fields may be null (a window of
// dates only).
void ShowWholeDay(const QDate& day, QLineEdit* startDate, QLineEdit* startTime, QLineEdit* endDate,
                  QLineEdit* endTime);

// Shows a date-time in a date field and a time field; an invalid one empties both.
void ShowDateTime(QLineEdit* date, QLineEdit* time, const QDateTime& at);

// A date-time typed as a date field and a time field. On a bad text shows the message, puts
// the focus on the field at fault and returns false.
bool ReadDateTime(QLineEdit* date, QLineEdit* time, const QString& message, QDateTime* out);

// A time window typed as a date field and a time field per bound. Checks both bounds; on a
// bad text says so ("起始时间不是有效的日期和时间，请重新输入！"), puts the focus on the field
// at fault and returns false.
bool ReadTimeWindow(QLineEdit* startDate, QLineEdit* startTime, QLineEdit* endDate,
                    QLineEdit* endTime, QDateTime* from, QDateTime* to);

// A window of whole days typed as two date fields: from the start day's "00:00:00" to the end
// day's "23:59:59". On a bad date says so ("起始日期不是有效的日期，请重新输入！"), puts the
// focus on the field and returns false.
bool ReadDateWindow(QLineEdit* startDate, QLineEdit* endDate, QDateTime* from, QDateTime* to);

}  // namespace ui
