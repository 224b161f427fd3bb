// What the pages of the system settings window share: their placing in a tab, the delete of
// rows that may be in use, the filter lists, and the single-row panels' number texts and save
// report.
#pragma once

#include <QBoxLayout>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QComboBox;

// A new technician, and a new shift until its hours are typed, is on duty all day.
inline const QString kAllDayFrom = QStringLiteral("00:00:00");
inline const QString kAllDayTo = QStringLiteral("23:59:59");

// A page made in code fills its tab: created in the tab and added to the tab's layout.
template <class Page>
Page* PlacePage(QWidget* tab, QBoxLayout* layout) {
    auto* page = new Page(tab);
    layout->addWidget(page);
    return page;
}

// A delete of rows that may be in use: refused before the question, asked, and done in one
// transaction that checks the use again, so that nothing taken meanwhile goes. A failed
// write reopens the grids and goes on to the standard error report. Rows that are never in
// use leave inUse empty.
struct GuardedDelete {
    std::function<bool()> inUse = {};
    QString refusal = {};
    QString question;
    QString caption;
    std::function<void()> remove;  // the deleting statements
    std::function<void()> reopen;  // the grids as the database holds them
};

// Runs the delete; true when it was committed.
bool DeleteUnlessInUse(const GuardedDelete& d);

// A filter list: the entry that shows every row, then the entries; filled without signals.
void FillFilterList(QComboBox* list, const QString& first, const QStringList& entries);

// The shortest decimal text of a stored number; empty for none.
QString NumberText(const QVariant& v);

// Tells how a single-row save went: the row is written only when the table holds it.
void ReportSettingsSaved(bool saved);
