// The grids' cell painting and the column layout openers give them.
#include "platform/ui/grid.h"

#include <gtest/gtest.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <utility>

#include "support/grids.h"

namespace {

// Paints one cell of text through the program's painter into a picture; the row may give
// the text a colour of its own.
QImage PaintCell(bool selected, QColor selectedText = ui::kSelectedCellText,
                 QColor rowColour = QColor()) {
    QStandardItemModel model(1, 1);
    // Full block characters give solid areas of ink, so the text colour appears unblended and
    // HasColour can look for it exactly.
    auto* item = new QStandardItem(QStringLiteral("██████"));
    // The default QColor is invalid and stands for a row without a colour of its own; the model
    // then offers no foreground.
    if (rowColour.isValid()) item->setForeground(rowColour);
    model.setItem(0, 0, item);
    ui::GridCellPainter painter(nullptr, selectedText);
    QImage img(80, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem opt;
    opt.rect = img.rect();
    opt.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    // The colour for a cell that is not selected and whose row gives none.
    opt.palette.setColor(QPalette::Text, Qt::black);
    painter.paint(&p, opt, model.index(0, 0));
    // Finishes painting before the picture is returned and read.
    p.end();
    return img;
}

// Needs an exact match, so blended pixels at the edges of glyphs do not count as the colour.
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
        // Takes the middle of each edge, (40, 19) and (79, 10) in the 80 x 20 cell, so that
        // neither point lies in the corner the two lines share.
        EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() - 1), line) << selected;
        EXPECT_EQ(img.pixelColor(img.width() - 1, img.height() / 2), line) << selected;
        EXPECT_NE(img.pixelColor(img.width() / 2, 0), line) << "no line on top";
    }
}

