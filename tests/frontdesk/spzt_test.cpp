// Tests of the tag-status window and the tile double-click: switching a tag between available
// and disabled with the counters and the picture, the refused moves, the ways to the open
// order and the reservation entry, the rights, a tag without a row, and the double-click's
// routes by the tag's state.
#include "frontdesk/spzt.h"

#include <gtest/gtest.h>

#include "core/tagrow.h"
#include "frontdesk/gkkd.h"
#include "frontdesk/reservations.h"
#include "frontdesk/zjxf.h"

namespace {

using Button = void (TspztForm::*)();

// Each test scripts the window before it opens: the steps are handed over first, then a launcher,
// a double click or ShowTag opens the form and the steps run inside it. Button handlers are called
// directly on the global spztForm, and the result is read at once, because Accepted is how a
// handler shows that it closed the window. After the window is gone the tests compare three things
// that have to agree: the stored state, the tile's picture and the two counters on the main form.
class TagStatusTest : public testsupport::ReservationFixture {
protected:
    template <class T>
    static T* S(const char* name) {
        return Child<T>(spztForm, QString::fromLatin1(name));
    }
    // Opens the window on the tile through its launcher and runs the steps in it.
    void OnTagStatus(const QString& tagNo, std::function<void()> steps) {
        // The tile has to be selected before the trigger, since the launcher works on the
        // selection and refuses without one. The steps are registered before the trigger too,
        // because they run while it is still in progress.
        SelectTile(tagNo);
        OnWindow(std::move(steps));
        Trigger(Launcher::TagStatus);
    }
    // Used on its own where something other than the launcher opens the window, such as a double
    // click or a direct ShowTag.
    void OnWindow(std::function<void()> steps) { OnForm(spztForm, std::move(steps)); }
    // Available tags come first, disabled ones second: ten available tags give {"10", "0"}, and
    // disabling one gives {"9", "1"}.
    static QStringList Counters() { return {mainForm->Label24->text(), mainForm->Label26->text()}; }
};

TEST_F(TagStatusTest, DisablingAndEnablingMoveTheCountersAndThePicture) {
    AddRoomType(QStringLiteral("普通区"), QStringLiteral("男"), 0, 0);
    for (int i = 1; i <= 10; ++i)
        AddTag(QString::number(i), QStringLiteral("普通区"), QStringLiteral("男"),
               QStringLiteral("可供"));
    CreateForms();
    EXPECT_EQ(Counters(), QStringList({"10", "0"}));
    // The way there: tag 3 starts available, so the disable button is allowed and closes the
    // window by itself, without a reject() in the steps.
    OnTagStatus(QStringLiteral("3"), [&] {
        EXPECT_EQ(S<QLabel>("Label3")->text(), QStringLiteral("3"));
        EXPECT_EQ(S<QLabel>("Label4")->text(), QStringLiteral("可供"));
        EXPECT_EQ(spztForm->RoomTypeName, QStringLiteral("普通区"));
        EXPECT_EQ(spztForm->RoomTypeNature, QStringLiteral("男"));
        spztForm->SpeedButton4Click();
        EXPECT_EQ(spztForm->result(), QDialog::Accepted);
    });
    EXPECT_EQ(State(QStringLiteral("3")), QStringLiteral("停用"));
    EXPECT_EQ(Counters(), QStringList({"9", "1"}));
    EXPECT_EQ(Picture(QStringLiteral("3")), board::kDisabled);

    // The way back reopens the window, so Label4 now has to show the state stored by the first
    // round.
    OnTagStatus(QStringLiteral("3"), [&] {
        EXPECT_EQ(S<QLabel>("Label4")->text(), QStringLiteral("停用"));
        spztForm->SpeedButton1Click();
        EXPECT_EQ(spztForm->result(), QDialog::Accepted);
    });
    EXPECT_EQ(State(QStringLiteral("3")), QStringLiteral("可供"));
    EXPECT_EQ(Counters(), QStringList({"10", "0"}));
    EXPECT_EQ(Picture(QStringLiteral("3")), board::kAvailable);
    // A move that succeeds is silent; a message here would mean that one of the two clicks was
    // refused or asked something.
    EXPECT_TRUE(messages.empty());
}

// The table pairs tags 6 (occupied), 12 (reserved) and 7 (disabled) with moves that their state
// forbids. Moves to the state a tag already has are left out where the window simply closes, as
// with 6 to occupied and 12 to reserved; other tests cover those.
TEST_F(TagStatusTest, RefusedMovesChangeNothingAndKeepTheWindowOpen) {
    SeedRooms();
    CreateForms();
    const struct {
        const char* tag;
        const char* button;
        Button click;
    } cases[] = {
        {"6", "变为可供", &TspztForm::SpeedButton1Click},
        {"12", "变为可供", &TspztForm::SpeedButton1Click},
        {"6", "变为停用", &TspztForm::SpeedButton4Click},
        {"12", "变为停用", &TspztForm::SpeedButton4Click},
        {"7", "变为占用", &TspztForm::SpeedButton2Click},
        {"6", "变为预订", &TspztForm::SpeedButton3Click},
        {"7", "变为预订", &TspztForm::SpeedButton3Click},
    };
    // Taken once for the whole loop: no case may move a counter, so all of them are held against
    // the same starting values.
    const QStringList counters = Counters();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.button);
        const QString tag = QString::fromLatin1(c.tag);
        const QString state = State(tag);
        const int picture = Picture(tag);
        messages.clear();
        OnTagStatus(tag, [&] {
            (spztForm->*c.click)();
            // A refused click must leave the result short of Accepted. The steps then end the
            // window themselves, as the handler did not.
            EXPECT_NE(spztForm->result(), QDialog::Accepted);
            spztForm->reject();
        });
        EXPECT_EQ(MessageTexts(), QStringList({"没有可寄托的主单，不能改变其状态！"}));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
        // The status window is still the last dialog shown, so a refused move to occupied or
        // reserved did not get as far as the open order or the reservation entry.
        EXPECT_EQ(shownDialogs.last(), QStringLiteral("TspztForm"));
        EXPECT_EQ(State(tag), state);
        EXPECT_EQ(Picture(tag), picture);
        EXPECT_EQ(Counters(), counters);
    }
}

