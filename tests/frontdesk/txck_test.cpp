// Tests of the reminder window: what its grid shows and how its cells are painted, and the
// minute tick bringing it up with the reminders that fell due.
#include "frontdesk/txck.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTableView>

#include "core/timer.h"
#include "core/zorvmsDM.h"
#include "support/fixture.h"

namespace {

// Two tests open the reminder dataset by hand and build a window of their own; the last creates
// the application's forms and lets the minute tick fill the list. Painting is checked off screen,
// by running the grid's delegate on an image and reading the pixels back.
class ReminderWindowTest : public testsupport::AppFixture {};

// Paints one cell of the window's grid into an image.
QImage PaintCell(QTableView* grid, const QModelIndex& index, bool selected) {
    QImage image(120, 30, QImage::Format_RGB32);
    // White differs from both expected fills, so a cell the delegate left unpainted fails the fill
    // check.
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // This has to come first: initFrom sets the rectangle, font metrics and state from the whole
    // grid, and the lines below replace them with those of the one cell.
    option.initFrom(grid);
    option.rect = image.rect();
    option.font = grid->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    grid->itemDelegate()->paint(&painter, option, index);
    return image;
}

// The match is exact, so pixels blended by antialiasing do not count; the text needs at least one
// fully covered pixel.
bool HasPixel(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

TEST_F(ReminderWindowTest, IsAFixedAlwaysOnTopWindowOverTheReminderList) {
    Exec(QStringLiteral("insert into [即时提醒] values(1,'10:00:00','8号包间到时')"));
    zorvmsDMForm->ADODS_jstx.Open();
    TtxckForm window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("提醒窗口"));
    EXPECT_EQ(window.size(), QSize(382, 146));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window; the size
    // check alone would not show that.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinMaxButtonsHint);
    const QAbstractItemModel* model = window.Grid()->model();
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("8号包间到时"));
    EXPECT_EQ(window.Grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(window.Grid()->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(ReminderWindowTest, SelectedCellsAreBlueWithLightGreenTextOthersLightGreenWithRed) {
    Exec(QStringLiteral("insert into [即时提醒] values(8888,'10:00:00','8888')"));
    zorvmsDMForm->ADODS_jstx.Open();
    TtxckForm window;
    const QModelIndex cell = window.Grid()->model()->index(0, 0);
    struct {
        bool selected;
        QColor fill, text;
        // Whether the cell's bottom and right edges carry the line colour.
        bool lines;
    } cases[] = {
        {false, TxckCellPainter::kCellFill, TxckCellPainter::kCellText, true},
        {true, TxckCellPainter::kSelectedFill, TxckCellPainter::kSelectedText, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected ? "selected" : "not selected");
        const QImage image = PaintCell(window.Grid(), cell, c.selected);
        EXPECT_EQ(image.pixelColor(2, 2), c.fill);
        EXPECT_TRUE(HasPixel(image, c.text));
        // Comparing two booleans tests presence and absence alike: a selected cell passes when the
        // pixel is not the line colour, false == false. Row 29 and column 119 are the last of the
        // 120 by 30 image.
        EXPECT_EQ(image.pixelColor(60, image.height() - 1) == TxckCellPainter::kLine, c.lines);
        EXPECT_EQ(image.pixelColor(image.width() - 1, 15) == TxckCellPainter::kLine, c.lines);
    }
    // The loop measures the painter against its own constants, so a changed constant would pass
    // there; the literal values catch it here.
    EXPECT_EQ(TxckCellPainter::kCellFill, QColor(165, 230, 140));
    EXPECT_EQ(TxckCellPainter::kSelectedFill, QColor(50, 50, 250));
}

TEST_F(ReminderWindowTest, TheTickShowsDueRemindersAndAClosedWindowStartsANewList) {
    CreateForms();
    const QSize mainWindow(1280, 800);
    TickBoard board;
    // Through these callbacks the tick learns whether the window is up and brings it up. A visible
    // window gets new reminders appended, a hidden one starts a new list.
    board.reminderShowing = [] { return txckForm->isVisible(); };
    board.showReminderPopup = [&] { ShowReminderPopup(*txckForm, mainWindow); };
    MinuteTick tick(*zorvmsDMForm, board);
    // The reminder is dated a minute before the clock as it stands at the call, so it is already
    // due at the next tick. Move the clock before calling this, not after.
    const auto addReminder = [&](const QString& text) {
        Exec(QStringLiteral("insert into [开房提醒] values(?1,?2,?3,0)"),
             {now.addSecs(-60), now.addSecs(-60).time(), text});
    };
    const auto shownTexts = [] {
        QStringList texts;
        const QAbstractItemModel* m = txckForm->Grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            texts << m->index(r, 0).data().toString() + u' ' + m->index(r, 2).data().toString();
        return texts;
    };

    addReminder(QStringLiteral("8号包间到时"));
    addReminder(QStringLiteral("9号包间到时"));
    ASSERT_TRUE(tick.Run());
    ASSERT_TRUE(txckForm->isVisible());
    EXPECT_EQ(shownTexts(), QStringList({"1 8号包间到时", "2 9号包间到时"}));
    // The window sits 5 pixels from the main window's right edge: a frame 382 wide would give x =
    // 1280 - 382 - 5 = 893.
    EXPECT_EQ(txckForm->pos().x(), 1280 - txckForm->frameGeometry().width() - 5);

    // Showing: the next one is appended.
    now = now.addSecs(60);
    addReminder(QStringLiteral("10号包间到时"));
    ASSERT_TRUE(tick.Run());
    // The numbering goes on at 3, and the first two are not listed twice although the tick has run
    // again.
    EXPECT_EQ(shownTexts(), QStringList({"1 8号包间到时", "2 9号包间到时", "3 10号包间到时"}));

    // Closed with its close box: hidden, and the next reminder starts a new list.
    txckForm->close();
    // Closing must not destroy the form, because the next tick shows the same object again.
    EXPECT_FALSE(txckForm->isVisible());
    now = now.addSecs(60);
    addReminder(QStringLiteral("11号包间到时"));
    ASSERT_TRUE(tick.Run());
    EXPECT_TRUE(txckForm->isVisible());
    EXPECT_EQ(shownTexts(), QStringList({"1 11号包间到时"}));
}

}  // namespace
