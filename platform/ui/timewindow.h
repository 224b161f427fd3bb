// Date and time fields typed through input masks, the time window they make, and grids that
// show a shared dataset and follow its current row.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <vector>

class QLineEdit;
class QTableView;

namespace db {
class Dataset;
class DatasetModel;
}  // namespace db

namespace ui {

// Gives a line edit the mask of a date field ("yyyy-mm-dd") or of a time field ("hh:nn:ss").
void MakeDateField(QLineEdit* edit);
void MakeTimeField(QLineEdit* edit);

// The date or time a field's text stands for; invalid when the text is not one.
QDate DateOf(const QString& text);
QTime TimeOf(const QString& text);

// The first and the last second of a day: "00:00:00" and "23:59:59".
QDateTime DayStart(const QDate& day);
QDateTime DayEnd(const QDate& day);

// Shows a date-time in a date field and a time field; an invalid one empties both.
void ShowDateTime(QLineEdit* date, QLineEdit* time, const QDateTime& at);

// A time window typed as a date field and a time field per bound. Checks both bounds; on a
// bad text says so, puts the focus on the field at fault and returns false.
bool ReadTimeWindow(QLineEdit* startDate, QLineEdit* startTime, QLineEdit* endDate,
                    QLineEdit* endTime, QDateTime* from, QDateTime* to);

// Shows a dataset in a read-only grid with whole-row selection and the standard cell
// painting; the grid's selected row and the dataset's current row follow each other.
db::DatasetModel* BindGrid(QTableView* view, db::Dataset* ds);

// Hides the named columns, gives the "0.00" format to the money columns and lays the grid out
// with the widths of its visible columns (titles centred).
void LayoutGrid(QTableView* view, const std::vector<int>& widths,
                const std::vector<QString>& hidden = {}, const std::vector<QString>& money = {});

}  // namespace ui
