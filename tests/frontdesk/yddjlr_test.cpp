// Tests of the reservation entry: a new reservation from the board and from the list, the
// rows and tag states it writes, the overlap question, the times and the member number, every
// refusal, and the edit of a reservation, also of one the minute tick has dropped.
#include "frontdesk/yddjlr.h"

#include <gtest/gtest.h>

#include "frontdesk/reservations.h"

namespace {

// Enters reservations on a seeded set of rooms, either from a tile on the board or from the
// reservation list. The steps a test passes in run while the entry form is open; they fill its
// fields, call its button handlers and check what it shows. What was stored, the tag states and
// the board pictures are checked after the form has closed. A step that does not confirm
// successfully ends with the cancel button.
class ReservationEntryTest : public testsupport::ReservationFixture {
protected:
    void SetUp() override {
        ReservationFixture::SetUp();
        // The rooms go in after the base set-up. The tests rely on their states: 5 is free, 6 is
        // occupied and 7 is disabled.
        SeedRooms();
    }
    // Opens the entry on the tile through the pop-up's "宾客预订" and runs the steps on it.
    void ReserveFromBoard(const QString& tagNo, std::function<void()> steps) {
        // The opener works on the chosen tile, so the tile comes first. The steps are handed over
        // before the trigger, which opens the form and runs them.
        SelectTile(tagNo);
        OnEntry(std::move(steps));
        Trigger(Launcher::ReservationEntry);
    }
};

// Shows the least a reservation needs: a room and a phone number. The other guest fields stay
// empty and are stored as 无.
TEST_F(ReservationEntryTest, FromTheBoardAPhoneAloneReservesTheTag) {
    AddRoomType(QStringLiteral("贵宾房"), QStringLiteral("男"), 0, 0);
    AddTag(QStringLiteral("20"), QStringLiteral("贵宾房"), QStringLiteral("男"),
           QStringLiteral("可供"));
    CreateForms();
    // A type of the nature "男" is captioned with it; cancelling writes nothing.
    ReserveFromBoard(QStringLiteral("20"), [&] {
        EXPECT_EQ(Shown(E<QTableView>("DBGrid2")), QStringList({"贵宾房(男)|20"}));
        yddjlrForm->BitBtn2Click();
    });
    EXPECT_EQ(Count(QStringLiteral("预订包间")), 0);

    ReserveFromBoard(QStringLiteral("5"), [&] {
        // Mode 1 is a new reservation; the edit test below expects 0.
        EXPECT_EQ(yddjlrForm->ReservationMode, 1);
        EXPECT_EQ(Items(E<QComboBox>("ComboBox1")), QStringList({"贵宾房", "贵宾房(男)"}));
        // The tile's room is already in the list of rooms to reserve, yet neither box is
        // preselected. With no room picked there is no room whose guests could be shown, so the
        // upper grid is empty and its title names no room.
        EXPECT_EQ(E<QComboBox>("ComboBox1")->currentIndex(), -1);
        EXPECT_EQ(E<QComboBox>("ComboBox2")->count(), 0);
        EXPECT_EQ(Shown(E<QTableView>("DBGrid2")), QStringList({"贵宾房|5"}));
        EXPECT_EQ(Shown(E<QTableView>("DBGrid1")), QStringList());
        EXPECT_EQ(E<QGroupBox>("GroupBox1")->title(), QStringLiteral("已预订的宾客"));
        EXPECT_TRUE(E<QToolButton>("SpeedButton1")->isEnabled());
        // The clock stands at 10:00:00, and the form proposes arrival, hold and departure one, two
        // and three hours later.
        EXPECT_EQ(
            QStringList({E<QLineEdit>("DateEdit1")->text(), E<QLineEdit>("MaskEdit1")->text(),
                         E<QLineEdit>("MaskEdit2")->text(), E<QLineEdit>("MaskEdit3")->text()}),
            QStringList({"2024-03-10", "11:00:00", "12:00:00", "13:00:00"}));
        // The type and room are picked before confirming.
        PickRoom(QStringLiteral("贵宾房"), QStringLiteral("5"));
        // The numbers are sorted as text, which puts "12" before "5". Room 20 is missing because
        // it belongs to the other type.
        EXPECT_EQ(Items(E<QComboBox>("ComboBox2")), QStringList({"12", "5", "6", "7", "9"}));
        EXPECT_EQ(E<QGroupBox>("GroupBox1")->title(), QStringLiteral("已预订 5 的宾客"));
        // The blanks around the number are part of the test: the stored phone has none.
        E<QLineEdit>("Edit3")->setText(QStringLiteral(" 13900000000 "));
        yddjlrForm->BitBtn1Click();
        EXPECT_EQ(yddjlrForm->result(), QDialog::Accepted);
    });
    EXPECT_TRUE(messages.empty());
    // The three times are stored in the order arrival, departure, hold, which is not the order on
    // the form. The fourth is the moment of entry, 10:00:00.
    EXPECT_EQ(Reservations(),
              QStringList({"预订中|贵宾房|5|无|无|13900000000|无|无|2024-03-10 11:00:00|"
                           "2024-03-10 13:00:00|2024-03-10 12:00:00|2024-03-10 10:00:00|无"}));
    // The state in the table and the picture on the board are checked apart, as the board has to
    // follow the table without being opened again.
    EXPECT_EQ(State(QStringLiteral("5")), QStringLiteral("预订"));
    EXPECT_EQ(Picture(QStringLiteral("5")), board::kReserved);
    // Both datasets of the form have to be closed after it ends, so that the next entry starts
    // with fresh ones.
    EXPECT_FALSE(zorvmsDMForm->ADODS_tmpydd.Active());
    EXPECT_FALSE(zorvmsDMForm->ADOQ_bjydbk.Active());
}

TEST_F(ReservationEntryTest, EveryListedRoomGetsARowWithTheSameGuest) {
    seed::Member("M001").Name("张三").Phone("13800000000").Insert(Db());
    CreateForms();
    ReserveFromBoard(QStringLiteral("5"), [&] {
        // A member number fills the name and phone; one not found changes nothing.
        E<QLineEdit>("Edit1")->setText(QStringLiteral("M999"));
        yddjlrForm->Edit1Exit();
        EXPECT_EQ(E<QLineEdit>("Edit2")->text(), QString());
        E<QLineEdit>("Edit1")->setText(QStringLiteral(" M001 "));
        // The exit handler is called directly instead of moving the focus. The blanks around M001
        // show that the number is trimmed before the search.
        yddjlrForm->Edit1Exit();
        EXPECT_EQ(E<QLineEdit>("Edit2")->text(), QStringLiteral("张三"));
        EXPECT_EQ(E<QLineEdit>("Edit3")->text(), QStringLiteral("13800000000"));
        E<QLineEdit>("Edit4")->setText(QStringLiteral("碧水公司"));
        E<QLineEdit>("Edit5")->setText(QStringLiteral("YD-1"));
        E<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral(" 靠窗 "));
        PickRoom(QStringLiteral("贵宾房"), QStringLiteral("6"));
        // Room 5 came into the list with the tile, so two additions make three rooms. The guest
        // fields are filled in once and apply to all of them.
        yddjlrForm->SpeedButton1Click();
        PickRoom(QStringLiteral("贵宾房"), QStringLiteral("7"));
        yddjlrForm->SpeedButton1Click();
        // The same room twice.
        PickRoom(QStringLiteral("贵宾房"), QStringLiteral("5"));
        yddjlrForm->SpeedButton1Click();
        EXPECT_EQ(LastMessage().text, QStringLiteral("此房间已添加！"));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
        EXPECT_EQ(Shown(E<QTableView>("DBGrid2")),
                  QStringList({"贵宾房|5", "贵宾房|6", "贵宾房|7"}));
        yddjlrForm->BitBtn1Click();
        EXPECT_EQ(yddjlrForm->result(), QDialog::Accepted);
    });
    // One shared ending for the three rows: guest, times and remark have to be the same in each,
    // and only the room differs.
    const QString guest = QStringLiteral(
        "|M001|张三|13800000000|碧水公司|YD-1|2024-03-10 11:00:00|2024-03-10 13:00:00|"
        "2024-03-10 12:00:00|2024-03-10 10:00:00|靠窗");
    EXPECT_EQ(Reservations(), QStringList({"预订中|贵宾房|5" + guest, "预订中|贵宾房|6" + guest,
                                           "预订中|贵宾房|7" + guest}));
    // An occupied tag stays occupied; a disabled one is reserved.
    const char* expected[][2] = {{"5", "预订"}, {"6", "占用"}, {"7", "预订"}};
    // Reserving changes the state of 5 and 7 but not of 6, where guests are still in the room. The
    // pictures below follow the same rule.
    for (const auto& e : expected)
        EXPECT_EQ(State(QString::fromLatin1(e[0])), QString::fromUtf8(e[1]));
    EXPECT_EQ(Picture(QStringLiteral("5")), board::kReserved);
    EXPECT_EQ(Picture(QStringLiteral("6")), board::kOccupied);
    EXPECT_EQ(Picture(QStringLiteral("7")), board::kReserved);
}

