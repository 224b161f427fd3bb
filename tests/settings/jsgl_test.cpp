// Tests of the technician management window: its list with the shift and name filters and
// the printed list, the state buttons and the board they repaint, the board by state, the
// schedule dialog, and a failure at any statement of a technician add or a shift assignment
// leaving the database as it was.
#include "settings/jsgl.h"

#include <QAction>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include "core/login.h"
#include "settings/fwsxxreport.h"
#include "settings/jsgl_fixture.h"
#include "settings/jspb.h"
#include "settings/jssz.h"
#include "settings/technicians_fixture.h"
#include "support/golden.h"
#include "support/grids.h"
#include "support/rows.h"

namespace {

using testsupport::kService;
using testsupport::TechnicianManagement;

// Pins what a fresh opening shows: the shift filter on its first entry, an empty name, the first
// tab, the full list and a board item for each of the three technicians. The second half reopens
// the window to check that closing it leaves nothing behind.
TEST_F(TechnicianManagement, OpeningShowsTheFiltersTheListAndTheBoardOfAllTechnicians) {
    InWindow([&] {
        QComboBox* shifts = C<QComboBox>(jsglForm, "ComboBox1");
        QStringList entries;
        for (int i = 0; i < shifts->count(); ++i) entries << shifts->itemText(i);
        // The entry for all shifts comes first and the shifts follow in the order the fixture
        // added them, so index 1 is 早班, 2 is 晚班 and 3 is 中班. The filter tests below pick shifts by
        // these indexes.
        EXPECT_EQ(entries, QStringList({"所有班次", "早班", "晚班", "中班"}));
        EXPECT_EQ(shifts->currentIndex(), 0);
        EXPECT_TRUE(C<QLineEdit>(jsglForm, "Edit1")->text().isEmpty());
        EXPECT_EQ(C<QTabWidget>(jsglForm, "PageControl1")->currentIndex(), 0);
        EXPECT_EQ(Listed(), QStringList({"001", "002", "003"}));
        QTableView* grid = C<QTableView>(jsglForm, "DBGrid1");
        // One width per column, in the grid's column order. The ASSERT on the column count guards
        // the loop, which indexes this array up to 11.
        const int widths[] = {50, 60, 60, 40, 65, 65, 60, 60, 180, 100, 120, 150};
        ASSERT_EQ(grid->model()->columnCount(), 12);
        for (int c = 0; c < 12; ++c) testsupport::ExpectLaidOut(grid, c, widths[c]);
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        // The number after the colon is the picture: 0 for 闲, 1 for 忙, 2 for 停工. The later tests
        // read the board in the same form.
        EXPECT_EQ(BoardItems(), QStringList({"001(小张):0", "002(小李):1", "003(O'Brien):2"}));
        // The item carries the bare number in its own role, so code that needs the technician
        // doesn't have to take the caption "003(O'Brien)" apart.
        EXPECT_EQ(Board()->item(2)->data(TjsglForm::kNumberRole).toString(), QStringLiteral("003"));
        // A filter left from before is gone at the opening.
        C<QLineEdit>(jsglForm, "Edit1")->setText(QStringLiteral("小"));
        // Filters the list by 小, which matches 小张 and 小李 but not O'Brien, and the window is then
        // closed with the filter on. Had it survived, the reopening below would list two
        // technicians, not three.
        Click("SpeedButton4");
    });
    // Closing the window has to close its list and drop the filter, and the query behind the board
    // must not stay open either.
    EXPECT_FALSE(List().Active());
    EXPECT_FALSE(List().Filtered());
    EXPECT_FALSE(zorvmsDMForm->ADODS_listjs.Active());
    InWindow([&] { EXPECT_EQ(Listed(), QStringList({"001", "002", "003"})); });
}

// Checks widths against the text they have to hold, where the opening test checks fixed numbers. A
// column can match its expected number and still cut off its title or a long value, so both tests
// are needed when a width changes.
TEST_F(TechnicianManagement, TheListShowsEveryTitleAndTheTechniciansTypesWhole) {
    // A type as long as its title, and a contact that is a phone number.
    Exec(QStringLiteral("update [技师] set [技师类型]='足疗技师',[联系方式]='13800138000' "
                        "where [编号]='002'"));
    // The update above runs before the window opens, so the list is read with the long type and
    // the phone number already in the row of 002.
    InWindow([&] {
        QTableView* grid = C<QTableView>(jsglForm, "DBGrid1");
        const int type = List().FieldIndex(QStringLiteral("技师类型"));
        // Goes over the columns by title alone; the loop after it measures the cells of the two
        // columns whose values were made long.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            EXPECT_GE(grid->columnWidth(c), testsupport::TitleNeeds(grid, c)) << c;
        const int contact = List().FieldIndex(QStringLiteral("联系方式"));
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            EXPECT_GE(grid->columnWidth(type), testsupport::CellNeeds(grid, r, type)) << r;
            EXPECT_GE(grid->columnWidth(contact), testsupport::CellNeeds(grid, r, contact)) << r;
        }
    });
}

