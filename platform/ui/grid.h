// Grid helpers: the program's cell painting and the column layout openers give a grid.
#pragma once

#include <QStyledItemDelegate>
#include <vector>

class QTableView;

namespace ui {

// Paints every cell with lines of RGB(255,150,50) on its bottom and right edges; a selected
// cell is filled with RGB(50,255,50) and its text drawn in RGB(255,50,50). Check boxes and
// alignment are painted as the model gives them.
class GridCellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// Gives a grid the program's cell painting (and switches the view's own grid lines off).
void UseStandardCellPainting(QTableView* view);

// Centres every column title of the grid and sets the widths of its columns in order, from
// the first visible column on (hidden columns are skipped); columns beyond the list keep
// their width.
void SetColumnLayout(QTableView* view, const std::vector<int>& widths);

}  // namespace ui
