// Tests of the reservation list: delete, cancel and restore with the tags they free or
// reserve, their refusals and a reservation the minute tick has dropped, the search, the day
// filters and the time dialog, the grid's colours and layout, and the printed list.
#include "frontdesk/ydgl.h"

#include <gtest/gtest.h>

#include <QMenu>

#include "frontdesk/reservations.h"
#include "frontdesk/sjcx.h"
#include "frontdesk/ydbjreport.h"
#include "support/golden.h"
#include "support/grids.h"

namespace {

// Tests here share one course: reservations are written, CreateForms builds the forms, and InList
// opens the list and runs the steps while it is open. ydglForm is used only after CreateForms.
class ReservationListTest : public testsupport::ReservationFixture {
protected:
    // GoogleTest calls only the most derived SetUp, so the base set-up has to be called by hand,
    // and it comes before the rooms are seeded.
    void SetUp() override {
        ReservationFixture::SetUp();
        SeedRooms();
    }
    // This is the dataset the form itself works on, not a copy: moving its current row changes
    // which reservation the next button acts on.
    static db::Dataset& List() { return zorvmsDMForm->ADODS_ydbj; }
    static QTableView* Grid() { return Child<QTableView>(ydglForm, QStringLiteral("DBGrid1")); }
    // The guests the list shows, in its order.
    static QStringList Guests() {
        QStringList guests;
        // The column is looked up by name, so the helper does not depend on the order of the
        // fields. Rows are read by index, in the order and with the filter the list has at that
        // moment.
        const int column = List().FieldIndex(QStringLiteral("宾客姓名"));
        for (int r = 0; r < List().RecordCount(); ++r)
            guests << db::AsString(List().ValueAt(r, column));
        return guests;
    }
    // Makes the guest's row the current one, which is how the actions are told their reservation,
    // since they take no argument. A failed ASSERT leaves only this helper and the calling test
    // goes on, so the guest's name is put in the failure text.
    static void Pick(const QString& guest) {
        ASSERT_TRUE(List().Locate(QStringLiteral("宾客姓名"), guest)) << guest.toStdString();
    }
    // Opens the list through its launcher and runs the steps in it.
    void InList(std::function<void()> steps) {
        // The steps are handed over before the launcher is triggered, because they must be waiting
        // when the list opens. They are captured by value. A failed ASSERT in them leaves only
        // their own lambda, so reject still runs and closes the list.
        OnList([steps] {
            steps();
            ydglForm->reject();
        });
        Trigger(Launcher::ReservationList);
    }
    // Asks the table rather than the list's dataset, so a test can tell what was stored from what
    // is shown. It selects by guest name alone, so names must be unique within a test.
    QString RowState(const QString& guest) {
        return db::AsString(Scalar(
            QStringLiteral("select [预订状态] from [预订包间] where [宾客姓名]=?1"), {guest}));
    }
};

// Tag 5 has one reservation and tag 9 has two. Deleting 甲 leaves none on tag 5, which becomes 可供;
// deleting 乙 leaves 丙 on tag 9, which stays 预订.
TEST_F(ReservationListTest, DeletingTheLastPendingReservationFreesTheTag) {
    // Both tags start as 预订, so the 可供 found later on tag 5 can only come from the delete.
    Exec(QStringLiteral("update [手牌房间] set [状态]='预订' where [编号] in ('5','9')"));
    Reserve(QStringLiteral("5"), QStringLiteral("甲"), At("14:00:00"), At("16:00:00"));
    Reserve(QStringLiteral("9"), QStringLiteral("乙"), At("15:00:00"), At("16:00:00"));
    Reserve(QStringLiteral("9"), QStringLiteral("丙"), At("18:00:00"), At("19:00:00"));
    CreateForms();
    InList([&] {
        EXPECT_EQ(Guests(), QStringList({"丙", "乙", "甲"}));  // newest arrival first
        Pick(QStringLiteral("甲"));
        // The answer is set before the click because the question is asked during the click.
        // Declining must leave all three rows in place.
        AnswerCancel();
        ydglForm->SpeedButton3Click();
        EXPECT_EQ(Count(QStringLiteral("预订包间")), 3);

        AnswerOk();
        ydglForm->SpeedButton3Click();
        // Two clicks give exactly two entries, the declined question and the accepted one. The
        // delete itself reports nothing more.
        EXPECT_EQ(MessageTexts(), QStringList({"删除后将不能恢复，真的要删除？",
                                               "删除后将不能恢复，真的要删除？"}));
        EXPECT_EQ(State(QStringLiteral("5")), QStringLiteral("可供"));
        EXPECT_EQ(Picture(QStringLiteral("5")), board::kAvailable);

        // One of two: the tag stays reserved.
        Pick(QStringLiteral("乙"));
        AnswerOk();
        ydglForm->SpeedButton3Click();
        EXPECT_EQ(State(QStringLiteral("9")), QStringLiteral("预订"));
        EXPECT_EQ(Picture(QStringLiteral("9")), board::kReserved);
        EXPECT_EQ(Guests(), QStringList({"丙"}));
    });
}

// Cancelling always changes the row here, but the tag follows only if nobody is on it: tag 6 keeps
// 占用 and its picture, tag 7 goes to 可供.
TEST_F(ReservationListTest, CancellingFreesOnlyATagThatIsNotOccupied) {
    Reserve(QStringLiteral("6"), QStringLiteral("占用的"), At("14:00:00"), At("16:00:00"));
    Reserve(QStringLiteral("7"), QStringLiteral("停用的"), At("15:00:00"), At("16:00:00"));
    CreateForms();
    InList([&] {
        Pick(QStringLiteral("占用的"));
        AnswerOk();
        ydglForm->N4Click();
        EXPECT_EQ(RowState(QStringLiteral("占用的")), QStringLiteral("已取消"));
        EXPECT_EQ(State(QStringLiteral("6")), QStringLiteral("占用"));
        EXPECT_EQ(Picture(QStringLiteral("6")), board::kOccupied);

        // The same row is cancelled twice, first declined and then confirmed. It stays the current
        // row after the declined question, so it is not picked again.
        Pick(QStringLiteral("停用的"));
        AnswerCancel();
        ydglForm->N4Click();
        EXPECT_EQ(RowState(QStringLiteral("停用的")), QStringLiteral("预订中"));
        AnswerOk();
        ydglForm->N4Click();
        EXPECT_EQ(RowState(QStringLiteral("停用的")), QStringLiteral("已取消"));
        EXPECT_EQ(State(QStringLiteral("7")), QStringLiteral("可供"));
        EXPECT_EQ(Picture(QStringLiteral("7")), board::kAvailable);
        // The list shows the new state on the same row.
        EXPECT_EQ(List().FieldByName(QStringLiteral("宾客姓名")).AsString(),
                  QStringLiteral("停用的"));
        EXPECT_EQ(List().FieldByName(QStringLiteral("预订状态")).AsString(),
                  QStringLiteral("已取消"));
    });
    // One question per click, the declined one included: one click for tag 6 and two for tag 7.
    EXPECT_EQ(MessageTexts(), QStringList({"确认[取消]该预订吗？", "确认[取消]该预订吗？",
                                           "确认[取消]该预订吗？"}));
}

TEST_F(ReservationListTest, ARestoredReservationReservesTheTagUntilTheTickDropsIt) {
    // The last argument is the hold time. The test clock stands at 10:00:00, so a hold until
    // 09:30:00 ran out half an hour ago, which the tick at the end of the test relies on.
    Reserve(QStringLiteral("5"), QStringLiteral("已取消的"), At("09:00:00"), At("12:00:00"),
            QStringLiteral("已取消"), At("09:30:00"));
    Reserve(QStringLiteral("9"), QStringLiteral("预订中的"), At("14:00:00"), At("16:00:00"));
    CreateForms();
    InList([&] {
        // Each action is tried on a row in the wrong state: cancel on one already cancelled,
        // restore on one still pending. Member pointers let one loop run both.
        const struct {
            const char* guest;
            void (TydglForm::*action)();
            const char* refusal;
        } refusals[] = {
            {"已取消的", &TydglForm::N4Click, "只能取消预订状态的记录！"},
            {"预订中的", &TydglForm::N5Click, "该预订没有取消，不需要还原！"},
        };
        for (const auto& r : refusals) {
            messages.clear();
            Pick(QString::fromUtf8(r.guest));
            (ydglForm->*r.action)();
            // Exactly one message means the refusal came without a confirmation question before
            // it, which is why no answer is set up. The ASSERT also guards the access to
            // messages[0].
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromUtf8(r.refusal));
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
        }
        EXPECT_EQ(RowState(QStringLiteral("已取消的")), QStringLiteral("已取消"));
        EXPECT_EQ(RowState(QStringLiteral("预订中的")), QStringLiteral("预订中"));

        // The hold time has passed: restoring does not look at it.
        Pick(QStringLiteral("已取消的"));
        AnswerOk();
        ydglForm->N5Click();
        EXPECT_EQ(LastMessage().text, QStringLiteral("确认[还原]该预订吗？"));
        EXPECT_EQ(RowState(QStringLiteral("已取消的")), QStringLiteral("预订中"));
        EXPECT_EQ(State(QStringLiteral("5")), QStringLiteral("预订"));
        EXPECT_EQ(Picture(QStringLiteral("5")), board::kReserved);

        // The tick is called directly instead of waiting for the timer, and while the list is
        // still open. It deletes the row whose hold has run out and, as no other reservation is
        // left on tag 5, frees the tag.
        mainForm->Timer1Timer();
        EXPECT_EQ(Count(QStringLiteral("预订包间"), QStringLiteral("[房间编号]='5'")), 0);
        EXPECT_EQ(State(QStringLiteral("5")), QStringLiteral("可供"));
        EXPECT_EQ(Picture(QStringLiteral("5")), board::kAvailable);
    });
}