// The same launcher is triggered twice by one operator, first without the right 技师管理 and then with
// it. The refusal has to come before anything is opened: one error message, no dialog and a list
// dataset that is still closed.
TEST_F(TechnicianManagement, TheToolbarOpensTheWindowOnlyWithTheRight) {
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CurrentOperator = QStringLiteral("小王");
    Trigger(Launcher::Technicians);
    // An ASSERT and not an EXPECT, because the next lines read messages[0], which does not exist
    // if no message came.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("对不起，您无权进行技师管理！"));
    EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    EXPECT_TRUE(shownDialogs.isEmpty());
    EXPECT_FALSE(List().Active());

    // The right is granted without a new login, so the second trigger passes only if the launcher
    // reads the rights at the time of the click.
    SetRight(QStringLiteral("小王"), QStringLiteral("技师管理"), true);
    // The handler is set before the trigger because the window is modal: Trigger returns only
    // after the dialog has been closed, so the list must be checked from inside.
    OnModal([&](QDialog* d) {
        EXPECT_EQ(Listed(), QStringList({"001", "002", "003"}));
        d->reject();
        return int(QDialog::Rejected);
    });
    Trigger(Launcher::Technicians);
    // Holds one name after two triggers, which also confirms that the refused one showed no
    // dialog.
    EXPECT_EQ(shownDialogs, QStringList(QStringLiteral("TjsglForm")));
}

// Runs the four state buttons over the same technician and checks three places for each: the table
// row, the list's current row and the board item. BitBtn6 and BitBtn7 are expected to give the
// same result, 闲 with the service text cleared; only BitBtn8 keeps that text.
TEST_F(TechnicianManagement, EachStateButtonAsksThenWritesTheStateAndRepaintsTheBoardItem) {
    const struct {
        const char* button;
        const char* state;
        bool keepsService;
        int picture;
    } cases[] = {
        {"BitBtn5", "停工", false, 2},
        {"BitBtn6", "闲", false, 0},
        {"BitBtn7", "闲", false, 0},
        {"BitBtn8", "忙", true, 1},
    };
    // Each round puts 001 back to 闲 with a service text before opening the window, so no case
    // depends on the one before. For BitBtn6 and BitBtn7 the state therefore doesn't change, and
    // the cleared text is what shows that the write took place.
    for (const auto& c : cases) {
        // 001 is idle with a service text left over; 002 and 003 stay as they are.
        Exec(QStringLiteral("update [技师] set [当前状态]='闲',[当前服务对象]=?1 where "
                            "[编号]='001'"),
             {kService});
        // Whole rows of the other two technicians, compared after the click to catch an update
        // that reaches beyond the selected number.
        const QStringList others = Rows(QStringLiteral("select * from [技师] where [编号]<>'001'"));
        messages.clear();
        InWindow([&] {
            // The item's address is kept to be compared after the click; a board filled anew would
            // hold another item at index 0.
            QListWidgetItem* item = Board()->item(0);
            Select(QStringLiteral("001"));
            // The answer is given in advance because the question comes up during the click, which
            // returns only when the question is closed.
            AnswerOk();
            Click(c.button);
            // The item is repainted where it is: the board is not rebuilt.
            EXPECT_EQ(Board()->item(0), item) << c.button;
            EXPECT_EQ(item->data(TjsglForm::kPictureRole).toInt(), c.picture) << c.button;
            EXPECT_EQ(List().FieldByName(QStringLiteral("当前状态")).AsString(),
                      QString::fromUtf8(c.state));
        });
        // Exactly one message: the question itself, with no notice of success after it.
        ASSERT_EQ(messages.size(), 1u) << c.button;
        EXPECT_EQ(messages[0].text, QStringLiteral("确定要改变技师状态吗？"));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Question);
        // The row is read as "state|service". BitBtn5 must give "停工|" with nothing after the bar,
        // BitBtn8 "忙|正在为8:做足疗服务".
        EXPECT_EQ(Rows(QStringLiteral("select [当前状态],[当前服务对象] from [技师] where "
                                      "[编号]='001'")),
                  QStringList(QString::fromUtf8(c.state) + QLatin1Char('|') +
                              (c.keepsService ? kService : QString())))
            << c.button;
        EXPECT_EQ(Rows(QStringLiteral("select * from [技师] where [编号]<>'001'")), others);
    }
}

