// Query windows, in one shape (the business queries, the finance window, the goods and stock
// windows): "查询" reads and checks the time window typed in the window's fields, reads the rows
// for it (the grid's query reopened, or the summary table the grid shows rebuilt in one
// transaction), then filters the grid's dataset and lays the grid out, and keeps the window so
// that "打印" names the window of the rows it prints.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QTableView;

namespace db {
class Dataset;
class DatasetModel;
}  // namespace db
namespace report {
class ReportForm;
}

namespace query {

// A time window as read: both bounds inclusive; a window of whole days when it was typed as
// dates alone.
struct Window {
    QDateTime from;
    QDateTime to;
    bool wholeDays = false;
    // The whole days first to last.
    static Window Days(const QDate& first, const QDate& last);
    // The bounds as a printout names them: "yyyy-mm-dd hh:nn:ss", or "yyyy-mm-dd" for days.
    QString StartText() const;
    QString EndText() const;
};

// The widths of a grid's visible columns, its hidden columns and its money columns.
struct GridLayout {
    std::vector<int> widths;
    std::vector<QString> hidden = {};
    std::vector<QString> money = {};
};

// The fields a grid's time window is typed in: a date and a time field per bound, or date
// fields alone (the time fields null) for whole days. All null: a grid without a window.
struct WindowFields {
    QLineEdit* startDate = nullptr;
    QLineEdit* startTime = nullptr;
    QLineEdit* endDate = nullptr;
    QLineEdit* endTime = nullptr;
};

// The labels a report's print handler sets, by name.
using Labels = std::vector<std::pair<QString, QString>>;

// caption + now as "yyyy-mm-dd hh:nn:ss" + four blanks: the print time of a printout
// ("打印时间："), or of a printed document under its own caption.
QString PrintTime(const QString& caption = QStringLiteral("打印时间："));

// caption + start + " 至 " + end: the period a printout covers.
QString Period(const QString& caption, const QString& start, const QString& end);

// QRLabel2 = Period(caption, start, end), QRLabel3 = the print time.
Labels PeriodAndPrintTime(const QString& caption, const QString& start, const QString& end);

// Sets the labels of the report and opens its preview.
void Preview(report::ReportForm* form, const Labels& labels);

// The two labels that name a printout's window: startLabel = startCaption + the start,
// endLabel = endCaption + the end.
std::function<Labels(const Window&)> BoundLabels(
    const QString& startLabel, const QString& endLabel,
    const QString& startCaption = QStringLiteral("起始时间："),
    const QString& endCaption = QStringLiteral("终止时间："));

// The two labels of the finance printouts: QRLabel2 "统计日期：" + start + " 至 " + end,
// QRLabel3 the print time.
Labels DateWindowAndPrintTime(const Window& window);

// Fills a choice list with its first entry, the one that filters nothing ("所有项目",
// "所有仓库", "所有收银员"), and the names, and selects the first.
void FillChoices(QComboBox* box, const QString& first, const QStringList& names);

// The condition that the column equals the choice; none when the choice is all, the entry
// that filters nothing.
QStringList IfChosen(const QString& column, const QString& choice, const QString& all);
// The condition that the column contains the typed text, trimmed; none when it is blank.
QStringList IfTyped(const QString& column, const QString& typed);

// Rebuilds summary tables: the views that show them are closed, write runs in one transaction
// under the busy cursor, and the views are opened again only after the commit. When write
// throws, the transaction is rolled back (each table keeps its last complete rows), the views
// stay closed and the error goes on to the caller's standard error report.
void RebuildTables(std::initializer_list<db::Dataset*> views, const std::function<void()>& write);

// One grid of a query window, with the fields of its time window.
class QueryGrid {
public:
    using RowColour = std::function<QColor(int row)>;

    // Binds the grid to the view (its text colour following each row when colour is given)
    // and gives the fields their masks.
    QueryGrid(db::Dataset& view, QTableView* grid, GridLayout layout, WindowFields fields = {},
              RowColour colour = nullptr);

    // The list that reopening, filtering, printing and Close act on.
    db::Dataset& View() const { return *view_; }

    // A grid that shows one of several lists of the same layout in turn (every warehouse, one
    // warehouse): Also names another list, which the grid follows while it shows it; Use
    // makes one of them the view, which the grid shows from the next Layout. Close closes
    // them all.
    void Also(db::Dataset& other);
    void Use(db::Dataset& view);

    // Shows today's whole day in the fields, as the openers preset them.
    void ShowToday() const;

    // Reads the typed window; refuses a bad bound (message, focus on the field) with false.
    bool ReadWindow(Window* window) const;

    // "查询": reads the window and, when it is good, runs load for it (which reads the rows:
    // Reopen, or a rebuild through RebuildTables), then Show with the conditions. False when a
    // bound was refused; nothing is read then.
    bool Query(const std::function<void(const Window&)>& load, const QStringList& conditions = {});

    // Reopens the view's own query with the window's bounds bound to the two parameters.
    void Reopen(const Window& window, const char* fromParam, const char* toParam) const;

    // After the rows were read for the window: the view's filter (the conditions joined by
    // "and"; none switches it off), the grid's layout, and the window kept for printing.
    void Show(const Window& window, const QStringList& conditions = {});

    // Sets the view's filter again (none switches it off), keeping its rows.
    void Filter(const QStringList& conditions) const;
    // Lays the grid out for the view's columns (showing the view first when the grid showed
    // another list).
    void Layout() const;

    // Switches the view's filter off and closes it (and every list named by Also), as the
    // window does when it closes.
    void Close() const;

    // The window the rows shown were read for.
    const Window& Shown() const { return shown_; }

    // "打印": previews the report of the rows shown, with the labels that the function gives
    // for the window they were read for. Nothing happens while the view is closed (a failed
    // rebuild).
    void Print(report::ReportForm* form,
               const std::function<Labels(const Window&)>& labels = nullptr) const;

private:
    db::Dataset* view_;
    std::vector<db::Dataset*> lists_;
    QTableView* grid_;
    db::DatasetModel* model_;
    GridLayout layout_;
    WindowFields fields_;
    Window shown_;
};

}  // namespace query