TEST_F(ReservationEntryTest, OnlyAnArrivalInsideAnExistingWindowAsksOnce) {
    Reserve(QStringLiteral("5"), QStringLiteral("李四"), At("14:00:00"), At("16:00:00"));
    Reserve(QStringLiteral("5"), QStringLiteral("王五"), At("14:30:00"), At("15:30:00"));
    // The cancelled reservation runs from 12:00 to 18:00 and so covers the arrivals 13:00:00 and
    // 16:00:01, for which no question is expected. If cancelled rows counted, those two cases
    // would ask.
    Reserve(QStringLiteral("5"), QStringLiteral("已取消的"), At("12:00:00"), At("18:00:00"),
            QStringLiteral("已取消"));
    CreateForms();
    ReserveFromBoard(QStringLiteral("9"), [&] {
        PickRoom(QStringLiteral("贵宾房"), QStringLiteral("5"));
        EXPECT_EQ(Shown(E<QTableView>("DBGrid1")),
                  QStringList({"李四|2024-03-10 14:00:00|2024-03-10 16:00:00",
                               "王五|2024-03-10 14:30:00|2024-03-10 15:30:00"}));
        // The question depends on the arrival alone, tested against each live window with both
        // ends included. 16:00:00 is still inside 14:00 to 16:00 and asks, one second later does
        // not. A stay from 13:00 to 17:00 spans both windows and still does not ask, because its
        // arrival lies before them.
        const struct {
            const char* arrival;
            const char* departure;
            bool asks;
        } cases[] = {
            {"15:00:00", "17:00:00", true},  // inside both: one question
            {"14:00:00", "14:10:00", true},  // the bounds belong to the window
            {"16:00:00", "17:00:00", true},
            {"13:00:00", "17:00:00", false},  // only the arrival is tested
            {"16:00:01", "18:00:00", false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.arrival);
            messages.clear();
            SetTimes("DateEdit1", "MaskEdit1", QStringLiteral("2024-03-10"),
                     QString::fromLatin1(c.arrival));
            SetTimes("DateEdit3", "MaskEdit3", QStringLiteral("2024-03-10"),
                     QString::fromLatin1(c.departure));
            // The answer is set up only when a question is due, so it cannot be left over for a
            // later case.
            if (c.asks) AnswerCancel();
            yddjlrForm->SpeedButton1Click();
            EXPECT_EQ(
                MessageTexts(),
                c.asks ? QStringList({"此时间段已有人预订！还要预订此时间段吗？"}) : QStringList());
            // The list starts with room 9 from the tile. A declined question leaves that 1 row; an
            // addition without a question makes it 2.
            EXPECT_EQ(Shown(E<QTableView>("DBGrid2")).size(), c.asks ? 1 : 2);
            if (!c.asks) {
                // The added room is taken out again, since the next case adds room 5 once more and
                // would otherwise be refused as a duplicate.
                zorvmsDMForm->ADODS_tmpydd.Last();
                zorvmsDMForm->ADODS_tmpydd.Delete();
            }
        }
        // OK adds the room.
        SetTimes("DateEdit1", "MaskEdit1", QStringLiteral("2024-03-10"),
                 QStringLiteral("15:00:00"));
        AnswerOk();
        yddjlrForm->SpeedButton1Click();
        EXPECT_EQ(Shown(E<QTableView>("DBGrid2")), QStringList({"贵宾房|9", "贵宾房|5"}));
        yddjlrForm->BitBtn2Click();
    });
    // The three rows are the ones seeded above: rooms added to the list are not stored until the
    // form is confirmed.
    EXPECT_EQ(Count(QStringLiteral("预订包间")), 3);
}