// Uses 002, who is busy with a service text, so that BitBtn5, BitBtn6 or BitBtn7 writing in spite
// of the cancel would alter both the state and the text and show up in the dump.
TEST_F(TechnicianManagement, CancellingTheQuestionChangesNothing) {
    const QString before = testsupport::DumpRows(Db());
    InWindow([&] {
        for (const char* button : {"BitBtn5", "BitBtn6", "BitBtn7", "BitBtn8"}) {
            Select(QStringLiteral("002"));
            AnswerCancel();
            Click(button);
        }
        // The board is checked apart from the database, since an item repainted before the answer
        // is known would leave the tables untouched.
        EXPECT_EQ(BoardItems(), QStringList({"001(小张):0", "002(小李):1", "003(O'Brien):2"}));
    });
    EXPECT_EQ(testsupport::DumpRows(Db()), before);
}

// Reads the row colours from the grid's model while the window stays open, changing two
// technicians on the way: 001 goes from idle to off work, 002 from busy to idle.
TEST_F(TechnicianManagement, AnOffWorkRowIsDrawnGreyABusyOneRedWithoutARebuild) {
    InWindow([&] {
        Select(QStringLiteral("001"));
        AnswerOk();
        Click("BitBtn5");
        // The model is fetched once and asked again after the second click, so the colours must
        // follow the data and not be fixed when the list is filled.
        QAbstractItemModel* model = C<QTableView>(jsglForm, "DBGrid1")->model();
        const auto colour = [&](int row) {
            return model->data(model->index(row, 1), Qt::ForegroundRole).value<QColor>();
        };
        // Row 0 has just become 停工 and row 2 was so from the start; both must be the same grey,
        // whether the state was loaded or changed in the window.
        EXPECT_EQ(colour(0), QColor(128, 128, 128));
        EXPECT_EQ(colour(1), QColor(Qt::red));
        EXPECT_EQ(colour(2), QColor(128, 128, 128));
        Select(QStringLiteral("002"));
        AnswerOk();
        Click("BitBtn7");
        EXPECT_EQ(colour(1), QColor(Qt::black));
        EXPECT_EQ(BoardItems(), QStringList({"001(小张):2", "002(小李):0", "003(O'Brien):2"}));
    });
}

// The board item to repaint is the one carrying the technician's number, also when a number
// holds "(": "A(1" is not "A".
TEST_F(TechnicianManagement, TheItemRepaintedIsFoundByItsNumber) {
    // Both start idle, so picture 1 tells which of them was repainted. Their captions are "A(甲)"
    // and "A(1(乙)"; cutting the caption at the first bracket would give "A" for both and repaint
    // the wrong item.
    AddTechnician(QStringLiteral("A"), QStringLiteral("甲"), QStringLiteral("闲"));
    AddTechnician(QStringLiteral("A(1"), QStringLiteral("乙"), QStringLiteral("闲"));
    InWindow([&] {
        Select(QStringLiteral("A(1"));
        AnswerOk();
        Click("BitBtn8");
        // The board also holds the fixture's three technicians, so the test looks for its two
        // items and leaves their positions open.
        const QStringList items = BoardItems();
        EXPECT_TRUE(items.contains(QStringLiteral("A(甲):0"))) << items.join(u' ').toStdString();
        EXPECT_TRUE(items.contains(QStringLiteral("A(1(乙):1"))) << items.join(u' ').toStdString();
    });
}