// The list can show a row that is already gone from the table. Delete, cancel and restore must
// each notice this, say so, read the list again and leave the tag alone.
TEST_F(ReservationListTest, AReservationTheTickDroppedIsNotWrittenAgain) {
    // Set once, before the loop: no case may change the tag, so all three find it as it was.
    Exec(QStringLiteral("update [手牌房间] set [状态]='预订' where [编号]='5'"));
    const struct {
        const char* what;
        void (TydglForm::*action)();
        // Each action needs a row in a state it accepts. Otherwise the refusal for a wrong state
        // would come first and the missing row would never be noticed.
        const char* state;  // of the row the list shows
    } cases[] = {
        {"delete", &TydglForm::SpeedButton3Click, "预订中"},
        {"cancel", &TydglForm::N4Click, "预订中"},
        {"restore", &TydglForm::N5Click, "已取消"},
    };
    CreateForms();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, since 乙 survives every round and would otherwise
        // pile up.
        Exec(QStringLiteral("delete from [预订包间]"));
        Reserve(QStringLiteral("5"), QStringLiteral("甲"), At("14:00:00"), At("16:00:00"),
                QString::fromUtf8(c.state));
        // A second reservation that stays, so that the re-read list has a row to show and differs
        // visibly from an emptied one.
        Reserve(QStringLiteral("9"), QStringLiteral("乙"), At("12:00:00"), At("16:00:00"));
        messages.clear();
        InList([&] {
            Pick(QStringLiteral("甲"));
            // Deletes the row behind the list's back, as the tick would. It has to come after
            // Pick, which needs the row in the list, and before the action.
            Exec(QStringLiteral("delete from [预订包间] where [宾客姓名]='甲'"));
            AnswerOk();
            (ydglForm->*c.action)();
            EXPECT_EQ(Guests(), QStringList({"乙"}));  // read again
        });
        // Only the last message is compared, because the confirmation question stands before it.
        EXPECT_EQ(messages.back().text, QStringLiteral("该预订已不存在！"));
        // The single row is 乙: it was not touched, and none of the actions wrote 甲 back.
        EXPECT_EQ(Count(QStringLiteral("预订包间")), 1);
        EXPECT_EQ(State(QStringLiteral("5")), QStringLiteral("预订"));
        EXPECT_EQ(Picture(QStringLiteral("5")), board::kReserved);
    }
}

