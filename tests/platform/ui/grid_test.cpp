// The grids' cell painting and the column layout openers give them.
#include "platform/ui/grid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Paints one cell of text through the program's painter into a picture; the row may give
// the text a colour of its own.
QImage PaintCell(bool selected, QColor selectedText = ui::kSelectedCellText,
                 QColor rowColour = QColor()) {
    // One row and one column are enough: the painter gets its text and any row colour through the
    // index at (0, 0).
    QStandardItemModel model(1, 1);
    auto* item = new QStandardItem(QStringLiteral("██████"));
    // A default QColor is invalid, so the item then carries no foreground of its own and the black
    // set in the palette below is what an unselected cell has to fall back on.
    if (rowColour.isValid()) item->setForeground(rowColour);
    model.setItem(0, 0, item);
    ui::GridCellPainter painter(nullptr, selectedText);
    QImage img(80, 20, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The white fill gives the plain cell a known background,
    // which the tests read at (1, 1).
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem opt;
    opt.rect = img.rect();
    opt.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    opt.palette.setColor(QPalette::Text, Qt::black);
    painter.paint(&p, opt, model.index(0, 0));
    // Painting has to be finished before the picture is handed back, since a paint device must not
    // change hands under an active painter.
    p.end();
    return img;
}

// The match is exact, so the blended pixels at the edge of a glyph don't count; at least one pixel
// must have the full colour.
bool HasColour(const QImage& img, QColor c) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == c) return true;
    return false;
}

TEST(GridCellPainter, LinesOnTheBottomAndRightEdges) {
    for (bool selected : {false, true}) {
        const QImage img = PaintCell(selected);
        const QColor line(255, 150, 50);
        // In the 80 x 20 picture these points are (40, 19) and (79, 10): the middle of the bottom
        // and right edges, clear of the corner where both lines meet.
        EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() - 1), line) << selected;
        EXPECT_EQ(img.pixelColor(img.width() - 1, img.height() / 2), line) << selected;
        EXPECT_NE(img.pixelColor(img.width() / 2, 0), line) << "no line on top";
    }
}

TEST(GridCellPainter, SelectedCellIsGreenWithRedText) {
    const QImage selected = PaintCell(true);
    // The pixel at (1, 1) lies inside the cell but away from the edge lines, so it shows the
    // background.
    EXPECT_EQ(selected.pixelColor(1, 1), QColor(50, 255, 50));
    EXPECT_TRUE(HasColour(selected, QColor(255, 50, 50)));

    const QImage plain = PaintCell(false);
    EXPECT_EQ(plain.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_FALSE(HasColour(plain, QColor(255, 50, 50)));
}

TEST(GridCellPainter, TheSelectedTextColourWinsOverTheRowsColour) {
    const QColor blue(0, 0, 255);
    const QColor dark(50, 50, 50);
    // Three different colours are in play: black from the palette, blue from the row and dark from
    // the painter. Whichever is found tells which source won.
    const QImage selected = PaintCell(true, dark, blue);
    EXPECT_EQ(selected.pixelColor(1, 1), QColor(50, 255, 50));
    EXPECT_TRUE(HasColour(selected, dark));
    EXPECT_FALSE(HasColour(selected, blue));

    const QImage plain = PaintCell(false, dark, blue);
    EXPECT_TRUE(HasColour(plain, blue));
    EXPECT_FALSE(HasColour(plain, dark));
}

TEST(SetColumnLayout, WidthsGoToTheVisibleColumnsInOrderAndTitlesAreCentred) {
    QStandardItemModel model(2, 4);
    QTableView view;
    view.setModel(&model);
    view.setColumnHidden(0, true);
    // Column 3 gets a width before the call because the list below has no entry for it; finding 33
    // afterwards shows that surplus columns are left alone.
    view.setColumnWidth(3, 33);
    // The hidden column 0 uses up no width: 100 goes to column 1 and 150 to column 2.
    ui::SetColumnLayout(&view, {100, 150});
    EXPECT_EQ(view.columnWidth(1), 100);
    EXPECT_EQ(view.columnWidth(2), 150);
    EXPECT_EQ(view.columnWidth(3), 33);
    EXPECT_TRUE(view.isColumnHidden(0));
    EXPECT_EQ(view.horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
}

}  // namespace