// Both moves would be allowed from the state on the window: 5 is shown available and 7 disabled.
// The row changes while the window is open, so the refusal proves that the button judges the
// stored state and not the label.
TEST_F(TagStatusTest, ATagThatLeftTheStateShownIsRefused) {
    SeedRooms();
    CreateForms();
    const QStringList counters = Counters();
    const struct {
        const char* tag;
        const char* meanwhile;  // the tag's state when the button is pressed
        Button click;
    } cases[] = {
        {"5", "占用", &TspztForm::SpeedButton4Click},
        {"7", "预订", &TspztForm::SpeedButton1Click},
    };
    for (const auto& c : cases) {
        const QString tag = QString::fromLatin1(c.tag);
        const int picture = Picture(tag);
        messages.clear();
        OnTagStatus(tag, [&] {
            // Writes the row directly, past the window and the board, as another workstation
            // would. It has to happen inside the steps, after the window has read the tag and
            // before the click.
            Exec(QStringLiteral("update [手牌房间] set [状态]=?1 where [编号]=?2"),
                 {QString::fromUtf8(c.meanwhile), tag});
            (spztForm->*c.click)();
            EXPECT_NE(spztForm->result(), QDialog::Accepted);
            spztForm->reject();
        });
        EXPECT_EQ(MessageTexts(), QStringList({"没有可寄托的主单，不能改变其状态！"})) << c.tag;
        // The state written in the meantime must survive; a handler that trusted its label would
        // overwrite 占用 with 停用 on tag 5.
        EXPECT_EQ(State(tag), QString::fromUtf8(c.meanwhile));
        // The picture is still the one from before the update, because neither the direct write
        // nor the refused click redraws the tile.
        EXPECT_EQ(Picture(tag), picture);
        EXPECT_EQ(Counters(), counters);
    }
}

TEST_F(TagStatusTest, ToOccupiedOpensTheOpenOrderAfterThePickOfAReservedTag) {
    SeedRooms();
    Reserve(QStringLiteral("12"), QStringLiteral("甲"), At("14:00:00"), At("16:00:00"));
    CreateForms();
    // Available: the open order on the tag; cancelling it leaves the tag available.
    OnTagStatus(QStringLiteral("5"), [&] {
        // The handler for the nested dialog is queued before the click, because SpeedButton2Click
        // opens the open order and returns only after it has closed.
        OnModal([](QDialog* d) {
            EXPECT_EQ(d, gkkdForm);
            EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Label12"))->text(), QStringLiteral("5"));
            EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Label14"))->text(),
                      QStringLiteral("贵宾房"));
            gkkdForm->BitBtn2Click();
            return d->result();
        });
        spztForm->SpeedButton2Click();
        // The status window closes as accepted even though the open order was cancelled, so its
        // result says nothing about whether an order was made. The checks on the state and on the
        // 顾客开单 table do.
        EXPECT_EQ(spztForm->result(), QDialog::Accepted);
    });
    EXPECT_EQ(State(QStringLiteral("5")), QStringLiteral("可供"));
    EXPECT_EQ(Count(QStringLiteral("顾客开单")), 0);

    // Reserved: the reservation pick first, then the open order.
    shownDialogs.clear();
    OnTagStatus(QStringLiteral("12"), [&] {
        // The two handlers are used in the order the dialogs appear. The first rejects the
        // reservation pick, and the open order must still follow on tag 12.
        OnModal([](QDialog*) { return int(QDialog::Rejected); });
        OnModal([](QDialog* d) {
            EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Label12"))->text(), QStringLiteral("12"));
            return int(QDialog::Rejected);
        });
        spztForm->SpeedButton2Click();
    });
    EXPECT_EQ(shownDialogs, QStringList({"TspztForm", "TxzydbkForm", "TgkkdForm"}));
    // An occupied tag: the window just closes.
    OnTagStatus(QStringLiteral("6"), [&] {
        spztForm->SpeedButton2Click();
        EXPECT_EQ(spztForm->result(), QDialog::Accepted);
    });
    EXPECT_TRUE(messages.empty());
}

