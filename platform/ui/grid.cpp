/*
 * Draws the cells of a table view and sets its column widths. The base painter fills a selected
 * cell, lets the widget's style draw the content and then adds the edge lines on top. The flag
 * painter reuses that painting with the text removed and puts a check box over it. The two helpers
 * at the end install the base painter on a view and deal out widths to its visible columns.
 */
#include "platform/ui/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTableView>

#include "platform/db/value.h"

namespace ui {

namespace {
const QColor kLineColour(255, 150, 50);
const QColor kSelectedFill(50, 255, 50);
}  // namespace

void GridCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The option is completed here, as the base painting would, so that the selected text
    // colour is set after the row's own text colour and wins over it.
    QStyleOptionViewItem opt(option);
    // A virtual call: for a flag column it reaches FlagCellPainter's override, which is how the
    // text is gone before the style draws.
    initStyleOption(&opt, index);
    opt.state &= ~QStyle::State_HasFocus;
    if (opt.state & QStyle::State_Selected) {
        painter->fillRect(opt.rect, kSelectedFill);
        // With the selected state left on, the style would paint its own highlight over the fill
        // and take the text colour from another palette role.
        opt.state &= ~QStyle::State_Selected;
        opt.palette.setColor(QPalette::Text, selectedText_);
        opt.palette.setColor(QPalette::WindowText, selectedText_);
    }
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    painter->save();
    painter->setPen(kLineColour);
    const QRect r = opt.rect;
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

void FlagCellPainter::initStyleOption(QStyleOptionViewItem* option,
                                      const QModelIndex& index) const {
    GridCellPainter::initStyleOption(option, index);
    option->text.clear();
}

void FlagCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    GridCellPainter::paint(painter, option, index);
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled |
                (db::AsBoolean(index.data(Qt::EditRole)) ? QStyle::State_On : QStyle::State_Off);
    // A square as tall as the cell, inside its lines.
    const QRect cell = option.rect.adjusted(2, 2, -3, -3);
    // An 80 by 20 cell shrinks to 75 by 15, so the box is 15 square; a cell under 5 pixels gives 0
    // instead of a negative side.
    const int side = std::max(0, std::min(cell.width(), cell.height()));
    box.rect = QRect(0, 0, side, side);
    box.rect.moveCenter(cell.center());
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

void UseStandardCellPainting(QTableView* view, QColor selectedText) {
    view->setShowGrid(false);
    // A view does not own its delegate, so the view is made its parent to have it deleted along
    // with it.
    view->setItemDelegate(new GridCellPainter(view, selectedText));
}

void SetColumnLayout(QTableView* view, const std::vector<int>& widths) {
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int columns = view->model() ? view->model()->columnCount() : 0;
    size_t next = 0;
    // The width index moves on at visible columns alone: widths 50, 80 with column 1 hidden give
    // column 0 50 and column 2 80.
    for (int c = 0; c < columns && next < widths.size(); ++c) {
        if (view->isColumnHidden(c)) continue;
        view->setColumnWidth(c, widths[next++]);
    }
}

}  // namespace ui