TEST_F(ReservationEntryTest, LeavingTheArrivalMovesHoldAndDeparture) {
    CreateForms();
    ReserveFromBoard(QStringLiteral("5"), [&] {
        // Hold follows the arrival by one hour and departure by two, with the date carried along:
        // 23:30 on 1 May gives 00:30 and 01:30 on 2 May. The order of the cases matters, because
        // the two invalid arrivals expect the values the second case left in the fields.
        const struct {
            const char* date;
            const char* time;
            const char* hold;  // date and time shown after leaving the arrival
            const char* departure;
        } cases[] = {
            {"2024-05-01", "18:30:00", "2024-05-01 19:30:00", "2024-05-01 20:30:00"},
            {"2024-05-01", "23:30:00", "2024-05-02 00:30:00", "2024-05-02 01:30:00"},
            // An arrival that is no date-time changes neither.
            {"2024-02-30", "18:30:00", "2024-05-02 00:30:00", "2024-05-02 01:30:00"},
            {"2024-05-01", "25:61:00", "2024-05-02 00:30:00", "2024-05-02 01:30:00"},
        };
        for (const auto& c : cases) {
            SetTimes("DateEdit1", "MaskEdit1", QString::fromLatin1(c.date),
                     QString::fromLatin1(c.time));
            yddjlrForm->MaskEdit1Exit();
            EXPECT_EQ(E<QLineEdit>("DateEdit2")->text() + ' ' + E<QLineEdit>("MaskEdit2")->text(),
                      QString::fromLatin1(c.hold))
                << c.date << ' ' << c.time;
            EXPECT_EQ(E<QLineEdit>("DateEdit3")->text() + ' ' + E<QLineEdit>("MaskEdit3")->text(),
                      QString::fromLatin1(c.departure))
                << c.date << ' ' << c.time;
        }
        // Leaving the field with an invalid arrival is silent. The refusal comes only with the
        // confirm or add button.
        EXPECT_TRUE(messages.empty());
        yddjlrForm->BitBtn2Click();
    });
}

