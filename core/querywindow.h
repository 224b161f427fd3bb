// Query windows, in one shape (the business queries, the finance window, the goods and stock
// windows): "查询" reads and checks the time window typed in the window's fields, reads the rows
// for it (the grid's query reopened, or the summary table the grid shows rebuilt in one
// transaction), then filters the grid's dataset and lays the grid out, and keeps the window so
// that "打印" names the window of the rows it prints.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QLineEdit;
class QTableView;

namespace db {
class Dataset;
}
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

// The two labels that name a printout's window: startLabel = startCaption + the start,
// endLabel = endCaption + the end.
std::function<Labels(const Window&)> BoundLabels(
    const QString& startLabel, const QString& endLabel,
    const QString& startCaption = QStringLiteral("起始时间："),
    const QString& endCaption = QStringLiteral("终止时间："));

// The two labels of the finance printouts: QRLabel2 "统计日期：" + start + " 至 " + end,
// QRLabel3 "打印时间：" + now as "yyyy-mm-dd hh:nn:ss" + four blanks.
Labels DateWindowAndPrintTime(const Window& window);

// Rebuilds summary tables: the views that show them are closed, write runs in one transaction
// under the busy cursor, and the views are opened again only after the commit. When write
// throws, the transaction is rolled back (each table keeps its last complete rows), the views
// stay closed and the error goes on to the caller's standard error report.
void RebuildTables(std::initializer_list<db::Dataset*> views, const std::function<void()>& write);

// One grid of a query window, with the fields of its time window.
class QueryGrid {
public:
    // Binds the grid to the view and gives the fields their masks.
    QueryGrid(db::Dataset& view, QTableView* grid, GridLayout layout, WindowFields fields = {});

    db::Dataset& View() const { return *view_; }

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
    // Lays the grid out for the view's columns.
    void Layout() const;

    // Switches the view's filter off and closes it, as the window does when it closes.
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
    QTableView* grid_;
    GridLayout layout_;
    WindowFields fields_;
    Window shown_;
};

}  // namespace query