TEST_F(TagStatusTest, ToReservedListsTheTagWithTheThreeDefaultTimes) {
    SeedRooms();
    CreateForms();
    OnTagStatus(QStringLiteral("5"), [&] {
        OnEntry([&] {
            EXPECT_EQ(yddjlrForm->ReservationMode, 1);
            // The entry opens with the tag already in its list, as room type and number, so the
            // operator need not pick it again.
            EXPECT_EQ(Shown(E<QTableView>("DBGrid2")), QStringList({"贵宾房|5"}));
            QStringList times;
            for (const char* f :
                 {"DateEdit1", "MaskEdit1", "DateEdit2", "MaskEdit2", "DateEdit3", "MaskEdit3"})
                times << E<QLineEdit>(f)->text();
            // The three date and time pairs share one date and lie an hour apart: 11:00, 12:00 and
            // 13:00.
            EXPECT_EQ(times, QStringList({"2024-03-10", "11:00:00", "2024-03-10", "12:00:00",
                                          "2024-03-10", "13:00:00"}));
            EXPECT_EQ(E<QGroupBox>("GroupBox1")->title(), QStringLiteral("已预订的宾客"));
            EXPECT_TRUE(E<QToolButton>("SpeedButton1")->isEnabled());
            yddjlrForm->BitBtn2Click();
        });
        spztForm->SpeedButton3Click();
        // As with the open order, the window is accepted although the entry was left through
        // BitBtn2Click; the tag stays available because nothing was reserved.
        EXPECT_EQ(spztForm->result(), QDialog::Accepted);
    });
    EXPECT_EQ(State(QStringLiteral("5")), QStringLiteral("可供"));
    // A reserved tag: the window just closes.
    OnTagStatus(QStringLiteral("12"), [&] {
        spztForm->SpeedButton3Click();
        EXPECT_EQ(spztForm->result(), QDialog::Accepted);
    });
    // The list covers the whole test. The second TspztForm has no TyddjlrForm after it, which
    // shows that the reserved tag led to no entry.
    EXPECT_EQ(shownDialogs, QStringList({"TspztForm", "TyddjlrForm", "TspztForm"}));
}

