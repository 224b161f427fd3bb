// Tests of the main window: the board built from the room types and tags, tile selection
// and the info panel, the quick search, the state filters, the exit and the operating manual,
// and the launchers of the menus, toolbar and tile pop-up.
#include "core/main.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include "core/login.h"
#include "core/main_fixture.h"
#include "core/zorvmsDM.h"
#include "platform/ui/shell.h"
#include "platform/ui/shellopen.h"
#include "support/fixture.h"
#include "support/seed.h"

namespace {

using testsupport::MainWindowTest;

// The expected counters add up as 2 occupied, 3 available, 1 reserved and 2 disabled, plus V3,
// whose state has no picture and which is counted in the total of 9 only.
TEST_F(MainWindowTest, BuildsOnePagePerRoomTypeWithTheStatePicturesAndCounters) {
    // The house is seeded first because the constructor builds the board from the rows it finds.
    SeedHouse();
    TmainForm f(dm());
    // Stops the test on a wrong count, as the loop below indexes the views by page number.
    ASSERT_EQ(f.board().BoardPageCount(), 3);
    EXPECT_EQ(BoardPageCount(), 3);
    const struct {
        const char* caption;
        // Tag numbers are ordered as text, not by value, which puts "08" first and "8" after "11".
        QStringList tiles;
        // Runs parallel to the tiles: 0 is available, 1 occupied, 2 reserved and 3 disabled.
        std::vector<int> pictures;
    } pages[] = {
        {"普通区(男)", {"08", "10", "11", "8"}, {0, 2, 3, 1}},
        {"贵宾房", {"V1", "V2", "V3"}, {1, 0, board::kNoPicture}},
        {"女宾区(女)", {"N1", "N2"}, {3, 0}},
    };
    for (int p = 0; p < 3; ++p) {
        BoardView* view = f.board().BoardViews()[p];
        EXPECT_EQ(f.PageControl1->tabText(p), QString::fromUtf8(pages[p].caption));
        EXPECT_EQ(f.PageControl1->widget(p), view);
        EXPECT_EQ(Tiles(view), pages[p].tiles);
        for (int i = 0; i < view->count(); ++i) {
            EXPECT_EQ(board::PictureOfTile(view->item(i)), pages[p].pictures[i]) << p << i;
            // A negative picture number means the tile carries no icon at all.
            EXPECT_EQ(view->item(i)->icon().isNull(), pages[p].pictures[i] < 0);
        }
        EXPECT_EQ(view->iconSize(), QSize(54, 54));
    }
    EXPECT_EQ(Counters(f), QStringList({"9", "2", "3", "1", "2"}));
    EXPECT_EQ(C(f, "Label4")->text(), QStringLiteral("手牌(包间)信息"));
    EXPECT_TRUE(f.SelectedTag().isEmpty());
}

// A new installation without room types has no page to refill, so both kinds of refill and the
// show-all handler must get by with an empty list of views.
TEST_F(MainWindowTest, WithoutRoomTypesTheBoardIsEmptyAndRefillsDoNothing) {
    TmainForm f(dm());
    EXPECT_EQ(f.board().BoardPageCount(), 0);
    EXPECT_EQ(f.PageControl1->count(), 0);
    EXPECT_EQ(Counters(f), QStringList({"0", "0", "0", "0", "0"}));
    RefillBoard({}, true);
    RefillBoard(QStringLiteral("占用"));
    f.ShowAllClick();
    EXPECT_EQ(f.PageControl1->count(), 0);
    EXPECT_EQ(Counters(f), QStringList({"0", "0", "0", "0", "0"}));
}

// The reminders are written before the window exists, so only its construction can have removed
// them.
TEST_F(MainWindowTest, CreationEmptiesTheFiredRemindersOfTheLastRun) {
    seed::Reminder(1).At("2024-03-14 10:00:00").Text("x").Insert(Db());
    seed::Reminder(2).At("2024-03-14 10:05:00").Text("y").Insert(Db());
    TmainForm f(dm());
    EXPECT_EQ(dm().mainADOC.Scalar("select count(*) from [即时提醒]").toInt(), 0);
}

// Needs no database, as both functions work on the text alone. The nature "无" is left out of the
// caption, and a caption without brackets is read back as "无", so each of these pairs survives the
// round trip.
TEST(BoardCaption, CaptionsAndTheirRoomTypes) {
    const struct {
        const char* name;
        const char* nature;
        const char* caption;
    } cases[] = {{"普通区", "男", "普通区(男)"}, {"VIP", "无", "VIP"}, {"A", "女", "A(女)"}};
    for (const auto& c : cases) {
        const QString caption =
            board::PageCaption(QString::fromUtf8(c.name), QString::fromUtf8(c.nature));
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        const board::RoomType t = board::ParsePageCaption(caption);
        EXPECT_EQ(t.name, QString::fromUtf8(c.name));
        EXPECT_EQ(t.nature, QString::fromUtf8(c.nature));
    }
    // Only the character after the first bracket is the nature.
    const board::RoomType t = board::ParsePageCaption(QStringLiteral("A(男女)"));
    EXPECT_EQ(t.name, QStringLiteral("A"));
    EXPECT_EQ(t.nature, QStringLiteral("男"));
}

// The board holds at most 91 pages. Construction, appending and rebuilding all have to respect
// that limit.
TEST_F(MainWindowTest, TheBoardRefusesTheNinetySecondPage) {
    for (int i = 1; i <= 92; ++i)
        seed::RoomType(QStringLiteral("T%1").arg(i)).Nature("无").Insert(Db());
    // The only tag belongs to the room type that gets no page, which makes a tile on a wrong page
    // visible in the total.
    seed::Tag("1").Type("T92").Nature("无").State("可供").Insert(Db());
    TmainForm f(dm());
    // The 92nd room type gets no page and its tag no tile.
    EXPECT_EQ(f.board().BoardPageCount(), 91);
    // Index 90 is the last page, so the room types are taken in order and the surplus one is
    // dropped from the end.
    EXPECT_EQ(f.PageControl1->tabText(90), QStringLiteral("T91"));
    // The counter follows the tiles on the board: the tag is in the database, but without a page
    // it is not counted.
    EXPECT_EQ(f.Label22->text(), QStringLiteral("0"));
    // A refused append must also leave no tab behind, which the check of the tab count below
    // covers.
    EXPECT_FALSE(AppendBoardPage(QStringLiteral("新"), QStringLiteral("男")));
    EXPECT_EQ(f.board().BoardPageCount(), 91);
    EXPECT_EQ(f.PageControl1->count(), 91);
    // Returns false because a room type found no place, yet the 91 pages that fit are built again.
    EXPECT_FALSE(RebuildBoard());
    EXPECT_EQ(f.board().BoardPageCount(), 91);
}

TEST_F(MainWindowTest, AppendedPagesAreRefilledByCaptionAndRebuildRecounts) {
    SeedHouse();
    TmainForm f(dm());
    seed::RoomType("足疗").Nature("无").Insert(Db());
    // The new page goes to the end and starts empty. Its tiles come only with RefillBoardPage,
    // which finds the page by its caption.
    ASSERT_TRUE(AppendBoardPage(QStringLiteral("足疗"), QStringLiteral("无")));
    ASSERT_EQ(f.board().BoardPageCount(), 4);
    BoardView* page = f.board().BoardViews()[3];
    EXPECT_EQ(f.PageControl1->tabText(3), QStringLiteral("足疗"));
    EXPECT_EQ(page->count(), 0);

    seed::Tag("Z1").Type("足疗").Nature("无").State("可供").Insert(Db());
    f.board().SetSelectedTag(QStringLiteral("V1"));  // on another page: stays selected
    RefillBoardPage(QStringLiteral("足疗"));
    EXPECT_EQ(Tiles(page), QStringList({"Z1"}));
    EXPECT_EQ(SelectedTag(), QStringLiteral("V1"));
    // The house now has ten tags, but refilling a single page does not recount. The total becomes
    // 10 only with RebuildBoard further down.
    EXPECT_EQ(f.Label22->text(), QStringLiteral("9"));  // counters stay
    f.board().SetSelectedTag(QStringLiteral("Z1"));     // its tile is replaced: cleared
    RefillBoardPage(QStringLiteral("足疗"));
    EXPECT_TRUE(SelectedTag().isEmpty());

    // A double click wired later reaches the page appended after the build.
    QString routed;
    // The selection is empty at this point, so the tag the handler sees can only come from the
    // tile made current on the page below.
    f.WireLauncher(Launcher::TileDoubleClick, [&] { routed = f.SelectedTag(); });
    page->setCurrentItem(page->item(0));
    emit page->DoubleClicked(page);
    EXPECT_EQ(routed, QStringLiteral("Z1"));
    // A double click on the empty background routes nothing.
    routed.clear();
    page->setCurrentItem(nullptr);
    emit page->DoubleClicked(page);
    EXPECT_TRUE(routed.isEmpty());

    EXPECT_TRUE(RebuildBoard());
    EXPECT_EQ(f.board().BoardPageCount(), 4);
    EXPECT_EQ(f.PageControl1->count(), 4);
    // One more available tag than in the seeded house: Z1 raises the total from 9 to 10 and the
    // available ones from 3 to 4.
    EXPECT_EQ(Counters(f), QStringList({"10", "2", "4", "1", "2"}));
    EXPECT_TRUE(SelectedTag().isEmpty());
}

// Numbers are compared as text, so changing "8" must not touch "08".
TEST_F(MainWindowTest, SetBoardTagImageMatchesTheTagNumberExactly) {
    SeedHouse();
    // The same number on a second page: every page's first match changes.
    seed::Tag("8").Type("女宾区").Nature("女").State("可供").Insert(Db());
    TmainForm f(dm());
    SetBoardTagImage(QStringLiteral("8"), board::kDisabled);
    BoardView* men = f.board().BoardViews()[0];
    BoardView* women = f.board().BoardViews()[2];
    EXPECT_EQ(board::PictureOfTile(Tile(men, "8")), board::kDisabled);
    EXPECT_EQ(board::PictureOfTile(Tile(women, "8")), board::kDisabled);
    EXPECT_EQ(board::PictureOfTile(Tile(men, "08")), board::kAvailable);
    // The board's pictures change, not the counters.
    EXPECT_EQ(f.Label26->text(), QStringLiteral("2"));
    // The refill takes the states from the database again, where tag 8 is still occupied, so a
    // picture set by hand lasts only until then.
    RefillBoard({}, true);
    EXPECT_EQ(board::PictureOfTile(Tile(men, "8")), board::kOccupied);
}

TEST_F(MainWindowTest, TileSelectionFillsTheInfoPanel) {
    SeedHouse();
    TmainForm f(dm());
    // Mouse clicks need a window that is shown and laid out, as the position of a tile is taken
    // from its view.
    f.show();
    const struct {
        int page;
        const char* tag;
        QStringList panel;  // Label4, 17, 18, 19, 20, 21, 27, Panel10
        // The occupied tag 8 comes first on purpose of the comparison: the free tag after it has
        // no bill, so what tag 8 left in the panel and the grid must be gone.
        int lines;
    } cases[] = {
        {0,
         "8",
         {"普通区(男)8", "￥5.00", "03-10 07:55", "2小时5分", "￥100.00", "￥56.50", "不计包间费",
          "8包间  消费清单"},
         2},
        {0, "08", {"普通区(男)08", "￥5.00", "", "", "", "", "不计包间费", ""}, 0},
        {1, "V2", {"贵宾房V2", "￥20.50", "", "", "", "", "60分钟30元", ""}, 0},
        {2, "N2", {"女宾区(女)N2", "￥0.00", "", "", "", "", "不计包间费", ""}, 0},
    };
    for (const auto& c : cases) {
        Click(f, f.board().BoardViews()[c.page], QString::fromUtf8(c.tag));
        EXPECT_EQ(f.SelectedTag(), QString::fromUtf8(c.tag));
        EXPECT_EQ(InfoPanel(f), c.panel);
        EXPECT_EQ(C<QTableView>(f, "DBGrid1")->model()->rowCount(), c.lines) << c.tag;
    }
    // The grid shows the bill's lines with its layout.
    Click(f, f.board().BoardViews()[0], QStringLiteral("8"));
    const int widths[] = {110, 80, 80, 80, 80, 140, 80, 80, 100};
    // Stops here on a different number of columns, since the widths are then read by position.
    ASSERT_EQ(C<QTableView>(f, "DBGrid1")->model()->columnCount(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(C<QTableView>(f, "DBGrid1")->columnWidth(i), widths[i]);
    EXPECT_EQ(C<QTableView>(f, "DBGrid1")->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("消费项目"));
    EXPECT_EQ(C<QTableView>(f, "DBGrid1")->model()->index(1, 0).data().toString(),
              QStringLiteral("茶水"));
    EXPECT_TRUE(C<QTableView>(f, "DBGrid1")->horizontalHeader()->defaultAlignment() &
                Qt::AlignHCenter);

    // A right click (before the tile pop-up) and the arrow keys select as a click does, so
    // the pop-up acts on the highlighted tile.
    BoardView* vip = f.board().BoardViews()[1];
    f.PageControl1->setCurrentWidget(vip);
    // Lets the view finish its layout after the page change. Otherwise the rectangle asked for
    // next could be out of date.
    QApplication::processEvents();
    // The position is relative to the viewport and not to the view, so the event has to be sent to
    // the viewport too.
    QTest::mouseClick(vip->viewport(), Qt::RightButton, {},
                      vip->visualItemRect(Tile(vip, "V1")).center());
    EXPECT_EQ(f.SelectedTag(), QStringLiteral("V1"));
    EXPECT_EQ(C(f, "Label4")->text(), QStringLiteral("贵宾房V1"));
    // The key starts from the tile the right click made current, so V2 also proves that the click
    // moved the current item and not just the panel.
    QTest::keyClick(vip, Qt::Key_Right);
    EXPECT_EQ(f.SelectedTag(), QStringLiteral("V2"));
    EXPECT_EQ(C(f, "Label4")->text(), QStringLiteral("贵宾房V2"));
}

TEST_F(MainWindowTest, AClickOnThePageBackgroundClearsTheSelectionAndThePanel) {
    SeedHouse();
    TmainForm f(dm());
    f.show();
    BoardView* men = f.board().BoardViews()[0];
    Click(f, men, QStringLiteral("8"));
    ASSERT_EQ(f.SelectedTag(), QStringLiteral("8"));
    // An empty tag number makes the helper click beside the tiles.
    Click(f, men, {});
    EXPECT_TRUE(f.SelectedTag().isEmpty());
    EXPECT_TRUE(men->selectedItems().isEmpty());
    // The heading has full-width brackets here and half-width ones after creation and after a
    // filter. The comparison is exact, so the two texts cannot be swapped.
    EXPECT_EQ(InfoPanel(f), QStringList({"手牌（包间）信息", "", "", "", "", "", "", ""}));
    EXPECT_EQ(C<QTableView>(f, "DBGrid1")->model()->rowCount(), 0);
}

TEST_F(MainWindowTest, QuickSearchFindsTheTrimmedTagNumberExactly) {
    SeedHouse();
    // With tag 8 gone, only "08" is left. A search for "8" must then fail and not settle for a
    // number that merely ends in it.
    Exec("delete from [手牌房间] where [编号]='8'");
    TmainForm f(dm());
    f.show();
    const struct {
        const char* typed;
        const char* found;  // empty: not found
        int page;
    } cases[] = {{"  08 ", "08", 0}, {"N2", "N2", 2}, {"8", "", -1}, {"v2", "", -1}};
    // The four inputs cover surrounding blanks, a tag on another page, a partial number and a
    // difference in case only.
    for (const auto& c : cases) {
        messages.clear();
        // Both the page and the selection are set to something other than the expected result, so
        // staying put and moving can be told apart.
        f.PageControl1->setCurrentIndex(1);
        f.board().SetSelectedTag(QStringLiteral("V1"));
        C<QLineEdit>(f, "Edit1")->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(C<QLineEdit>(f, "Edit1"), Qt::Key_Return);
        const QString found = QString::fromUtf8(c.found);
        // The expected text is empty for a failed search, so this line also demands that the old
        // selection V1 is cleared.
        EXPECT_EQ(f.SelectedTag(), found) << c.typed;
        if (found.isEmpty()) {
            ASSERT_EQ(messages.size(), 1u) << c.typed;
            EXPECT_EQ(messages[0].text, QStringLiteral("没有发现此手牌，请确认输入是否正确！"));
            EXPECT_EQ(messages[0].caption, QStringLiteral("提示信息"));
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
            // The typed text stays as it was, blanks included, so that the operator can correct
            // it. A successful search empties the field.
            EXPECT_EQ(C<QLineEdit>(f, "Edit1")->text(), QString::fromUtf8(c.typed));
            EXPECT_EQ(f.PageControl1->currentIndex(), 1);
            continue;
        }
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(f.PageControl1->currentIndex(), c.page);
        BoardView* view = f.board().BoardViews()[c.page];
        EXPECT_EQ(view->SelectedCaption(), found);
        EXPECT_TRUE(C<QLineEdit>(f, "Edit1")->text().isEmpty());
        EXPECT_TRUE(C(f, "Label4")->text().endsWith(found));
    }
    // Nothing typed: nothing happens.
    messages.clear();
    f.board().SetSelectedTag(QStringLiteral("V1"));
    C<QLineEdit>(f, "Edit1")->setText(QStringLiteral("   "));
    QTest::keyClick(C<QLineEdit>(f, "Edit1"), Qt::Key_Return);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(f.SelectedTag(), QStringLiteral("V1"));
}

// V3 has none of the four states, so it shows up only under the action that shows everything.
TEST_F(MainWindowTest, FiltersShowOneStateUntilEverythingIsShownAgain) {
    SeedHouse();
    TmainForm f(dm());
    const struct {
        QAction* action;
        QList<QStringList> pages;
    } cases[] = {
        {C<QAction>(f, "actShowAvailable"), {{"08"}, {"V2"}, {"N2"}}},
        {C<QAction>(f, "actShowOccupied"), {{"8"}, {"V1"}, {}}},
        {C<QAction>(f, "actShowReserved"), {{"10"}, {}, {}}},
        {C<QAction>(f, "actShowDisabled"), {{"11"}, {}, {"N1"}}},
        {C<QAction>(f, "actShowAll"), {{"08", "10", "11", "8"}, {"V1", "V2", "V3"}, {"N1", "N2"}}},
    };
    ASSERT_TRUE(f.FilterPopupMenu()->actions().contains(C<QAction>(f, "actShowAll")));
    for (const auto& c : cases) {
        // The selection, the search field and one label are filled before each action, so that the
        // action itself has to clear them.
        f.board().SetSelectedTag(QStringLiteral("8"));
        C<QLineEdit>(f, "Edit1")->setText(QStringLiteral("abc"));
        C(f, "Label20")->setText(QStringLiteral("￥1.00"));
        c.action->trigger();
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(Tiles(f.board().BoardViews()[p]), c.pages[p])
                << c.action->text().toStdString();
        EXPECT_TRUE(f.SelectedTag().isEmpty());
        EXPECT_TRUE(C<QLineEdit>(f, "Edit1")->text().isEmpty());
        EXPECT_EQ(InfoPanel(f), QStringList({"手牌(包间)信息", "", "", "", "", "", "", ""}));
        // The counters go on describing the whole house, however few tiles the filter leaves on
        // the board.
        EXPECT_EQ(Counters(f), QStringList({"9", "2", "3", "1", "2"}));
    }
    // The button does what the menu item does; a filtered tile keeps its state's picture.
    C<QAction>(f, "actShowOccupied")->trigger();
    EXPECT_EQ(board::PictureOfTile(f.board().BoardViews()[1]->item(0)), board::kOccupied);
    C<QPushButton>(f, "BitBtn1")->click();
    // All three tiles of the page are back after the button, where the filter had left one.
    EXPECT_EQ(f.board().BoardViews()[1]->count(), 3);
    // The filter stays on the client: the shared query is left unfiltered.
    EXPECT_FALSE(dm().ADOQ_spfjmcxzxx.Filtered());
}

TEST_F(MainWindowTest, ExitAsksAndOnlyOkEndsTheProgram) {
    TmainForm f(dm());
    QStringList steps;
    // Both hooks write into one list, which shows their order as well: the backup has to run
    // before the program ends.
    f.SetExitBackup([&] { steps << "backup"; });
    f.SetEndProgram([&] { steps << "end"; });
    f.show();
    // Refusal is tried first, while the window is still open. The list must be empty after it and
    // hold exactly two steps after the confirmation.
    for (bool ok : {false, true}) {
        messages.clear();
        ok ? AnswerOk() : AnswerCancel();
        C<QAction>(f, "actExit")->trigger();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("您确定退出本系统吗？"));
        EXPECT_EQ(messages[0].caption, QStringLiteral("提示信息"));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Question);
        EXPECT_EQ(f.isVisible(), !ok);
        EXPECT_EQ(steps, ok ? QStringList({"backup", "end"}) : QStringList());
    }
    // Once the operator has confirmed, closing as the program ends asks nothing more.
    messages.clear();
    // The confirmation is remembered by the window. A second question at this point would get in
    // the way of the shutdown already under way.
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, ClosingTheWindowAsksTheSameQuestion) {
    TmainForm f(dm());
    bool ended = false;
    f.SetEndProgram([&] { ended = true; });
    f.show();
    AnswerCancel();
    // close() returns false when the window ignores the close event, which is how a refusal shows
    // here.
    EXPECT_FALSE(f.close());
    EXPECT_FALSE(ended);
    AnswerOk();
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(ended);
    // One question for each of the two attempts, so closing does not ask twice by also going
    // through the exit action.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, QStringLiteral("您确定退出本系统吗？"));
}

TEST_F(MainWindowTest, TheLoginShowsTheWindowAndItsExitClosesTheLogin) {
    // The name is changed before the forms are created and is expected in both the title and the
    // status bar after the login.
    Exec("update [用户信息] set [用户名称]='碧水云天'");
    AddOperator(QStringLiteral("小王"), QStringLiteral("1234"));
    CreateForms();
    ASSERT_NE(mainForm, nullptr);
    EXPECT_FALSE(mainForm->isVisible());
    auto* combo = Child<QComboBox>(LoginForm, "ComboBox1");
    combo->setCurrentIndex(combo->findText(QStringLiteral("小王")));
    // The change handler is called directly, so the test does not depend on setCurrentIndex
    // reaching it by a signal.
    LoginForm->ComboBox1Change();
    Child<QLineEdit>(LoginForm, "Edit1")->setText(QStringLiteral("1234"));
    Child<QPushButton>(LoginForm, "BitBtn1")->click();
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_EQ(mainForm->windowTitle(),
              QStringLiteral("澜岳桑拿洗浴管理系统5.4版     用户名称：碧水云天"));
    EXPECT_EQ(mainForm->StatusPanelText(1), QStringLiteral(" 操作人员：小王"));
    EXPECT_EQ(mainForm->StatusPanelText(2), QStringLiteral(" 本软件使用单位：碧水云天"));

    // Confirming the exit closes the login form, which ends the program and its connection.
    AnswerOk();
    Child<QAction>(mainForm, "actExit")->trigger();
    EXPECT_FALSE(mainForm->isVisible());
    // The closed connection is the visible sign that the login form was really closed and not just
    // the main window hidden.
    EXPECT_FALSE(zorvmsDMForm->mainADOC.IsOpen());
}

TEST_F(MainWindowTest, WiredLaunchersShowTheirForms) {
    CreateForms();
    const struct {
        const char* action;
        const char* form;
    } cases[] = {{"actRights", "TczszForm"},
                 {"actPasswordChange", "TchangemmForm"},
                 {"actInputMethod", "TsrfForm"},
                 {"actAbout", "TbqxxForm"},
                 {"actIntroduction", "TxtjsForm"}};
    for (const auto& c : cases) {
        // The answer is set before the trigger, because the dialog runs inside it and the test
        // would otherwise wait for a user.
        OnModal([](QDialog*) { return int(QDialog::Rejected); });
        Child<QAction>(mainForm, c.action)->trigger();
        // Must stop the test on an empty list, as last() may not be called on one.
        ASSERT_FALSE(shownDialogs.isEmpty()) << c.action;
        EXPECT_EQ(shownDialogs.last(), QString::fromLatin1(c.form));
    }
    // Five actions and five dialogs in all: none of them opened a second one.
    EXPECT_EQ(shownDialogs.size(), 5);
}

// A missing file and a desktop that will not open it are told apart by their messages.
TEST_F(MainWindowTest, TheOperatingManualOpensOrIsReportedMissing) {
    TmainForm f(dm());
    QStringList opened;
    bool desktopOpens = true;
    ui::SetShellOpenScript([&](const QString& target) {
        opened << target;
        // Captured by reference, so the loop can change the desktop's answer without installing
        // the script again.
        return desktopOpens;
    });
    const QString manual = QDir(Folder()).filePath(QStringLiteral("readme.htm"));
    const struct {
        bool present;
        bool opens;
        const char* message;  // empty: none
    } cases[] = {
        {false, true, "操作手册不存在！"}, {true, true, ""}, {true, false, "操作手册无法打开！"}};
    for (const auto& c : cases) {
        messages.clear();
        opened.clear();
        // Removes the copy of the case before, so that the flag of the present case alone decides
        // whether the file exists.
        QFile::remove(manual);
        if (c.present) {
            QFile file(manual);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<html></html>");
        }
        desktopOpens = c.opens;
        C<QAction>(f, "actManual")->trigger();
        // A missing manual is noticed before the desktop is asked. When the desktop refuses, the
        // path has still been handed over once.
        EXPECT_EQ(opened, c.present ? QStringList({manual}) : QStringList());
        if (!*c.message) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].caption, QStringLiteral("提示信息"));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    }
    // The script refers to local variables of this test, so it must not stay installed after they
    // are gone.
    ui::SetShellOpenScript({});
}

