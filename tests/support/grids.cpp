#include "support/grids.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "platform/ui/grid.h"

namespace testsupport {

int TitleNeeds(const QTableView* view, int column) {
    // Qt's own measure of the title, and a value as long as the title in the cells' font.
    const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return std::max(view->horizontalHeader()->sectionSizeHint(column),
                    view->fontMetrics().horizontalAdvance(title) + 2 * margin);
}

int CellNeeds(const QTableView* view, int row, int column) {
    const QString text = view->model()->index(row, column).data().toString();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->fontMetrics().horizontalAdvance(text) + 2 * margin;
}

int NeededWidth(const QTableView* view, int column) {
    const QAbstractItemModel* m = view->model();
    int needed = TitleNeeds(view, column);
    for (int row = 0; row < m->rowCount(); ++row)
        if (ui::HasFixedShape(m->index(row, column).data().toString()))
            needed = std::max(needed, CellNeeds(view, row, column));
    return needed;
}

void ExpectLaidOut(const QTableView* view, int column, int minimum) {
    const int needed = NeededWidth(view, column);
    const int width = view->columnWidth(column);
    if (minimum >= needed + 2) {
        EXPECT_EQ(width, minimum) << "column " << column;
        return;
    }
    EXPECT_GE(width, std::max(minimum, needed)) << "column " << column;
    EXPECT_LE(width, std::max(minimum, needed + 2)) << "column " << column;
}

}  // namespace testsupport