// A second busy technician is added so that one state has two items. The buttons on the board page
// and the items of its menu are then expected to give the same four boards.
TEST_F(TechnicianManagement, TheBoardShowsOneStateWithItsPictureOrEveryTechnician) {
    AddTechnician(QStringLiteral("004"), QStringLiteral("小赵"), QStringLiteral("忙"));
    InWindow([&] {
        const QStringList all = {"001(小张):0", "002(小李):1", "003(O'Brien):2", "004(小赵):1"};
        const struct {
            const char* button;  // a button of the board page, or an item of its menu
            QStringList items;
        } cases[] = {
            {"SpeedButton2", {"002(小李):1", "004(小赵):1"}},
            {"SpeedButton1", {"001(小张):0"}},
            {"SpeedButton3", {"003(O'Brien):2"}},
            {"SpeedButton8", all},
            {"N3", {"002(小李):1", "004(小赵):1"}},
            {"N2", {"001(小张):0"}},
            {"N4", {"003(O'Brien):2"}},
            {"N1", all},
        };
        // The cases run in one window without a reset, so each board has to replace the one
        // before. 所有 comes after 停工, which shows that choosing a state does not narrow the
        // previous choice.
        for (const auto& c : cases) {
            // A name starting with N is an action of the state menu and is found under the menu;
            // the others are buttons of the window and are clicked.
            if (c.button[0] == 'N')
                jsglForm->StateMenu()
                    ->findChild<QAction*>(QString::fromLatin1(c.button))
                    ->trigger();
            else
                Click(c.button);
            EXPECT_EQ(BoardItems(), c.items) << c.button;
        }
        // "过滤状态" offers the four items.
        QStringList menu;
        for (QAction* a : jsglForm->StateMenu()->actions()) menu << a->text();
        EXPECT_EQ(menu, QStringList({"所有服务生", "空闲服务生", "繁忙服务生", "停工服务生"}));
        // The board's query is used to fill the items and must be closed again afterwards, also
        // while the window is still open.
        EXPECT_FALSE(zorvmsDMForm->ADODS_listjs.Active());
    });
}

// Each case sets both filters and applies them with SpeedButton4. The two conditions are combined,
// the name matches anywhere in the text, and spaces around it are dropped: " 小张 " finds 小张 and
// 小张三, while 中班 with 张 finds 小张三 alone.
TEST_F(TechnicianManagement, TheListFiltersByShiftAndByANameAsTyped) {
    AddTechnician(QStringLiteral("004"), QStringLiteral("小张三"), QStringLiteral("闲"),
                  QStringLiteral("中班"));
    InWindow([&] {
        QComboBox* shift = C<QComboBox>(jsglForm, "ComboBox1");
        QLineEdit* name = C<QLineEdit>(jsglForm, "Edit1");
        const struct {
            int shift;
            const char* name;
            QStringList listed;
        } cases[] = {
            {1, "", {"001", "003"}},
            {3, "", {"002", "004"}},
            {2, "", {}},
            {0, " 小张 ", {"001", "004"}},
            {3, "张", {"004"}},
            {0, "O'B", {"003"}},
            {1, "'", {"003"}},
            {0, "' or ''='", {}},
            {0, "", {"001", "002", "003", "004"}},
        };
        // Every case sets the shift and the name anew, so nothing carries over. A quote in the
        // name is an ordinary character: "O'B" finds O'Brien, and "' or ''='" is looked for as a
        // name and finds nobody.
        for (const auto& c : cases) {
            shift->setCurrentIndex(c.shift);
            name->setText(QString::fromUtf8(c.name));
            Click("SpeedButton4");
            EXPECT_EQ(Listed(), c.listed) << c.shift << " " << c.name;
        }
        // Leaves both filters set, then SpeedButton5 must clear the two fields and the filter
        // itself. Checking the fields alone would miss a list that still shows only 003.
        shift->setCurrentIndex(1);
        name->setText(QStringLiteral("O"));
        Click("SpeedButton4");
        Click("SpeedButton5");
        EXPECT_EQ(shift->currentIndex(), 0);
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_FALSE(List().Filtered());
        EXPECT_EQ(Listed().size(), 4);
    });
}