TEST_F(ReservationListTest, TheSearchFindsRoomsAndNamesContainingTheText) {
    const char* rows[][2] = {{"12", "甲"},  {"112", "乙"},    {"120", "丙"}, {"21", "丁"},
                             {"5", "小12"}, {"9", "O'Brien"}, {"7", "戊"}};
    // Each reservation arrives a minute after the one before, from 14:01 to 14:07. With the newest
    // arrival first, the expected results are therefore the table above read backwards.
    int minute = 0;
    for (const auto& r : rows)
        Reserve(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]),
                At("14:00:00").addSecs(60 * ++minute), At("16:00:00"));
    CreateForms();
    InList([&] {
        QLineEdit* search = Child<QLineEdit>(ydglForm, QStringLiteral("Edit1"));
        // The text is matched anywhere in room number or name: "12" finds rooms 12, 112 and 120
        // and the guest 小12, but not room 21. Quotes and the asterisk count as plain characters,
        // so "' or ''='" and "*" find nothing. Blanks alone bring back all rows.
        const struct {
            const char* text;
            QStringList guests;
        } cases[] = {
            {"12", {"小12", "丙", "乙", "甲"}},
            {"O'Brien", {"O'Brien"}},
            {"'", {"O'Brien"}},
            {"' or ''='", {}},
            {"*", {}},
            {"  ", {"戊", "O'Brien", "小12", "丁", "丙", "乙", "甲"}},
        };
        // The list stays open between the cases, so each search must replace the one before:
        // O'Brien is not among the results for "12" and is still found next.
        for (const auto& c : cases) {
            search->setText(QString::fromUtf8(c.text));
            ydglForm->SpeedButton4Click();
            EXPECT_EQ(Guests(), c.guests) << c.text;
        }
    });
}

