// Grid helpers: the program's cell painting and the column layout openers give a grid.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QString>
#include <QStyledItemDelegate>
#include <vector>

class QTableView;

namespace ui {

// The text colour of a selected cell in the program's grids.
inline const QColor kSelectedCellText(255, 50, 50);

// Paints every cell with lines of RGB(255,150,50) on its bottom and right edges; a selected
// cell is filled with RGB(50,255,50) and its text drawn in the selected text colour (by
// default RGB(255,50,50)), whatever colour its row gives it otherwise. Check boxes and
// alignment are painted as the model gives them. A text of fixed shape (HasFixedShape) is
// never wrapped; shown wider than any measured in its column, it widens the column
// (GridHeader::Grow).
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

// Whether a cell's text has a fixed shape: document and bill numbers, dates and times, amounts
// and counts — at most 24 characters: up to four ASCII letters, a sign, then a digit and only
// digits, blanks and ". - : / +". A part of such a text reads as a wrong value.
bool HasFixedShape(const QString& text);

// The width a cell needs to show a text of fixed shape whole in the view's cell painting
// (the text in the font, the style's margins); the characters' advances are measured once
// per font.
int FixedShapeCellWidth(const QString& text, const QFont& font, const QWidget* view);

// A title row of the program's grids (the column titles or the row numbers), and what the
// column layout knows of each column. A title is measured once per text (again after a
// change of font or style), so a grid reopened with the same columns and as many rows
// measures none of its titles again. A column's fixed-shape values are measured once, the
// first time the layout sees the column (by its title) with rows, again only in another font;
// later reopens use that width, and a wider value shown afterwards widens the column (Grow).
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The width the section needs to show its title whole, and a value as long as the title
    // whole in the cells' font.
    int TitleWidth(int section);

    // Sets the section's width: at least minimum, its title's width and the width of the
    // widest fixed-shape value measured in the column.
    void Fit(int section, int minimum);

    // A fixed-shape value shown in the section needs this width: a column narrower than the
    // widest value measured in it so far is widened (after the painting under way); values
    // no wider than one already measured change nothing, so a column narrowed by hand stays.
    void Grow(int section, int needed);

    void reset() override;

protected:
    QSize sectionSizeFromContents(int section) const override;
    void changeEvent(QEvent* event) override;

private:
    QString Title(int section) const;
    // The cell width of the widest fixed-shape value of the rows the grid holds (0 for
    // none), -1 when it holds no value in the column.
    int Measure(int section) const;

    mutable QHash<QString, QSize> titles_;
    mutable QHash<int, QSize> numbers_;
    QHash<QString, int> cellTitles_;
    // By title: the widest fixed-shape value measured, in cellFont_.
    QHash<QString, int> values_;
    QFont cellFont_;
    // Per section since the last reset: the widest fixed-shape value's width, -1 for a
    // section not laid out.
    std::vector<int> shown_;
};

// Gives a grid the program's cell painting (and switches the view's own grid lines off) and
// its title rows (GridHeader).
void UseStandardCellPainting(QTableView* view, QColor selectedText = kSelectedCellText);

// Centres every column title of the grid and lays its visible columns out in order (hidden
// columns are skipped) with the widths given as minimums; a column beyond the list has its
// width as its minimum. A column is widened so that its title and its values of fixed shape
// are never cut (GridHeader::Fit); other text keeps the width given. Where the window is
// narrower than the columns the grid scrolls sideways.
void SetColumnLayout(QTableView* view, const std::vector<int>& widths);

}  // namespace ui
