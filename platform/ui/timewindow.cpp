/*
 * Turns masked line edits into dates and times and back: the Make functions set mask and width,
 * the Show functions write values, the Read functions parse and check them. Parsing goes through
 * DateOf and TimeOf, so the masks, the two formats and the shapes measured for the width have to
 * change together. A reader that meets bad text hands the field and the message to Refuse and
 * returns its result.
 */
#include "platform/ui/timewindow.h"

#include <QFontMetrics>
#include <algorithm>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/ui/fields.h"
#include "platform/ui/shell.h"

namespace ui {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// Widens a masked field so that its whole text shows in the field's own font: the layouts give
// these fields a fixed width that a larger desktop font would otherwise cut ("5-03-09").
void FitToMask(QLineEdit* edit, const QString& shape) {
    const QFontMetrics fm(edit->font());
    int digit = 0;
    // Digits can differ in width in a proportional font, so each "0" of the shape counts as the
    // widest digit and any date or time fits.
    for (QChar c : QStringLiteral("0123456789")) digit = std::max(digit, fm.horizontalAdvance(c));
    int text = 0;
    for (QChar c : shape) text += c == QLatin1Char('0') ? digit : fm.horizontalAdvance(c);
    const QMargins margins = edit->textMargins() + edit->contentsMargins();
    // The line edit's own inner margin (2 px a side) and room for the cursor.
    const int inner = text + margins.left() + margins.right() + 2 * 2 + 2;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const int width = edit->style()
                          ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, fm.height()), edit)
                          .width();
    if (edit->minimumWidth() < width) edit->setMinimumWidth(width);
    if (edit->maximumWidth() < width) edit->setMaximumWidth(width);
}

}  // namespace

void MakeDateField(QLineEdit* edit) {
    // The mask admits digits but knows no calendar: "2024-13-45" can be typed, and DateOf then
    // gives an invalid date.
    edit->setInputMask(QStringLiteral("9999-99-99;_"));
    FitToMask(edit, QStringLiteral("0000-00-00"));
}

void MakeTimeField(QLineEdit* edit) {
    edit->setInputMask(QStringLiteral("99:99:99;_"));
    FitToMask(edit, QStringLiteral("00:00:00"));
}

QDate DateOf(const QString& text) { return QDate::fromString(text.trimmed(), kDateFormat); }

QTime TimeOf(const QString& text) { return QTime::fromString(text.trimmed(), kTimeFormat); }

// Midnight is a valid QTime, so "00:00:00" is accepted; *time keeps its old value on a refusal.
bool ReadTime(QLineEdit* field, const QString& name, QTime* time) {
    const QTime t = TimeOf(field->text());
    if (!t.isValid()) return Refuse(field, name + QStringLiteral("不是有效的时间，请重新输入！"));
    *time = t;
    return true;
}

QDateTime DayStart(const QDate& day) { return QDateTime(day, QTime(0, 0, 0)); }

QDateTime DayEnd(const QDate& day) { return QDateTime(day, QTime(23, 59, 59)); }

void ShowWholeDay(const QDate& day, QLineEdit* startDate, QLineEdit* startTime, QLineEdit* endDate,
                  QLineEdit* endTime) {
    const QString date = day.toString(kDateFormat);
    startDate->setText(date);
    endDate->setText(date);
    if (startTime) startTime->setText(QStringLiteral("00:00:00"));
    if (endTime) endTime->setText(QStringLiteral("23:59:59"));
}

void ShowDateTime(QLineEdit* date, QLineEdit* time, const QDateTime& at) {
    date->setText(at.date().toString(kDateFormat));
    time->setText(at.time().toString(kTimeFormat));
}

bool ReadDateTime(QLineEdit* date, QLineEdit* time, const QString& message, QDateTime* out) {
    const QDate d = DateOf(date->text());
    const QTime t = TimeOf(time->text());
    // A local time that a clock change skips is no time either.
    const QDateTime at(d, t);
    // QDateTime takes midnight when its date is valid and its time is not, so t needs its own
    // test. The date is blamed first: "2024-02-30" goes to the date field whatever the time,
    // "2024-02-28" with "25:00:00" to the time field.
    if (!d.isValid() || !t.isValid() || !at.isValid())
        return Refuse(d.isValid() ? time : date, message);
    *out = at;
    return true;
}

bool ReadTimeWindow(QLineEdit* startDate, QLineEdit* startTime, QLineEdit* endDate,
                    QLineEdit* endTime, QDateTime* from, QDateTime* to) {
    // The && stops at a bad start, so one message shows at a time. *from is already written when
    // the end is refused, so use both values only when the result is true.
    return ReadDateTime(startDate, startTime,
                        QStringLiteral("起始时间不是有效的日期和时间，请重新输入！"), from) &&
           ReadDateTime(endDate, endTime,
                        QStringLiteral("终止时间不是有效的日期和时间，请重新输入！"), to);
}

bool ReadDateWindow(QLineEdit* startDate, QLineEdit* endDate, QDateTime* from, QDateTime* to) {
    const QDate start = DateOf(startDate->text());
    if (!start.isValid())
        return Refuse(startDate, QStringLiteral("起始日期不是有效的日期，请重新输入！"));
    // Both dates are checked before either output is written. The same day typed twice gives that
    // one day, 00:00:00 to 23:59:59.
    const QDate end = DateOf(endDate->text());
    if (!end.isValid())
        return Refuse(endDate, QStringLiteral("终止日期不是有效的日期，请重新输入！"));
    *from = DayStart(start);
    *to = DayEnd(end);
    return true;
}

}  // namespace ui