TEST_F(ReservationListTest, TodayAndTomorrowRunFromMidnightToTheLastSecond) {
    // Arrivals sit on both sides of each midnight, one second apart, so a limit that is off by a
    // second moves a guest into the wrong day.
    const struct {
        const char* guest;
        QDateTime arrival;
    } rows[] = {
        {"昨天最后", At("23:59:59", -1)}, {"今天零点", At("00:00:00")},
        {"今天最后", At("23:59:59")},     {"明天零点", At("00:00:00", 1)},
        {"明天最后", At("23:59:59", 1)},  {"后天零点", At("00:00:00", 2)},
    };
    for (const auto& r : rows)
        Reserve(QStringLiteral("5"), QString::fromUtf8(r.guest), r.arrival, r.arrival);
    // A late clock separates calendar days from spans of 24 hours: counted forward from 23:30,
    // today would lose 今天零点, which arrived at 00:00:00.
    now = At("23:30:00");
    CreateForms();
    InList([&] {
        ydglForm->N1Click();
        EXPECT_EQ(Guests(), QStringList({"今天最后", "今天零点"}));
        ydglForm->N2Click();
        EXPECT_EQ(Guests(), QStringList({"明天最后", "明天零点"}));
        // "刷新" removes the filter and reads nothing again.
        Reserve(QStringLiteral("9"), QStringLiteral("新的"), At("12:00:00"), At("13:00:00"));
        ydglForm->SpeedButton6Click();
        // The table now holds seven reservations, but the list still has the six it read on
        // opening.
        EXPECT_EQ(Guests().size(), 6);
        EXPECT_FALSE(List().Filtered());
    });
    // Closing the list removes its filter.
    EXPECT_FALSE(List().Active());
    // The dataset belongs to the data module and outlives the dialog, so a filter left on it would
    // still be there at the next opening.
    EXPECT_TRUE(List().Filter().isEmpty());
}

