// What a grid's cells and titles need to be shown whole, measured with Qt's own font metrics in
// the grid's fonts, for tests of column layouts.
#pragma once

class QTableView;

namespace testsupport {

// The width the column's title needs to be shown whole, and a value as long as the title.
int TitleNeeds(const QTableView* view, int column);

// The width a cell needs to show its text whole in the cell painting's margins.
int CellNeeds(const QTableView* view, int row, int column);

// The width the column needs: its title whole and each value it shows that has a fixed shape
// (ui::HasFixedShape) whole.
int NeededWidth(const QTableView* view, int column);

// The column is as wide as minimum where that is enough, else as it needs (within a rounding
// of two pixels).
void ExpectLaidOut(const QTableView* view, int column, int minimum);

}  // namespace testsupport