// Prints with the 早班 filter on, so the page must hold 001 and 003 and leave out 002. The long
// description given to 003 above makes the printed text part of the check as well.
TEST_F(TechnicianManagement, TheListPrintsAsFiltered) {
    Exec(
        QStringLiteral("update [技师] set [技师类型]='按摩师',[描述]='擅长中式按摩与足疗，"
                       "工作认真负责，客人评价很好' where [编号]='003'"));
    InWindow([&] {
        C<QComboBox>(jsglForm, "ComboBox1")->setCurrentIndex(1);
        Click("SpeedButton4");
        Click("SpeedButton6");
        // Compares the rendered report with the stored picture named fwsxxreport; a deliberate
        // change of the print layout needs that picture renewed.
        EXPECT_TRUE(
            testsupport::MatchesGolden(fwsxxreportForm->Rendered(), QStringLiteral("fwsxxreport")));
    });
}

// "排班": the dialog opens on the technician's shift and window; a chosen shift fills its
// hours; "确定" gives him shift and window and dates every schedule row today.
TEST_F(TechnicianManagement, AssigningAShiftDatesEveryScheduleRowToday) {
    // 002 starts on 中班, 12:00 to 20:00, and is moved to 晚班. The steps are handed over before
    // BitBtn4 is clicked, since the dialog is modal and they have to run during the click.
    InWindow([&] {
        Select(QStringLiteral("002"));
        InDialog([&](QDialog* d) {
            EXPECT_EQ(d, jspbForm);
            QComboBox* shifts = C<QComboBox>(d, "ComboBox1");
            // Three entries, without one for all shifts as in the list's filter, so index 1 is 晚班
            // here but 早班 in the filter.
            EXPECT_EQ(shifts->count(), 3);
            EXPECT_EQ(shifts->currentText(), QStringLiteral("中班"));
            EXPECT_EQ(C<QLineEdit>(d, "MaskEdit1")->text(), QStringLiteral("12:00:00"));
            EXPECT_EQ(C<QLineEdit>(d, "MaskEdit2")->text(), QStringLiteral("20:00:00"));
            shifts->setCurrentIndex(1);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
            // the test emits it to have the hours filled in.
            emit shifts->activated(1);
            EXPECT_EQ(C<QLineEdit>(d, "MaskEdit1")->text(), QStringLiteral("22:00:00"));
            // The end lies before the start because this shift runs past midnight; the dialog must
            // accept such a pair.
            EXPECT_EQ(C<QLineEdit>(d, "MaskEdit2")->text(), QStringLiteral("06:00:00"));
            Press(d, "BitBtn1");
            EXPECT_EQ(d->result(), QDialog::Accepted);
        });
        Click("BitBtn4");
        // The list shows the new shift on the same row, laid out as before.
        EXPECT_EQ(C<QTableView>(jsglForm, "DBGrid1")->columnWidth(8), 180);
        // The list is read again after the dialog, and the current row has to be 002 still, or the
        // next button would act on somebody else.
        EXPECT_EQ(List().FieldByName(QStringLiteral("编号")).AsString(), QStringLiteral("002"));
        EXPECT_EQ(List().FieldByName(QStringLiteral("服务班次")).AsString(),
                  QStringLiteral("晚班"));
    });
    EXPECT_TRUE(messages.empty()) << MessageTexts().join(u'\n').toStdString();
    // Only the shift and the hours of 002 may differ from the fixture; his state 忙 and his service
    // text stay.
    EXPECT_EQ(Rows(QStringLiteral("select [编号],[当前状态],[服务班次],[起始时间],[终止时间],"
                                  "[当前服务对象] from [技师]")),
              QStringList({"001|闲|早班|08:00:00|16:00:00|" + kService,
                           "002|忙|晚班|22:00:00|06:00:00|" + kService,
                           "003|停工|早班|08:00:00|16:00:00|"}));
    // The shift and hours change for 002 alone, but the date changes in all three rows. 2024-03-10
    // is today's date as these tests see it.
    EXPECT_EQ(Rows(QStringLiteral("select [技师编号],[服务班次],[起始时间],[终止时间],[排班时间] "
                                  "from [技师排班]")),
              QStringList({"001|早班|08:00:00|16:00:00|2024-03-10",
                           "002|晚班|22:00:00|06:00:00|2024-03-10",
                           "003|早班|08:00:00|16:00:00|2024-03-10"}));
}