TEST_F(ReservationListTest, TheTimeDialogFiltersByTheWindowItReads) {
    // Each guest is named after the arrival time, so the expected lists read as times. Two of them
    // lie one second outside the window from 04:00:00 to 10:00:00.
    for (const char* t : {"03:59:59", "04:00:00", "07:00:00", "10:00:00", "10:00:01"})
        Reserve(QStringLiteral("5"), QString::fromLatin1(t), At(t), At(t));
    CreateForms();
    InList([&] {
        const auto field = [](const char* name) {
            return Child<QLineEdit>(sjcxForm, QString::fromLatin1(name));
        };
        // The window is preset to the last six hours.
        OnModal([&](QDialog* d) {
            EXPECT_EQ(d, sjcxForm);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("预订时间在...."));
            EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Label1"))->text(),
                      QStringLiteral("预订时间："));
            // Mode 3 is the one the reservation list asks with; the guest list uses modes 1 and 2.
            EXPECT_EQ(sjcxForm->TimeQueryMode, 3);
            // With the clock at 10:00:00, six hours back gives 04:00:00 on the same day.
            EXPECT_EQ(QStringList({field("DateEdit1")->text(), field("MaskEdit1")->text(),
                                   field("DateEdit2")->text(), field("MaskEdit2")->text()}),
                      QStringList({"2024-03-10", "04:00:00", "2024-03-10", "10:00:00"}));
            sjcxForm->BitBtn1Click();
            return d->result();
        });
        ydglForm->N3Click();
        // Both ends belong to the window: 04:00:00 and 10:00:00 are shown, 03:59:59 and 10:00:01
        // are not.
        EXPECT_EQ(Guests(), QStringList({"10:00:00", "07:00:00", "04:00:00"}));

        // A refused entry leaves the earlier filter standing, hence the same three guests twice. A
        // window that ends before it starts is accepted and simply finds nobody.
        const struct {
            const char* from[2];
            const char* to[2];
            const char* message;  // null: accepted
            const char* focus;
            QStringList guests;
        } cases[] = {
            {{"2024-02-30", "00:00:00"},
             {"2024-03-10", "23:59:59"},
             "起始时间不是有效的日期和时间，请重新输入！",
             "DateEdit1",
             {"10:00:00", "07:00:00", "04:00:00"}},
            {{"2024-03-10", "00:00:00"},
             {"2024-03-10", "25:61:00"},
             "终止时间不是有效的日期和时间，请重新输入！",
             "MaskEdit2",
             {"10:00:00", "07:00:00", "04:00:00"}},
            {{"2024-03-10", "10:00:01"}, {"2024-03-10", "03:59:59"}, nullptr, nullptr, {}},
            {{"2024-03-10", "03:59:59"},
             {"2024-03-10", "04:00:00"},
             nullptr,
             nullptr,
             {"04:00:00", "03:59:59"}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.from[0]);
            messages.clear();
            OnModal([&](QDialog* d) {
                // The same dialog object serves every round, so an Accepted left from the round
                // before would make a refused window look accepted.
                d->setResult(0);
                field("DateEdit1")->setText(QString::fromLatin1(c.from[0]));
                field("MaskEdit1")->setText(QString::fromLatin1(c.from[1]));
                field("DateEdit2")->setText(QString::fromLatin1(c.to[0]));
                field("MaskEdit2")->setText(QString::fromLatin1(c.to[1]));
                sjcxForm->BitBtn1Click();
                EXPECT_EQ(d->result() == QDialog::Accepted, c.message == nullptr);
                if (c.message) {
                    EXPECT_EQ(MessageTexts(), QStringList({QString::fromUtf8(c.message)}));
                    // The focus goes to the part that is wrong, not just to the first field: the
                    // date for February 30, the time for 25:61:00.
                    EXPECT_EQ(sjcxForm->focusWidget(), field(c.focus));
                    // A refusal keeps the dialog open for another try, so the test has to leave it
                    // through the other button, which does not apply a filter.
                    sjcxForm->BitBtn2Click();
                }
                return d->result();
            });
            ydglForm->N3Click();
            EXPECT_EQ(Guests(), c.guests);
        }
    });
}

