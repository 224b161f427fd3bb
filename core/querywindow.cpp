/*
 * Carries a grid's query from the typed window to the printout. Query reads the window, lets the
 * caller's load fetch the rows, and then Show filters and lays out the grid and keeps the window
 * in shown_, which Print later hands to a label function. view_ points at one entry of lists_, and
 * the grid's model catches up with it in Layout. The free functions build the conditions and
 * labels that callers pass in, and RebuildTables suits a load that rewrites the table behind the
 * view.
 */
#include "core/querywindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <stdexcept>

#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/report/reportform.h"
#include "platform/ui/busy.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"

namespace query {

// In Qt's format MM is the month and mm the minute. A window without valid bounds, as a grid
// without fields gives, prints as empty text.
QString Window::StartText() const {
    return from.toString(wholeDays ? QStringLiteral("yyyy-MM-dd")
                                   : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString Window::EndText() const {
    return to.toString(wholeDays ? QStringLiteral("yyyy-MM-dd")
                                 : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

std::function<Labels(const Window&)> BoundLabels(const QString& startLabel, const QString& endLabel,
                                                 const QString& startCaption,
                                                 const QString& endCaption) {
    // Captures by value, because the returned function runs only when something is printed, after
    // the captions passed in may be gone.
    return [=](const Window& w) {
        return Labels{{startLabel, startCaption + w.StartText()},
                      {endLabel, endCaption + w.EndText()}};
    };
}

// The true flag makes the bounds print as bare dates and Reopen bind them as dates: 1 to 3 May
// 2024 prints as "2024-05-01" and "2024-05-03".
Window Window::Days(const QDate& first, const QDate& last) {
    return {ui::DayStart(first), ui::DayEnd(last), true};
}

QString PrintTime(const QString& caption) {
    return caption + ui::Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
           QStringLiteral("    ");
}

QString Period(const QString& caption, const QString& start, const QString& end) {
    return caption + start + QStringLiteral(" 至 ") + end;
}

Labels PeriodAndPrintTime(const QString& caption, const QString& start, const QString& end) {
    return {{QStringLiteral("QRLabel2"), Period(caption, start, end)},
            {QStringLiteral("QRLabel3"), PrintTime()}};
}

void Preview(report::ReportForm* form, const Labels& labels) {
    for (const auto& [name, text] : labels) form->SetLabel(name, text);
    form->Preview();
}

Labels DateWindowAndPrintTime(const Window& w) {
    return PeriodAndPrintTime(QStringLiteral("统计日期："), w.StartText(), w.EndText());
}

// A name equal to the first entry would be taken by IfChosen as no condition when that entry is
// passed to it as all.
void FillChoices(QComboBox* box, const QString& first, const QStringList& names) {
    box->clear();
    box->addItem(first);
    box->addItems(names);
    box->setCurrentIndex(0);
}

// Gives a list of one condition or none, so callers can add several results together and pass the
// sum to Filter.
QStringList IfChosen(const QString& column, const QString& choice, const QString& all) {
    if (choice == all) return {};
    return {db::FilterEquals(column, choice)};
}

QStringList IfTyped(const QString& column, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return {};
    return {db::FilterContains(column, text)};
}

void RebuildTables(std::initializer_list<db::Dataset*> views, const std::function<void()>& write) {
    for (db::Dataset* view : views) {
        view->SetFiltered(false);
        view->Close();
    }
    {
        // The block ends the transaction and then the busy cursor before the views reopen. An
        // exception from write leaves it without Commit and skips the reopening below.
        ui::BusyCursor busy;
        db::Transaction tx(zorvmsDMForm->mainADOC);
        write();
        tx.Commit();
    }
    for (db::Dataset* view : views) view->Open();
}

// The model's initialiser uses grid_ and view_, so both must stay declared ahead of model_ in the
// class. colour is tested before it is moved from.
QueryGrid::QueryGrid(db::Dataset& view, QTableView* grid, GridLayout layout, WindowFields fields,
                     RowColour colour)
    : view_(&view),
      lists_{&view},
      grid_(grid),
      model_(colour ? ui::BindGrid(grid_, view_, std::move(colour)) : ui::BindGrid(grid_, view_)),
      layout_(std::move(layout)),
      fields_(fields) {
    for (QLineEdit* date : {fields_.startDate, fields_.endDate})
        if (date) ui::MakeDateField(date);
    for (QLineEdit* time : {fields_.startTime, fields_.endTime})
        if (time) ui::MakeTimeField(time);
}

void QueryGrid::Also(db::Dataset& other) {
    lists_.push_back(&other);
    FollowCurrentRow(grid_, &other);
}

void QueryGrid::Use(db::Dataset& view) {
    // Close walks lists_ alone, so a view from outside it would stay open.
    if (std::find(lists_.begin(), lists_.end(), &view) == lists_.end())
        throw std::logic_error("QueryGrid::Use of a list the grid does not show");
    view_ = &view;
}

void QueryGrid::ShowToday() const {
    if (fields_.startDate)
        ui::ShowWholeDay(ui::Now().date(), fields_.startDate, fields_.startTime, fields_.endDate,
                         fields_.endTime);
}

// Writes *window only on success, so a refused bound leaves the caller's value as it was. A grid
// without fields succeeds with a default window, which lets Query still run its load.
bool QueryGrid::ReadWindow(Window* window) const {
    Window w;
    if (!fields_.startDate) {
        *window = w;
        return true;
    }
    // The start time field alone decides the kind of window, so both time fields must be given or
    // both left null.
    w.wholeDays = !fields_.startTime;
    const bool good = w.wholeDays
                          ? ui::ReadDateWindow(fields_.startDate, fields_.endDate, &w.from, &w.to)
                          : ui::ReadTimeWindow(fields_.startDate, fields_.startTime,
                                               fields_.endDate, fields_.endTime, &w.from, &w.to);
    if (good) *window = w;
    return good;
}

// The rows are read before Show, so that shown_ never names a window whose load failed: if load
// throws, the previous window is kept.
bool QueryGrid::Query(const std::function<void(const Window&)>& load,
                      const QStringList& conditions) {
    Window w;
    if (!ReadWindow(&w)) return false;
    load(w);
    Show(w, conditions);
    return true;
}

// For whole days only the date parts are bound, dropping the day-end time of the upper bound, so
// the view's SQL has to compare against dates there and against full times otherwise.
void QueryGrid::Reopen(const Window& window, const char* fromParam, const char* toParam) const {
    view_->SetFiltered(false);
    if (window.wholeDays)
        db::Reopen(*view_, {{fromParam, window.from.date()}, {toParam, window.to.date()}});
    else
        db::Reopen(*view_, {{fromParam, window.from}, {toParam, window.to}});
}

void QueryGrid::Show(const Window& window, const QStringList& conditions) {
    Filter(conditions);
    Layout();
    shown_ = window;
}

// Switching the filter off first means that an empty list leaves all rows showing. The conditions
// are joined as they stand, without parentheses: two of them become "A and B".
void QueryGrid::Filter(const QStringList& conditions) const {
    view_->SetFiltered(false);
    if (conditions.isEmpty()) return;
    view_->SetFilter(conditions.join(QStringLiteral(" and ")));
    view_->SetFiltered(true);
}

void QueryGrid::Layout() const {
    if (model_->GetDataset() != view_) model_->SetDataset(view_);
    ui::LayoutGrid(grid_, layout_.widths, layout_.hidden, layout_.money);
}

void QueryGrid::Close() const {
    for (db::Dataset* list : lists_) {
        list->SetFiltered(false);
        list->Close();
    }
}

void QueryGrid::Print(report::ReportForm* form,
                      const std::function<Labels(const Window&)>& labels) const {
    if (!view_->Active()) return;
    Preview(form, labels ? labels(shown_) : Labels());
}

}  // namespace query