TEST_F(TagStatusTest, EachOpenerAndButtonChecksItsRight) {
    SeedRooms();
    CreateForms();
    // No tile is selected yet, so the launcher stops with a warning to pick a tag first.
    Trigger(Launcher::TagStatus);
    EXPECT_EQ(MessageTexts(), QStringList({"请选定手牌调整状态！"}));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);

    messages.clear();
    LoginWithout({QStringLiteral("手牌状态")});
    SelectTile(QStringLiteral("5"));
    Trigger(Launcher::TagStatus);
    EXPECT_EQ(MessageTexts(), QStringList({"对不起，您无权进行手牌状态操作！"}));
    EXPECT_TRUE(shownDialogs.isEmpty());

    // The double click opens a disabled tile's window without the right; its own switches
    // still ask for it.
    const struct {
        QStringList refused;
        Button click;
        const char* message;
    } cases[] = {
        {{"手牌状态"}, &TspztForm::SpeedButton1Click, "对不起，您无权进行手牌状态操作！"},
        {{"手牌状态"}, &TspztForm::SpeedButton4Click, "对不起，您无权进行手牌状态操作！"},
        {{"顾客开单"}, &TspztForm::SpeedButton2Click, "对不起，您无权进行顾客开单操作！"},
        {{"预订管理"}, &TspztForm::SpeedButton3Click, "对不起，您无权进行预订管理！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // All three rights are set again in each case, so exactly one is missing and a right taken
        // away by an earlier case comes back.
        for (const QString& right :
             {QStringLiteral("顾客开单"), QStringLiteral("预订管理"), QStringLiteral("手牌状态")})
            SetRight(QStringLiteral("小王"), right, !c.refused.contains(right));
        messages.clear();
        OnWindow([&] {
            EXPECT_EQ(S<QLabel>("Label4")->text(), QStringLiteral("停用"));
            (spztForm->*c.click)();
            EXPECT_NE(spztForm->result(), QDialog::Accepted);
            spztForm->reject();
        });
        DoubleClickTile(QStringLiteral("7"));
        // Only the message about the right appears. Tag 7 is disabled, so its move to occupied
        // would also be refused for its state; the right is therefore checked before the state.
        EXPECT_EQ(MessageTexts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
        EXPECT_EQ(State(QStringLiteral("7")), QStringLiteral("停用"));
    }
}

TEST_F(TagStatusTest, ATagWithoutARowOpensEmptyAndEveryButtonCloses) {
    SeedRooms();
    CreateForms();
    // All four buttons get the same tag number, 77, for which no row exists. The empty state
    // counts as nothing to change, so each click closes the window instead of refusing.
    for (Button click : {&TspztForm::SpeedButton1Click, &TspztForm::SpeedButton2Click,
                         &TspztForm::SpeedButton3Click, &TspztForm::SpeedButton4Click}) {
        OnWindow([&] {
            EXPECT_EQ(S<QLabel>("Label3")->text(), QStringLiteral("77"));
            EXPECT_EQ(S<QLabel>("Label4")->text(), QString());
            (spztForm->*click)();
            EXPECT_EQ(spztForm->result(), QDialog::Accepted);
        });
        // The window is opened directly with the result of the lookup, since there is no tile for
        // 77 that could be selected.
        spztForm->ShowTag(QStringLiteral("77"), ReadTagRow(QStringLiteral("77")));
    }
    EXPECT_TRUE(messages.empty());
    // One dialog for each of the four buttons: the occupied and reserved buttons opened no further
    // form for the unknown tag.
    EXPECT_EQ(shownDialogs.size(), 4);
    EXPECT_EQ(Count(QStringLiteral("手牌房间"), QStringLiteral("[编号]='77'")), 0);
}

TEST_F(TagStatusTest, TheDoubleClickOpensTheFormOfTheTagsState) {
    SeedOccupiedTag();  // 普通区(男): tag 8 occupied, 9 available
    AddTag(QStringLiteral("10"), QStringLiteral("普通区"), QStringLiteral("男"),
           QStringLiteral("停用"));
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    // Both rights are taken away so that the routes can be told apart: the available tag is
    // stopped by its missing right, while the disabled one opens its window all the same.
    SetRight(QStringLiteral("小王"), QStringLiteral("顾客开单"), false);
    SetRight(QStringLiteral("小王"), QStringLiteral("手牌状态"), false);
    CreateForms();
    CurrentOperator = QStringLiteral("小王");

    // Available, without the open-order right: refused, nothing opens, the tile stays selected.
    DoubleClickTile(QStringLiteral("9"));
    EXPECT_EQ(MessageTexts(), QStringList({"对不起，您无权进行顾客开单操作！"}));
    EXPECT_TRUE(shownDialogs.isEmpty());
    EXPECT_EQ(mainForm->SelectedTag(), QStringLiteral("9"));

    // Occupied: the add-consumption sheet of the tag.
    OnModal([](QDialog* d) {
        EXPECT_EQ(d, zjxfForm);
        EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Panel4"))->text(),
                  QStringLiteral("8包间  消费清单"));
        return int(QDialog::Rejected);
    });
    DoubleClickTile(QStringLiteral("8"));

    // Disabled, without the tag-status right: the window with "停用".
    OnWindow([&] {
        EXPECT_EQ(S<QLabel>("Label3")->text(), QStringLiteral("10"));
        EXPECT_EQ(S<QLabel>("Label4")->text(), QStringLiteral("停用"));
        EXPECT_EQ(spztForm->RoomTypeName, QStringLiteral("普通区"));
        spztForm->reject();
    });
    DoubleClickTile(QStringLiteral("10"));
    // Tag 9 adds no entry because it was refused; only the occupied and the disabled tag opened a
    // form.
    EXPECT_EQ(shownDialogs, QStringList({"TzjxfForm", "TspztForm"}));

    // Empty space of a page: nothing.
    BoardView* page = mainForm->board().BoardViews().front();
    // Selection and current item are both cleared, so that no tile from the earlier double clicks
    // is left for the handler to act on.
    page->clearSelection();
    page->setCurrentItem(nullptr);
    messages.clear();
    mainForm->NewListViewDblClick(page);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(shownDialogs.size(), 2);
}

}  // namespace