TEST_F(ReservationListTest, TheTimeDialogFiltersTheGuestListByArrivalOrDeparture) {
    // Tag 6 has an open bill. Tag 8 has a settled one that arrived yesterday at 20:00 and left
    // today at 09:00, so for today's window the arrival finds only 6 and the departure only 8.
    AddOpenBill(kBill, QStringLiteral("6"));
    seed::Bill(QStringLiteral("KD202403090001"), QStringLiteral("8"))
        .Arrived(At("20:00:00", -1))
        .Settled(true)
        .Insert(Db());
    Exec(QStringLiteral("update [顾客开单] set [离店时间]=?1 where [手牌号]='8'"),
         {At("09:00:00")});
    CreateForms();
    db::Dataset& guests = zorvmsDMForm->ADODS_lbxx;
    const struct {
        int mode;
        QStringList tags;
    } cases[] = {{1, {"6"}}, {2, {"8"}}, {0, {}}};
    for (const auto& c : cases) {
        // Closed before every round, so that an active dataset afterwards proves that this call
        // opened it.
        guests.Close();
        OnModal([](QDialog* d) {
            sjcxForm->BitBtn1Click();
            return d->result();
        });
        // Label and title are the same in every round; the mode alone decides which time is
        // compared.
        sjcxForm->Ask(c.mode, QStringLiteral("进店时间："), QStringLiteral("进店时间在...."),
                      At("00:00:00"), At("23:59:59"));
        // Mode 0 only closes.
        if (c.mode == 0) {
            EXPECT_FALSE(guests.Active());
            continue;
        }
        QStringList tags;
        for (int r = 0; r < guests.RecordCount(); ++r) tags << db::AsString(guests.ValueAt(r, 0));
        EXPECT_EQ(tags, c.tags) << c.mode;
    }
}

TEST_F(ReservationListTest, PendingRowsAreBlueCancelledGreyAndTheNumberHidden) {
    Reserve(QStringLiteral("5"), QStringLiteral("甲"), At("14:00:00"), At("16:00:00"));
    Reserve(QStringLiteral("9"), QStringLiteral("乙"), At("12:00:00"), At("16:00:00"),
            QStringLiteral("已取消"));
    CreateForms();
    InList([&] {
        // Run three times, after opening, after a search and after a re-read. Row 0 is the pending
        // 甲 at 14:00 and row 1 the cancelled 乙 at 12:00, because the newest arrival comes first.
        const auto check = [&] {
            const QAbstractItemModel* m = Grid()->model();
            ASSERT_EQ(m->rowCount(), 2);
            for (int c = 0; c < m->columnCount(); ++c) {
                EXPECT_EQ(m->index(0, c).data(Qt::ForegroundRole).value<QColor>(),
                          QColor(0, 0, 255));
                EXPECT_EQ(m->index(1, c).data(Qt::ForegroundRole).value<QColor>(),
                          QColor(128, 128, 128));
            }
            EXPECT_TRUE(Grid()->isColumnHidden(0));
            // Thirteen widths for columns 1 to 13, so column c takes entry c - 1. A column added
            // to the grid needs a width here and a higher loop bound.
            const int widths[] = {80, 80, 80, 80, 80, 120, 120, 80, 120, 120, 120, 120, 200};
            for (int c = 1; c <= 13; ++c) {
                EXPECT_FALSE(Grid()->isColumnHidden(c)) << c;
                testsupport::ExpectLaidOut(Grid(), c, widths[c - 1]);
            }
        };
        check();
        // The layout stays through a search and a re-read.
        ydglForm->SpeedButton4Click();
        check();
        RereadReservationList();
        check();
        // The menus of "过滤" and "取消/还原".
        QStringList items;
        // Object name and text are joined, so the check fixes the wording, the order and which
        // menu item carries which name.
        for (QMenu* menu : {ydglForm->FilterMenu(), ydglForm->CancelMenu()})
            for (QAction* a : menu->actions())
                items << a->objectName() + QLatin1Char(':') + a->text();
        EXPECT_EQ(items, QStringList({"N1:今天预订到达的宾客", "N2:明天预订到达的宾客",
                                      "N3:预订时间范围在......", "N4:取消", "N5:还原"}));
    });
}

