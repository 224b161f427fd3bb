#include "support/grids.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "platform/ui/grid.h"

namespace testsupport {

int TitleNeeds(const QTableView* view, int column) {
    const QHeaderView* header = view->horizontalHeader();
    const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
    return header->fontMetrics().size(0, title).width() +
           2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

int CellNeeds(const QTableView* view, int row, int column) {
    const QString text = view->model()->index(row, column).data().toString();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->fontMetrics().horizontalAdvance(text) + 2 * margin;
}

int NeededWidth(const QTableView* view, int column) {
    const QAbstractItemModel* m = view->model();
    int values = 0;
    for (int row = 0; row < m->rowCount(); ++row) {
        const QString text = m->index(row, column).data().toString();
        if (text.isEmpty()) continue;
        if (!ui::HasFixedShape(text)) return TitleNeeds(view, column);
        values = std::max(values, CellNeeds(view, row, column));
    }
    return std::max(TitleNeeds(view, column), values);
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