TEST_F(TechnicianManagement, AShiftNoLongerListedOpensWithNoneAndStoresAnEmptyShift) {
    // The shift goes from the table of shifts only; the row of 002 still names 中班, which the
    // dialog can no longer find among its entries.
    Exec(QStringLiteral("delete from [班次] where [班次]='中班'"));
    // A technician without a schedule row keeps only the change of his own row.
    Exec(QStringLiteral("delete from [技师排班] where [技师编号]='002'"));
    InWindow([&] {
        Select(QStringLiteral("002"));
        InDialog([&](QDialog* d) {
            // No entry is chosen, but the hours still come from the technician's own row. The test
            // changes just the end, and the start is saved as the 12:00:00 it was opened with.
            EXPECT_EQ(C<QComboBox>(d, "ComboBox1")->currentIndex(), -1);
            C<QLineEdit>(d, "MaskEdit2")->setText(QStringLiteral("21:00:00"));
            Press(d, "BitBtn1");
        });
        Click("BitBtn4");
    });
    EXPECT_EQ(Rows(QStringLiteral("select [服务班次],[起始时间],[终止时间] from [技师] where "
                                  "[编号]='002'")),
              QStringList("|12:00:00|21:00:00"));
    // No schedule row is created for 002, and the rows of the two others are dated today all the
    // same.
    EXPECT_EQ(Rows(QStringLiteral("select [技师编号],[服务班次],[排班时间] from [技师排班]")),
              QStringList({"001|早班|2024-03-10", "003|早班|2024-03-10"}));
}

// In each case one of the two times is wrong and the other is right, so the message and the
// focused field can be told apart. 24:00:00 counts as no time of day, and an empty field is
// refused in the same way as 25:61:00.
TEST_F(TechnicianManagement, TheScheduleDialogRefusesATimeThatIsNoTimeOfDay) {
    // Taken once for the three cases, as none of them may write anything.
    const QString before = testsupport::DumpRows(Db());
    const struct {
        const char* from;
        const char* to;
        const char* message;
        const char* focus;
    } cases[] = {
        {"25:61:00", "06:00:00", "起始时间不是有效的时间，请重新输入！", "MaskEdit1"},
        {"", "06:00:00", "起始时间不是有效的时间，请重新输入！", "MaskEdit1"},
        {"22:00:00", "24:00:00", "终止时间不是有效的时间，请重新输入！", "MaskEdit2"},
    };
    InWindow([&] {
        for (const auto& c : cases) {
            messages.clear();
            Select(QStringLiteral("001"));
            InDialog([&](QDialog* d) {
                C<QLineEdit>(d, "MaskEdit1")->setText(QString::fromUtf8(c.from));
                C<QLineEdit>(d, "MaskEdit2")->setText(QString::fromUtf8(c.to));
                Press(d, "BitBtn1");
                // The dialog must stay open on a refusal, with the focus on the wrong field so
                // that it can be corrected at once.
                EXPECT_NE(d->result(), QDialog::Accepted) << c.message;
                EXPECT_EQ(d->focusWidget(), C<QWidget>(d, c.focus)) << c.message;
            });
            Click("BitBtn4");
            ASSERT_EQ(messages.size(), 1u) << c.message;
            EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
            EXPECT_EQ(testsupport::DumpRows(Db()), before) << c.message;
        }
    });
}