TEST_F(ReservationListTest, TheLauncherChecksTheRight) {
    CreateForms();
    LoginWithout({QStringLiteral("预订管理")});
    Trigger(Launcher::ReservationList);
    EXPECT_EQ(MessageTexts(), QStringList({"对不起，您无权进行预订管理操作！"}));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    // The right is checked before the list opens, so no dialog has been shown at all.
    EXPECT_TRUE(shownDialogs.isEmpty());
}

TEST_F(ReservationListTest, WithNoRowsEveryActionDoesNothing) {
    CreateForms();
    InList([&] {
        // No answer is set up for any of the four. A question or refusal would show in messages,
        // and a dialog opened by one of them would show in shownDialogs next to the list itself.
        for (auto action : {&TydglForm::SpeedButton2Click, &TydglForm::SpeedButton3Click,
                            &TydglForm::N4Click, &TydglForm::N5Click})
            (ydglForm->*action)();
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(shownDialogs, QStringList({"TydglForm"}));
}

TEST_F(ReservationListTest, TheAddButtonOpensANewReservationWithNoRoom) {
    CreateForms();
    InList([&] {
        // The entry form's steps are registered first, since the click on the add button below
        // opens that form and runs them.
        OnEntry([&] {
            EXPECT_EQ(yddjlrForm->ReservationMode, 1);
            EXPECT_EQ(Shown(E<QTableView>("DBGrid2")), QStringList());
            PickRoom(QStringLiteral("贵宾房"), QStringLiteral("9"));
            yddjlrForm->SpeedButton1Click();
            E<QLineEdit>("Edit3")->setText(QStringLiteral("1300"));
            yddjlrForm->BitBtn1Click();
        });
        ydglForm->SpeedButton1Click();
        // The steps enter no guest name, and the reservation appears as 无. The open list shows it
        // without being refreshed by hand.
        EXPECT_EQ(Guests(), QStringList({"无"}));
    });
    EXPECT_EQ(State(QStringLiteral("9")), QStringLiteral("预订"));
}

TEST_F(ReservationListTest, ThePrintedListHasTheRowsTheListShows) {
    Reserve(QStringLiteral("5"), QStringLiteral("甲"), At("14:00:00"), At("16:00:00"));
    Reserve(QStringLiteral("12"), QStringLiteral("乙"), At("18:00:00"), At("19:00:00"));
    // Arrives tomorrow, so the filter for today drops this row before printing and leaves 甲 and 乙.
    Reserve(QStringLiteral("9"), QStringLiteral("丙"), At("12:00:00", 1), At("16:00:00", 1),
            QStringLiteral("已取消"));
    CreateForms();
    InList([&] {
        ydglForm->N1Click();
        ydglForm->SpeedButton7Click();
    });
    // The report form keeps its rendered pages, so they can be compared after the list has closed.
    EXPECT_TRUE(
        testsupport::MatchesGolden(ydbjreportForm->Rendered(), QStringLiteral("ydbjreport")));
}

}  // namespace