TEST_F(ReservationEntryTest, EveryRefusalNamesItsFieldAndWritesNothing) {
    using Steps = std::function<void()>;
    // Builds a step that sets one date and time pair. It captures by copy because the step runs
    // long after this call has returned; the copied pointers stay valid as they point to string
    // literals.
    const auto time = [](const char* date, const char* dateText, const char* timeField,
                         const char* timeText) {
        return Steps([=] {
            SetTimes(date, timeField, QString::fromLatin1(dateText), QString::fromLatin1(timeText));
        });
    };
    // Each case spoils one thing in an otherwise valid form, so exactly one message is due. Some
    // sit right at a limit: a departure at 10:59:59 is one second before the arrival at 11:00:00,
    // and a hold at 10:00:00 equals the clock and is refused, as it has to be later than now.
    // 24:00:00 is no valid time either.
    const struct {
        const char* what;
        Steps arrange;
        bool confirm;  // "确定", else the add button
        const char* message;
        ui::MsgStyle style;
        // Names the field that has to receive the focus; null where the message concerns the list
        // and not a field.
        const char* focus;
    } cases[] = {
        {"no phone", [] { E<QLineEdit>("Edit3")->setText(QStringLiteral("  ")); }, true,
         "请输入联系电话！", ui::MsgStyle::Warning, "Edit3"},
        {"no type", [] { E<QComboBox>("ComboBox1")->setCurrentIndex(-1); }, true,
         "请选择预订房间类型！", ui::MsgStyle::Warning, "ComboBox1"},
        {"no room", [] { E<QComboBox>("ComboBox2")->setCurrentIndex(-1); }, true,
         "请选择预订房间编号！", ui::MsgStyle::Warning, "ComboBox2"},
        {"empty list", [] { zorvmsDMForm->ADODS_tmpydd.Delete(); }, true, "请先选择房间再预订！",
         ui::MsgStyle::Warning, nullptr},
        {"arrival date", time("DateEdit1", "2024-02-30", "MaskEdit1", "11:00:00"), true,
         "预抵时间不是有效的日期和时间，请重新输入！", ui::MsgStyle::Error, "DateEdit1"},
        {"arrival time", time("DateEdit1", "2024-03-10", "MaskEdit1", "25:61:00"), true,
         "预抵时间不是有效的日期和时间，请重新输入！", ui::MsgStyle::Error, "MaskEdit1"},
        {"hold date", time("DateEdit2", "2024-13-01", "MaskEdit2", "12:00:00"), true,
         "保留时间不是有效的日期和时间，请重新输入！", ui::MsgStyle::Error, "DateEdit2"},
        {"hold time", time("DateEdit2", "2024-03-10", "MaskEdit2", "12:60:00"), true,
         "保留时间不是有效的日期和时间，请重新输入！", ui::MsgStyle::Error, "MaskEdit2"},
        {"departure date", time("DateEdit3", "", "MaskEdit3", "13:00:00"), true,
         "预离时间不是有效的日期和时间，请重新输入！", ui::MsgStyle::Error, "DateEdit3"},
        {"departure time", time("DateEdit3", "2024-03-10", "MaskEdit3", "24:00:00"), true,
         "预离时间不是有效的日期和时间，请重新输入！", ui::MsgStyle::Error, "MaskEdit3"},
        {"departure before arrival", time("DateEdit3", "2024-03-10", "MaskEdit3", "10:59:59"), true,
         "预离时间不能早于预抵时间！", ui::MsgStyle::Error, "DateEdit3"},
        {"hold not after now", time("DateEdit2", "2024-03-10", "MaskEdit2", "10:00:00"), true,
         "保留时间已过，请重新输入！", ui::MsgStyle::Error, "DateEdit2"},
        {"add without type", [] { E<QComboBox>("ComboBox1")->setCurrentIndex(-1); }, false,
         "请选择预订房间类型！", ui::MsgStyle::Warning, "ComboBox1"},
        {"add without room", [] { E<QComboBox>("ComboBox2")->setCurrentIndex(-1); }, false,
         "请选择预订房间编号！", ui::MsgStyle::Warning, "ComboBox2"},
        {"add the same room", [] {}, false, "此房间已添加！", ui::MsgStyle::Error, nullptr},
        {"add with a bad arrival",
         [] {
             // Room 9 is not in the list yet, so the refusal of a duplicate room cannot come in
             // place of the one for the bad arrival.
             PickRoom(QStringLiteral("贵宾房"), QStringLiteral("9"));
             SetTimes("DateEdit1", "MaskEdit1", QStringLiteral("2024-02-30"),
                      QStringLiteral("11:00:00"));
         },
         false, "预抵时间不是有效的日期和时间，请重新输入！", ui::MsgStyle::Error, "DateEdit1"},
    };
    CreateForms();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        ReserveFromBoard(QStringLiteral("5"), [&] {
            // Type, room and phone are made valid first and the case spoils its part afterwards.
            // In the other order these lines would repair what the case had broken.
            PickRoom(QStringLiteral("贵宾房"), QStringLiteral("5"));
            E<QLineEdit>("Edit3")->setText(QStringLiteral("13900000000"));
            c.arrange();
            // The focus is parked on a field that no case expects, so finding it on the named
            // field proves that the refusal moved it there.
            E<QLineEdit>("Edit1")->setFocus();
            if (c.confirm)
                yddjlrForm->BitBtn1Click();
            else
                yddjlrForm->SpeedButton1Click();
            EXPECT_NE(yddjlrForm->result(), QDialog::Accepted);
            // A fatal check, because the lines below read the first message and must not run on an
            // empty list.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(messages[0].style, c.style);
            if (c.focus) {
                // The form's own focusWidget is asked, which holds the last child given the focus
                // even if the window is not the active one.
                EXPECT_EQ(yddjlrForm->focusWidget(),
                          yddjlrForm->findChild<QWidget*>(QString::fromLatin1(c.focus)));
            }
            // Checked for the add button only, since the confirm case with the empty list has
            // deleted the row itself.
            if (!c.confirm) {
                EXPECT_EQ(Shown(E<QTableView>("DBGrid2")), QStringList({"贵宾房|5"}));
            }
            yddjlrForm->BitBtn2Click();
        });
        EXPECT_EQ(Count(QStringLiteral("预订包间")), 0);
        EXPECT_EQ(State(QStringLiteral("5")), QStringLiteral("可供"));
        EXPECT_EQ(Picture(QStringLiteral("5")), board::kAvailable);
    }
}