// The build places the operating manual beside the program, and the menu hands that file to
// the desktop; a program folder without one still says so.
TEST_F(MainWindowTest, TheMenuOpensTheManualTheBuildPlacedBesideTheProgram) {
    const QDir built(QCoreApplication::applicationDirPath());
    const QString manual = built.filePath(QStringLiteral("readme.htm"));
    ASSERT_TRUE(QFileInfo(manual).isFile()) << manual.toStdString() << " is missing";
    TmainForm f(dm());
    QStringList opened;
    ui::SetShellOpenScript([&](const QString& target) {
        opened << target;
        return true;
    });
    const struct {
        QString programFile;
        QStringList opened;
        const char* message;  // empty: none
    } cases[] = {
        {built.filePath(QStringLiteral("zorvms")), {manual}, ""},
        {ProgramFile(), {}, "操作手册不存在！"},  // a folder of its own, without a manual
    };
    for (const auto& c : cases) {
        messages.clear();
        opened.clear();
        // The window derives the manual's folder from the program file at the time of the click,
        // so one window serves both cases.
        ui::SetProgramFile(c.programFile);
        C<QAction>(f, "actManual")->trigger();
        EXPECT_EQ(opened, c.opened) << c.programFile.toStdString();
        EXPECT_EQ(MessageTexts(),
                  *c.message ? QStringList({QString::fromUtf8(c.message)}) : QStringList())
            << c.programFile.toStdString();
    }
    // The program file is a setting outside the window, so the fixture's own value is put back for
    // whatever runs next.
    ui::SetProgramFile(ProgramFile());
    ui::SetShellOpenScript({});
}