TEST(GridCellPainter, SelectedCellIsGreenWithRedText) {
    const QImage selected = PaintCell(true);
    // Pixel (1, 1) shows the background: it is clear of both lines and of the text.
    EXPECT_EQ(selected.pixelColor(1, 1), QColor(50, 255, 50));
    EXPECT_TRUE(HasColour(selected, QColor(255, 50, 50)));

    const QImage plain = PaintCell(false);
    EXPECT_EQ(plain.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_FALSE(HasColour(plain, QColor(255, 50, 50)));
}

TEST(GridCellPainter, TheSelectedTextColourWinsOverTheRowsColour) {
    const QColor blue(0, 0, 255);
    const QColor dark(50, 50, 50);
    // The row asks for blue and the painter is given dark. Selection has to drop the row's colour,
    // or the text could become unreadable on the green; the plain cell below keeps it.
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
    // A hidden column takes no width from the list, so 100 goes to column 1 and 150 to column 2.
    view.setColumnHidden(0, true);
    view.setColumnWidth(3, 33);
    ui::SetColumnLayout(&view, {100, 150});
    EXPECT_EQ(view.columnWidth(1), 100);
    EXPECT_EQ(view.columnWidth(2), 150);
    // The list is shorter than the visible columns; a column past its end keeps the width it had.
    EXPECT_EQ(view.columnWidth(3), 33);
    EXPECT_TRUE(view.isColumnHidden(0));
    EXPECT_EQ(view.horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
}

// Paints a text into a cell of the given size through the program's painter, wrapped at
// blanks where the view would wrap it; returns the number of separate lines of ink.
int PaintedLines(const QString& text, QSize size) {
    QStandardItemModel model(1, 1);
    model.setItem(0, 0, new QStandardItem(text));
    ui::GridCellPainter painter;
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem opt;
    opt.rect = img.rect();
    opt.state = QStyle::State_Enabled;
    // Asks for wrapping just as a view would, so a text that stays on one line does so because the
    // painter decided it.
    opt.features = QStyleOptionViewItem::WrapText;
    opt.palette.setColor(QPalette::Text, Qt::black);
    painter.paint(&p, opt, model.index(0, 0));
    p.end();
    // Scans the picture from top to bottom and counts each change from a pixel row without ink to
    // one with ink. A blank row between two lines of text is what separates them.
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < img.height() - 1; ++y) {  // the last row holds the cell's line
        bool ink = false;
        // Leaves out the last pixel column, which holds the cell's right line. The threshold of
        // 128 skips the faint pixels at glyph edges.
        for (int x = 0; x < img.width() - 1 && !ink; ++x) ink = qGray(img.pixel(x, y)) < 128;
        if (ink && !inLine) ++lines;
        inLine = ink;
    }
    return lines;
}

TEST(GridCellPainter, AFixedShapeTextIsNeverWrapped) {
    const QSize narrow(60, 60);
    // The date-time contains a blank and is wider than 60 pixels, so it would break there if it
    // were treated like other text.
    EXPECT_EQ(PaintedLines(QStringLiteral("2024-03-10 09:00:00"), narrow), 1);
    EXPECT_EQ(PaintedLines(QStringLiteral("可乐 雪碧"), QSize(30, 60)), 2) << "other text wraps";
}

TEST(FixedShape, NumbersDatesTimesAndAmountsButNoOtherText) {
    for (const char* text : {"ZD202403100001", "2024-03-10 09:00:00", "09:00", "-12.50", "8",
                             "A01", "1/2", "+86 139 0000 0000"})
        EXPECT_TRUE(ui::HasFixedShape(QString::fromUtf8(text))) << text;
    // One character of free text is enough to refuse a value, as "8号" shows beside "8". Length
    // counts too: 25 digits are refused, while the date-time of 19 characters passes.
    for (const char* text : {"", "abc-phone", "call 13800138000", "100ml", "足疗师", "8号",
                             "12.50元", "1234567890123456789012345"})
        EXPECT_FALSE(ui::HasFixedShape(QString::fromUtf8(text))) << text;
}

// Texts under titles, replaced whole as a dataset's reopening replaces its rows.
class Texts : public QAbstractTableModel {
public:
    Texts(QStringList titles, std::vector<QStringList> rows)
        : titles_(std::move(titles)), rows_(std::move(rows)) {}
    // The reset calls have to enclose the change: they tell the view to drop what it knows about
    // the old rows, whose number may differ.
    void Replace(std::vector<QStringList> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    // A table has no children, so a valid parent gives 0, as Qt expects from such a model.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(titles_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // value() gives an empty text when a row has fewer entries than there are titles.
        return rows_[index.row()].value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // The vertical header falls through to the base class, which numbers the rows. Those
        // numbers are measured as titles as well.
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return titles_.value(section);
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    QStringList titles_;
    std::vector<QStringList> rows_;
};

// Counts how often the grid's titles are measured.
class CountingStyle : public QProxyStyle {
public:
    // Mutable because the style function that counts is const.
    mutable int titles = 0;
    // Passes the call on unchanged, so counting does not alter the widths under test. Both headers
    // ask through here for the size of their sections.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_HeaderSection) ++titles;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

class ColumnLayout : public ::testing::Test {
protected:
    // A code, a technician's type, a bill number, a date-time, an amount, a contact holding a
    // phone number and a free text, and a remark of text alone.
    const std::vector<int> parts_{50, 40, 90, 120, 70, 65, 60};
    Texts model_{{"编号", "技师类型", "帐单号", "结算时间", "实收金额", "联系方式", "描述"},
                 {{"001", "足疗技师", "ZD2024031000081", "2024-03-10 09:00:00", "80.00",
                   "abc-phone-number", "老员工"},
                  {"002", "足疗师", "ZD202403100002", "2024-03-10 23:59:58", "1234567.50",
                   "13900000000", "一位很好的老员工"}}};
    // Declared after the model, so it is destroyed first and does not outlive the data it shows.
    QTableView view_;

    // The model comes first, since widths can only be given to columns that exist.
    void SetUp() override {
        view_.setModel(&model_);
        ui::UseStandardCellPainting(&view_);
        ui::SetColumnLayout(&view_, parts_);
    }
    // A snapshot of the current widths, for comparing before and after a step.
    std::vector<int> Widths() const {
        std::vector<int> widths;
        for (int c = 0; c < model_.columnCount(); ++c) widths.push_back(view_.columnWidth(c));
        return widths;
    }
};

TEST_F(ColumnLayout, WidthsAreMinimumsWidenedForTitlesAndFixedShapeValues) {
    for (int c = 0; c < model_.columnCount(); ++c) {
        // The given width acts as the lower bound for the column.
        testsupport::ExpectLaidOut(&view_, c, parts_[c]);
        EXPECT_GE(view_.columnWidth(c), testsupport::TitleNeeds(&view_, c)) << c;
    }
    EXPECT_EQ(view_.columnWidth(0), 50) << "wide enough as given";
    for (int row = 0; row < 2; ++row) {
        // The types are no longer than their title.
        EXPECT_GE(view_.columnWidth(1), testsupport::CellNeeds(&view_, row, 1)) << row;
        for (int c : {2, 3, 4})
            EXPECT_GE(view_.columnWidth(c), testsupport::CellNeeds(&view_, row, c)) << row;
    }
    // The phone number shows whole beside a longer free text.
    EXPECT_GE(view_.columnWidth(5), testsupport::CellNeeds(&view_, 1, 5));
    // "abc-phone-number" in row 0 has no fixed shape, so it does not widen the column although it
    // is longer than the phone number below it.
    EXPECT_LT(view_.columnWidth(5), testsupport::CellNeeds(&view_, 0, 5));
    EXPECT_EQ(view_.columnWidth(6), 60) << "text alone keeps its width";
}

// The title and the value in row 0 both have four characters. If the title's width were taken as
// enough for the value, the smaller header font would leave the cell too narrow.
TEST_F(ColumnLayout, AValueAsLongAsItsTitleFitsWhereTheTitlesFontIsNarrower) {
    QFont narrow = view_.font();
    narrow.setPointSizeF(narrow.pointSizeF() * 0.75);
    view_.horizontalHeader()->setFont(narrow);
    ui::SetColumnLayout(&view_, parts_);
    EXPECT_GE(view_.columnWidth(1), testsupport::CellNeeds(&view_, 0, 1));
}

TEST_F(ColumnLayout, ANarrowGridScrollsSideways) {
    const std::vector<int> laidOut = Widths();
    // The given widths alone add up to 495 pixels, so they cannot fit into 300.
    view_.resize(300, 200);
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    EXPECT_EQ(Widths(), laidOut) << "the columns are not squeezed";
    QScrollBar* bar = view_.horizontalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    // Scrolled to, the date-time shows whole, and so does the last column.
    for (int c : {3, 6}) {
        view_.scrollTo(model_.index(0, c));
        // visualRect is relative to the viewport, so it shows whether the scrolling brought the
        // whole cell into view.
        const QRect cell = view_.visualRect(model_.index(0, c));
        EXPECT_GE(cell.left(), 0) << c;
        EXPECT_LE(cell.right(), view_.viewport()->width()) << c;
        EXPECT_GE(cell.width(), testsupport::CellNeeds(&view_, 0, c)) << c;
    }
    EXPECT_GT(bar->value(), 0);
}

TEST_F(ColumnLayout, AReopenWithTheSameColumnsMeasuresNothingAgain) {
    CountingStyle style;
    // setStyle does not take ownership, so the headers only borrow this local object.
    view_.horizontalHeader()->setStyle(&style);
    view_.verticalHeader()->setStyle(&style);
    model_.Replace({{"003", "足疗师", "ZD2024031000099", "2024-03-11 08:00:00", "90.00",
                     "13900000001", "新员工"},
                    {"004", "足疗师", "ZD2024031000100", "2024-03-11 08:30:00", "95.00",
                     "13900000002", "新员工"}});
    ui::SetColumnLayout(&view_, parts_);
    const std::vector<int> laidOut = Widths();
    // Shows that the counter works: this layout does measure, so the zero expected further down
    // means something.
    EXPECT_GT(style.titles, 0);

    // The same columns and as many rows (their numbers are titles too).
    style.titles = 0;
    // The new values are as long as the old ones, so there is no reason for a width to change.
    model_.Replace({{"005", "足疗师", "ZD2024031100001", "2024-03-11 09:00:00", "10.00",
                     "13900000003", "老员工"},
                    {"006", "足疗师", "ZD2024031100002", "2024-03-11 09:30:00", "20.00",
                     "13900000004", "老员工"}});
    ui::SetColumnLayout(&view_, parts_);
    // Measuring titles on each reopening would be wasted work while columns, row count and font
    // stay the same.
    EXPECT_EQ(style.titles, 0);
    EXPECT_EQ(Widths(), laidOut);

    // Another font measures again.
    QFont larger = view_.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    view_.setFont(larger);
    ui::SetColumnLayout(&view_, parts_);
    EXPECT_GT(style.titles, 0);
    EXPECT_GT(view_.columnWidth(3), laidOut[3]);
    // The style is a local and is gone before the fixture's view, so the headers have to let go of
    // it here.
    view_.horizontalHeader()->setStyle(nullptr);
    view_.verticalHeader()->setStyle(nullptr);
}

TEST_F(ColumnLayout, AWiderValueShownLaterWidensItsColumnAndTextDoesNot) {
    model_.Replace({{"001", "足疗师", "ZD2024031000081", "2024-03-10 09:00:00", "123456789.00",
                     "13900000000", "一位很好的老员工"}});
    // The columns are the same as in SetUp, so this keeps their widths although the new amount is
    // longer. The widening is expected only once the cell is painted.
    ui::SetColumnLayout(&view_, parts_);
    const std::vector<int> laidOut = Widths();
    // Wide enough to bring the amount column on screen; a cell that is not painted would not be
    // measured.
    view_.resize(1200, 200);
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    // grab() forces the cells to be painted, and processEvents lets a width change queued during
    // painting take effect.
    view_.grab();
    QApplication::processEvents();
    EXPECT_GE(view_.columnWidth(4), testsupport::CellNeeds(&view_, 0, 4));
    EXPECT_GT(view_.columnWidth(4), laidOut[4]);
    EXPECT_EQ(view_.columnWidth(6), 60) << "text keeps its width";

    // A column narrowed by hand stays narrow for the values already measured.
    view_.setColumnWidth(4, 40);
    view_.grab();
    QApplication::processEvents();
    EXPECT_EQ(view_.columnWidth(4), 40);
}

}  // namespace