TEST_F(ReservationEntryTest, TheBoardsOpenerChecksTheRightAndATile) {
    CreateForms();
    // No tile has been chosen yet, so the user has the right but nothing to reserve.
    Trigger(Launcher::ReservationEntry);
    EXPECT_EQ(LastMessage().text, QStringLiteral("请选择包间后进行预订！"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
    LoginWithout({QStringLiteral("预订管理")});
    // Now a tile is chosen, so the second refusal can come only from the right that is lacking.
    SelectTile(QStringLiteral("5"));
    Trigger(Launcher::ReservationEntry);
    EXPECT_EQ(LastMessage().text, QStringLiteral("对不起，您无权进行预订管理！"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    EXPECT_TRUE(shownDialogs.isEmpty());
}

TEST_F(ReservationEntryTest, AnEditChangesTheGuestAndTimesButNeverTheRoom) {
    const qint64 id = Reserve(QStringLiteral("12"), QStringLiteral("李四"), At("14:00:00"),
                              At("16:00:00"), QStringLiteral("预订中"), At("15:00:00"));
    CreateForms();
    // Moves the clock from 10:00 to 10:30 between seeding and editing. The stored entry time has
    // to become 10:30:00, which shows that saving an edit renews it. The hold at 15:00:00 is still
    // ahead, so it is not refused.
    now = now.addSecs(1800);
    // Two dialogs are nested here: the list opens through the trigger at the end, and its edit
    // button opens the entry. Each handler is set up before the step that opens its dialog.
    OnList([&] {
        OnEntry([&] {
            EXPECT_EQ(yddjlrForm->ReservationMode, 0);
            EXPECT_EQ(yddjlrForm->ReservationId, id);
            EXPECT_EQ(E<QComboBox>("ComboBox1")->currentText(), QStringLiteral("贵宾房"));
            EXPECT_EQ(E<QComboBox>("ComboBox2")->currentText(), QStringLiteral("12"));
            EXPECT_EQ(E<QLineEdit>("Edit2")->text(), QStringLiteral("李四"));
            EXPECT_EQ(E<QLineEdit>("MaskEdit2")->text(), QStringLiteral("15:00:00"));
            EXPECT_EQ(E<QGroupBox>("GroupBox1")->title(), QStringLiteral("已预订 12 的宾客"));
            EXPECT_EQ(Shown(E<QTableView>("DBGrid1")),
                      QStringList({"李四|2024-03-10 14:00:00|2024-03-10 16:00:00"}));
            // An edit concerns one stored row, so adding rooms is switched off and the list of
            // rooms stays empty. Confirming must not ask for a room in that list, as it does for a
            // new reservation.
            EXPECT_FALSE(E<QToolButton>("SpeedButton1")->isEnabled());
            EXPECT_EQ(Shown(E<QTableView>("DBGrid2")), QStringList());
            E<QLineEdit>("Edit2")->setText(QStringLiteral("李四光"));
            // An emptied field has to be stored as 无, just like one never filled in.
            E<QLineEdit>("Edit4")->clear();
            SetTimes("DateEdit3", "MaskEdit3", QStringLiteral("2024-03-10"),
                     QStringLiteral("17:00:00"));
            // Another room picked in the list does not move the reservation.
            PickRoom(QStringLiteral("贵宾房"), QStringLiteral("5"));
            yddjlrForm->BitBtn1Click();
            EXPECT_EQ(yddjlrForm->result(), QDialog::Accepted);
        });
        ydglForm->SpeedButton2Click();
        // The list is read again.
        EXPECT_EQ(Shown(Child<QTableView>(ydglForm, QStringLiteral("DBGrid1"))).size(), 1);
        ydglForm->reject();
    });
    Trigger(Launcher::ReservationList);
    EXPECT_TRUE(messages.empty());
    // Name, departure and entry time are new; room, arrival, hold and phone are as before. There
    // is still one row, so the edit updated it and added none.
    EXPECT_EQ(Reservations(),
              QStringList({"预订中|贵宾房|12|无|李四光|13900000000|无|无|2024-03-10 14:00:00|"
                           "2024-03-10 17:00:00|2024-03-10 15:00:00|2024-03-10 10:30:00|无"}));
    // Room 5 was only picked in the box, so it must not be marked as reserved.
    EXPECT_EQ(State(QStringLiteral("5")), QStringLiteral("可供"));
}

TEST_F(ReservationEntryTest, AnEditOfADroppedReservationWritesNothing) {
    // Two reservations are needed so that the table is not empty after the deletion: the other row
    // shows whether the wrong one was touched.
    Reserve(QStringLiteral("12"), QStringLiteral("李四"), At("14:00:00"), At("16:00:00"),
            QStringLiteral("预订中"), At("15:00:00"));
    Reserve(QStringLiteral("5"), QStringLiteral("王五"), At("18:00:00"), At("19:00:00"));
    CreateForms();
    OnList([&] {
        zorvmsDMForm->ADODS_ydbj.Last();  // 李四, the earlier arrival
        OnEntry([&] {
            // The minute tick drops the row while the form is open.
            Exec(QStringLiteral("delete from [预订包间] where [宾客姓名]='李四'"));
            E<QLineEdit>("Edit2")->setText(QStringLiteral("李四光"));
            yddjlrForm->BitBtn1Click();
        });
        ydglForm->SpeedButton2Click();
        // The list is read again after the failed edit too, so the deleted row is gone and only 王五
        // remains.
        EXPECT_EQ(Shown(Child<QTableView>(ydglForm, QStringLiteral("DBGrid1"))).size(), 1);
        ydglForm->reject();
    });
    Trigger(Launcher::ReservationList);
    // The message appears exactly once, and no success or database error comes with it.
    EXPECT_EQ(MessageTexts(), QStringList({"该预订已不存在！"}));
    EXPECT_EQ(Count(QStringLiteral("预订包间")), 1);
    // The new name is nowhere in the table: an update that finds no row must not turn into an
    // insert or land on the other reservation.
    EXPECT_EQ(Count(QStringLiteral("预订包间"), QStringLiteral("[宾客姓名]='李四光'")), 0);
}

}  // namespace