// Captions of the actions of a menu or toolbar, separators as "-".
QStringList Captions(const QList<QAction*>& actions) {
    QStringList l;
    for (const QAction* a : actions) l << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return l;
}

TEST_F(MainWindowTest, EveryLauncherIsInItsPlacesAndDisabledUntilWired) {
    TmainForm f(dm());
    QStringList toolbar = Captions(C<QToolBar>(f, "ToolBar1")->actions());
    // Only the order of the buttons is fixed here. The tile pop-up further down is compared with
    // its separators, so its grouping is fixed too.
    toolbar.removeAll(QStringLiteral("-"));
    EXPECT_EQ(toolbar,
              QStringList({"顾客开单", "增加消费", "宾客结帐", "预订管理", "会员管理", "技师管理",
                           "营业查询", "商品管理", "财务管理", "系统设置", "换班登录"}));
    QStringList bar = Captions(f.menuBar()->actions());
    EXPECT_EQ(bar.mid(0, 3), QStringList({"前台营业", "收银结算", "系统维护"}));
    // The entry at index 3 is left out of both comparisons, so its caption can change without
    // touching this test.
    EXPECT_EQ(bar.mid(4), QStringList({"设置输入法", "操作手册", "退出系统"}));
    const struct {
        QMenu* menu;
        QStringList items;
    } menus[] = {
        {C<QMenu>(f, "menuFrontDesk"),
         {"顾客开单", "增加消费", "预订管理", "更换手牌", "修改登记", "手牌状态"}},
        {C<QMenu>(f, "menuCashier"), {"宾客结帐", "合并帐单", "已挂帐单结帐", "代金券管理"}},
        {C<QMenu>(f, "menuMaintenance"),
         {"操作权限", "数据备份", "数据恢复", "数据压缩", "数据清理",
          "您的公司名称、地址、电话设置", "更改当前用户操作密码"}},
        {C<QMenu>(f, "menuAbout"), {"版权信息", "系统介绍"}},
    };
    for (const auto& m : menus) {
        QStringList items = Captions(m.menu->actions());
        items.removeAll(QStringLiteral("-"));
        EXPECT_EQ(items, m.items);
    }
    EXPECT_EQ(Captions(f.TilePopupMenu()->actions()),
              QStringList({"顾客开单", "增加消费", "宾客结帐", "-", "宾客预订", "修改登记",
                           "更换手牌", "手牌状态", "-", "合并帐单", "消费明细", "分拆结帐"}));

    // Only the launchers whose forms exist work; every other one waits for its form.
    for (int i = 0; i <= int(Launcher::SplitCheckout); ++i) {
        const Launcher l = Launcher(i);
        QAction* a = f.LauncherAction(l);
        ASSERT_NE(a, nullptr) << i;
        // Has to match the wiring exactly: a launcher that is wired but not named here fails the
        // test, and so does one named here but not wired.
        const bool own =
            l == Launcher::Manual || l == Launcher::Exit || l == Launcher::Rights ||
            l == Launcher::PasswordChange || l == Launcher::InputMethod || l == Launcher::About ||
            l == Launcher::Introduction || l == Launcher::ShiftHandover || l == Launcher::Backup ||
            l == Launcher::Restore || l == Launcher::Compact || l == Launcher::Cleanup ||
            l == Launcher::CompanyInfo || l == Launcher::OpenOrder ||
            l == Launcher::AddConsumption || l == Launcher::Checkout ||
            l == Launcher::SplitCheckout || l == Launcher::Members ||
            l == Launcher::BillsOnAccount || l == Launcher::RegistrationChange ||
            l == Launcher::TagSwap || l == Launcher::MergeBills || l == Launcher::ReservationList ||
            l == Launcher::ReservationEntry || l == Launcher::TagStatus || l == Launcher::Goods ||
            l == Launcher::Settings || l == Launcher::Technicians || l == Launcher::Vouchers ||
            l == Launcher::GuestConsumption || l == Launcher::BusinessQuery ||
            l == Launcher::Finance;
        EXPECT_EQ(a->isEnabled(), own) << a->text().toStdString();
        EXPECT_EQ(f.IsWired(l), own);
    }
    int runs = 0;
    // Checkout already had a handler, so the single run also shows that wiring it again works on a
    // launcher in use.
    f.WireLauncher(Launcher::Checkout, [&] { ++runs; });
    EXPECT_TRUE(C<QAction>(f, "actCheckout")->isEnabled());
    C<QAction>(f, "actCheckout")->trigger();
    EXPECT_EQ(runs, 1);
    // A launcher's failure is reported and the window goes on.
    f.WireLauncher(Launcher::Goods, [] { throw std::runtime_error("磁盘已满"); });
    C<QAction>(f, "actGoods")->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("磁盘已满"));
}

}  // namespace
