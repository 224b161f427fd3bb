// Grid helpers: the program's cell painting and the column layout openers give a grid.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <vector>

class QTableView;

namespace ui {

// The text colour of a selected cell in the program's grids.
inline const QColor kSelectedCellText(255, 50, 50);

// Paints every cell with lines of RGB(255,150,50) on its bottom and right edges; a selected
// cell is filled with RGB(50,255,50) and its text drawn in the selected text colour (by
// default RGB(255,50,50)), whatever colour its row gives it otherwise. Check boxes and
// alignment are painted as the model gives them.
class GridCellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellPainter(QObject* parent = nullptr, QColor selectedText = kSelectedCellText)
        : QStyledItemDelegate(parent), selectedText_(selectedText) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QColor selectedText_;
};

// A yes/no column: the standard cell painted without its text and a check box filling the
// cell, checked for yes (any value but empty, 0 or "false").
class FlagCellPainter : public GridCellPainter {
    Q_OBJECT
public:
    using GridCellPainter::GridCellPainter;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Gives a grid the program's cell painting (and switches the view's own grid lines off).
void UseStandardCellPainting(QTableView* view, QColor selectedText = kSelectedCellText);

// Centres every column title of the grid and sets the widths of its columns in order, from
// the first visible column on (hidden columns are skipped); columns beyond the list keep
// their width.
void SetColumnLayout(QTableView* view, const std::vector<int>& widths);

}  // namespace ui