// With no technicians there is no current row, and the five buttons have to return before asking,
// opening or writing anything.
TEST_F(TechnicianManagement, ButtonsOnTheCurrentTechnicianDoNothingOnAnEmptyList) {
    Exec(QStringLiteral("delete from [技师]"));
    InWindow([&] {
        for (const char* button : {"BitBtn4", "BitBtn5", "BitBtn6", "BitBtn7", "BitBtn8"})
            Click(button);
        EXPECT_EQ(Board()->count(), 0);
    });
    EXPECT_TRUE(messages.empty());
    // Only the window itself was shown, so BitBtn4 did not open the schedule dialog.
    EXPECT_EQ(shownDialogs, QStringList(QStringLiteral("TjsglForm")));
}

// A failure forced at each statement leaves every table as it was and the dialog open with
// what was typed; then the write goes through.
TEST_F(TechnicianManagement, AFailureAtAnyStatementOfAnAddOrAnAssignmentWritesNothing) {
    // Presses the dialog's OK again and again, with the failure moved one statement further each
    // time, and returns how many presses failed. With two statements, n=1 and n=2 fail and n=3
    // goes through, giving 2. The count therefore equals the number of writes in the operation.
    const auto failEachWrite = [&](QDialog* d, const QString& what) -> int {
        const QString before = testsupport::DumpRows(Db());
        int failures = 0;
        for (int n = 1;; ++n) {
            messages.clear();
            Db().FailAfterWrites(n);
            Press(d, "BitBtn1");
            // Switches the forced failure off before the result is examined, so it cannot hit a
            // later statement.
            Db().FailAfterWrites(0);
            if (d->result() == QDialog::Accepted) break;
            ++failures;
            EXPECT_EQ(messages.size(), 1u) << what.toStdString() << n;
            if (!messages.empty()) {
                EXPECT_EQ(messages[0].style, ui::MsgStyle::Error) << n;
            }
            // The dump is compared after every failure, so the statements that ran before the
            // failing one must have been undone too.
            EXPECT_EQ(testsupport::DumpRows(Db()), before) << what.toStdString() << n;
            // Stops an operation that never succeeds; -1 cannot equal the number expected by the
            // callers.
            if (n == 20) return -1;
        }
        return failures;
    };
    // The add dialog is opened directly here, not from the management window, so its dataset is
    // opened first.
    db::Reopen(zorvmsDMForm->ADODS_js);
    int failures = 0;
    InDialog([&](QDialog* d) {
        C<QLineEdit>(d, "Edit1")->setText(QStringLiteral("T09"));
        failures = failEachWrite(d, QStringLiteral("add"));
        // Read after the last press, the number typed once at the start has survived both
        // failures.
        EXPECT_EQ(C<QLineEdit>(d, "Edit1")->text(), QStringLiteral("T09"));
    });
    jsszForm->ShowAdd();
    // The technician and his schedule row.
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(Count(QStringLiteral("技师排班"), QStringLiteral("[技师编号]='T09'")), 1);

    // Takes the added technician out again so that the assignment starts from the fixture's three
    // schedule rows, which the final count relies on.
    Exec(QStringLiteral("delete from [技师] where [编号]='T09'"));
    Exec(QStringLiteral("delete from [技师排班] where [技师编号]='T09'"));
    InWindow([&] {
        Select(QStringLiteral("003"));
        InDialog([&](QDialog* d) {
            C<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
            // Emitted by hand as in the assignment test, so that the hours of 晚班 are filled in
            // before the first press.
            emit C<QComboBox>(d, "ComboBox1")->activated(1);
            failures = failEachWrite(d, QStringLiteral("assign"));
        });
        Click("BitBtn4");
        EXPECT_EQ(List().FieldByName(QStringLiteral("服务班次")).AsString(),
                  QStringLiteral("晚班"));
    });
    // The technician, every schedule row's date, his schedule row.
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(Count(QStringLiteral("技师排班"), QStringLiteral("[排班时间]='2024-03-10'")), 3);
}

}  // namespace
