// Tests of the technician choice: who is listed at a time of day, the busy rules, the line,
// commission row, reminder and technician state a booking writes, the dialog's cancel, and a
// failure at any statement of a booking leaving the database as it was.
#include "frontdesk/xzjs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "frontdesk/fixture.h"
#include "frontdesk/zjxf.h"

namespace {

// Drives one booking through two nested dialogs and then reads the tables back. A test seeds a tag
// and its technicians, creates the forms and calls Book, which answers the add form and, inside
// it, the technician choice with the step the test passes in. Checks inside the step see the open
// dialog, checks after Book see what was stored. The forms are shared by all bookings of a test,
// so a step has to confirm or cancel the choice before it returns.
class TechnicianChoiceTest : public testsupport::FrontDeskFixture {
protected:
    // The default shift covers the whole day to the second, so a test that gives no times gets a
    // technician who is listed at any clock time. The default "*" stands in the serving column
    // while he serves no tag.
    void AddTechnician(const QString& number, const QString& name, const QString& state,
                       const QString& from = QStringLiteral("00:00:00"),
                       const QString& to = QStringLiteral("23:59:59"),
                       const QString& serving = QStringLiteral("*")) {
        seed::Technician(number)
            .Name(name)
            .Sex("女")
            .Kind("足疗师")
            .State(state)
            .From(from)
            .To(to)
            .Serving(serving)
            .Insert(Db());
    }
    // The update has no condition and inserts nothing, so it relies on the settings row being
    // there already. The first switch makes a booking set the technician busy, the second lets a
    // busy one be booked again for the tag he is serving.
    void SetSwitches(bool keepBusy, bool consecutive) {
        Exec(QStringLiteral("update [技师状态] set [启用状态]=?1,[连续服务]=?2"),
             {keepBusy, consecutive});
    }
    // A control of the technician choice by its name.
    template <class T>
    static T* D(const char* name) {
        return Child<T>(xzjsForm, QString::fromLatin1(name));
    }
    // Reads the dataset behind the dialog, not the grid, in the dataset's own order. A search
    // filter narrows RecordCount, so the result shrinks with it.
    static QStringList Listed() {
        db::Dataset& list = zorvmsDMForm->ADOQ_xzfws;
        QStringList numbers;
        for (int r = 0; r < list.RecordCount(); ++r) numbers << db::AsString(list.ValueAt(r, 0));
        return numbers;
    }
    // Books the goods item on tag 8's sheet; the dialog step runs on the technician choice.
    void Book(const QString& code, const QString& quantity, std::function<void()> dialogStep,
              const QString& tagNo = QStringLiteral("8")) {
        SelectTile(tagNo);
        // Each handler is set up before the click that opens its dialog, because that click
        // returns only when the dialog has ended. The handlers capture by reference, so both
        // dialogs have to finish before Book returns.
        OnModal([&](QDialog*) {
            ([&] {
                // ASSERT_TRUE expands to a plain return, which a handler returning int cannot
                // contain, hence the inner lambda without a result. A failed assertion leaves just
                // that inner lambda.
                ASSERT_TRUE(zorvmsDMForm->ADODS_xmqd.Locate(QStringLiteral("项目编码"), code));
            })();
            zjxfForm->DBGrid1CellClick();
            Child<QLineEdit>(zjxfForm, QStringLiteral("Edit2"))->setText(quantity);
            OnModal([&](QDialog* d) {
                EXPECT_EQ(d, xzjsForm);
                // The same dialog object serves one booking after another, so the result of the
                // previous one is wiped first. A result still 0 after a click then means that the
                // click did not close the dialog.
                d->setResult(0);
                dialogStep();
                return d->result();
            });
            // This click adds the line and runs the technician choice, so the inner handler has to
            // be in place by now.
            zjxfForm->BitBtn7Click();
            zjxfForm->BitBtn6Click();
            return int(QDialog::Rejected);
        });
        Trigger(Launcher::AddConsumption);
    }
    // Puts the dialog's current row on the technician.
    static void Pick(const QString& number) {
        ASSERT_TRUE(zorvmsDMForm->ADOQ_xzfws.Locate(QStringLiteral("编号"), number));
    }
};

// Follows one booking with every option in use: price 88 times quantity 2 gives 176, the clock at
// 10:00:00 plus 45 minutes gives a reminder at 10:45:00, and the second radio button gives the
// commission type 点单.
TEST_F(TechnicianChoiceTest, ABookingWritesTheLineTheCommissionTheReminderAndTheBusyState) {
    SeedOccupiedTag();
    AddTechnician(QStringLiteral("001"), QStringLiteral("小张"), QStringLiteral("闲"));
    AddTechnician(QStringLiteral("002"), QStringLiteral("小李"), QStringLiteral("忙"));
    SetSwitches(true, false);
    // The row holds two rates, 0.3 and 0.4. The step below checks RadioButton2, so the commission
    // row has to carry 0.4; a result of 0.3 would mean the wrong rate was taken.
    Exec(QStringLiteral("insert into [提成设置] values ('服务类','201','足疗师',0.3,0.4,2)"));
    CreateForms();
    Book(QStringLiteral("201"), QStringLiteral("2"), [&] {
        EXPECT_EQ(D<QLabel>("Label5")->text(), QStringLiteral("足疗"));
        EXPECT_EQ(D<QLineEdit>("Edit2")->text(), QStringLiteral("0"));
        EXPECT_TRUE(D<QRadioButton>("RadioButton1")->isChecked());
        EXPECT_FALSE(D<QCheckBox>("CheckBox1")->isChecked());
        // The busy 002 is listed as well: the shift decides who is shown, and the state is judged
        // only on confirming.
        EXPECT_EQ(Listed(), QStringList({"001", "002"}));
        EXPECT_EQ(xzjsForm->OpenBillNo, kBill);
        // The search narrows the list by number or name.
        D<QLineEdit>("Edit1")->setText(QStringLiteral("小张"));
        // With the filter on, 001 is the one row left and so the current one, which is why the
        // step can confirm without choosing a row first.
        EXPECT_EQ(Listed(), QStringList({"001"}));
        D<QRadioButton>("RadioButton2")->setChecked(true);
        D<QCheckBox>("CheckBox1")->setChecked(true);
        D<QLineEdit>("Edit2")->setText(QStringLiteral("45"));
        xzjsForm->BitBtn1Click();
        EXPECT_TRUE(xzjsForm->Confirmed);
    });
    EXPECT_TRUE(messages.empty()) << MessageTexts().join(QLatin1Char('\n')).toStdString();
    // The key of the new line is read back because the commission row and the reminder both end in
    // it. The item name tells this line from what was seeded on the bill.
    const QString lineId = db::AsString(
        Scalar(QStringLiteral("select [编号] from [顾客消费] where [消费项目]='足疗'")));
    EXPECT_EQ(
        Rows(QStringLiteral("select [帐单号],[手牌号],[项目单价],[打折比例],[消费数量],[消费金额],"
                            "[服务生],[消费时间],[记帐人],[计费方式],[结帐标志] from [顾客消费] "
                            "where [消费项目]='足疗'")),
        QStringList("KD202403100001|8|88|1|2|176|小张|2024-03-10 10:00:00|超级用户|预设单价|0"));
    // Selecting every column makes the column order part of the check, so a new column in this
    // table changes the expected text.
    EXPECT_EQ(Rows(QStringLiteral("select * from [员工提成]")),
              QStringList("001|小张|足疗|点单|0.4|2|2|88|1|8|KD202403100001|2024-03-10 10:00:00|" +
                          lineId));
    EXPECT_EQ(
        Rows(QStringLiteral("select * from [技师提醒]")),
        QStringList("2024-03-10 10:45:00|10:45:00|8:足疗 已计时45分钟！服务生:001|001|普通区|8|" +
                    lineId + "|0"));
    EXPECT_EQ(
        Rows(QStringLiteral("select [当前状态],[当前服务对象] from [技师] where [编号]='001'")),
        QStringList("忙|正在为8:做足疗服务"));
    // The add form's own writes: the slip row and the tag's total.
    EXPECT_EQ(
        Rows(QStringLiteral("select [消费项目],[单价],[数量],[金额],[服务生] from [新增消费]")),
        QStringList("足疗|88|2|176|*"));
    // The seeded bill already stands at 20, so the tag's total becomes 20 + 176 = 196: the booking
    // adds to the total and does not replace it.
    EXPECT_DOUBLE_EQ(db::AsFloat(Scalar(QStringLiteral("select [消费金额] from [顾客开单] where "
                                                       "[手牌号]='8'"))),
                     20 + 176);
    // The search text set a filter on the shared dataset. Left on, it would hide technicians the
    // next time the dialog opens.
    EXPECT_FALSE(zorvmsDMForm->ADOQ_xzfws.Filtered());
}

// With no commission settings the rate falls back to 0 and the category to 1, and the untouched
// radio button gives 轮单. With the busy switch not set the technician stays idle, so the same one
// can be booked three times in a row.
TEST_F(TechnicianChoiceTest, WithoutSettingsOrSwitchesTheDefaultsHold) {
    SeedOccupiedTag();
    AddTechnician(QStringLiteral("001"), QStringLiteral("小张"), QStringLiteral("闲"));
    CreateForms();
    // A reminder needs both the tick and a number of minutes above zero. Each case lacks one of
    // them: 0 minutes, an empty field, and 30 minutes without the tick.
    const struct {
        bool ticked;
        const char* minutes;
    } reminders[] = {{true, "0"}, {true, ""}, {false, "30"}};
    for (const auto& r : reminders) {
        Book(QStringLiteral("201"), QStringLiteral("1"), [&] {
            D<QCheckBox>("CheckBox1")->setChecked(r.ticked);
            D<QLineEdit>("Edit2")->setText(QString::fromLatin1(r.minutes));
            xzjsForm->BitBtn1Click();
        });
    }
    EXPECT_EQ(Count(QStringLiteral("技师提醒")), 0);
    // The distinct folds the three commission rows into one, so a single row here shows that all
    // three bookings used the same defaults.
    EXPECT_EQ(
        Rows(QStringLiteral("select distinct [提成比例],[提成类型],[提成类别] from [员工提成]")),
        QStringList("0|轮单|1"));
    EXPECT_EQ(State(QStringLiteral("8")), QStringLiteral("占用"));
    EXPECT_EQ(db::AsString(Scalar(QStringLiteral("select [当前状态] from [技师]"))),
              QStringLiteral("闲"));
}

TEST_F(TechnicianChoiceTest, TheBusyRulesDecideWhoCanBeChosen) {
    // An idle technician is accepted. A busy one is accepted only with consecutive service on and
    // a serving text that names the booking's own tag. The text for tag 80 also begins with
    // "正在为8", so the comparison has to take in the colon after the number. Off work is refused
    // even with the switch on.
    const struct {
        const char* what;
        const char* state;
        const char* serving;
        bool consecutive;
        const char* tag;
        bool accepted;
    } cases[] = {
        {"idle", "闲", "*", false, "8", true},
        {"busy for this tag, consecutive service on", "忙", "正在为8:做足疗服务", true, "8", true},
        {"busy for this tag, consecutive service off", "忙", "正在为8:做足疗服务", false, "8",
         false},
        {"busy for tag 8, booking on tag 9", "忙", "正在为8:做足疗服务", true, "9", false},
        {"busy for tag 80, booking on tag 8", "忙", "正在为80:做足疗服务", true, "8", false},
        {"off work", "停工", "*", true, "8", false},
    };
    SeedOccupiedTag();
    // Tag 9 is made occupied and given an open bill so that a booking on it gets as far as the
    // technician choice.
    Exec(QStringLiteral("update [手牌房间] set [状态]='占用' where [编号]='9'"));
    AddOpenBill(QStringLiteral("KD202403100002"), QStringLiteral("9"));
    AddTechnician(QStringLiteral("001"), QStringLiteral("小张"), QStringLiteral("闲"));
    CreateForms();
    for (const auto& c : cases) {
        SetSwitches(true, c.consecutive);
        // An accepted booking leaves the technician busy with a new serving text, so state and
        // text are set afresh for each case. The commission rows and messages are cleared for the
        // same reason: the counts below belong to one case.
        Exec(QStringLiteral("update [技师] set [当前状态]=?1,[当前服务对象]=?2"),
             {QString::fromUtf8(c.state), QString::fromUtf8(c.serving)});
        Exec(QStringLiteral("delete from [员工提成]"));
        messages.clear();
        Book(
            QStringLiteral("201"), QStringLiteral("1"),
            [&] {
                xzjsForm->BitBtn1Click();
                if (!c.accepted) {
                    EXPECT_EQ(xzjsForm->result(), 0) << c.what;  // the dialog stays open
                    // A refusal leaves the dialog open, so the step cancels it to let the add form
                    // carry on.
                    xzjsForm->BitBtn2Click();
                }
            },
            QString::fromLatin1(c.tag));
        EXPECT_EQ(Count(QStringLiteral("员工提成")), c.accepted ? 1 : 0) << c.what;
        if (c.accepted) {
            EXPECT_TRUE(messages.empty()) << c.what;
            EXPECT_EQ(Rows(QStringLiteral("select [当前状态],[当前服务对象] from [技师]")),
                      QStringList("忙|正在为" + QString::fromLatin1(c.tag) + ":做足疗服务"))
                << c.what;
        } else {
            EXPECT_EQ(MessageTexts(), QStringList("此技师处于非服务状态，不能选择此技师！"))
                << c.what;
        }
    }
}

// The change is made behind the open dialog, whose list was loaded before it. The refusal
// therefore proves that confirming reads the state from the database and not from the listed row.
TEST_F(TechnicianChoiceTest, TheStateIsReadAgainWhenTheBookingIsConfirmed) {
    SeedOccupiedTag();
    AddTechnician(QStringLiteral("001"), QStringLiteral("小张"), QStringLiteral("闲"));
    SetSwitches(true, false);
    CreateForms();
    Book(QStringLiteral("201"), QStringLiteral("1"), [&] {
        // The list shows him idle; meanwhile he was given to another tag.
        Exec(QStringLiteral(
            "update [技师] set [当前状态]='忙',[当前服务对象]='正在为9:做足疗服务'"));
        xzjsForm->BitBtn1Click();
        EXPECT_EQ(MessageTexts(), QStringList("此技师处于非服务状态，不能选择此技师！"));
        xzjsForm->BitBtn2Click();
    });
    EXPECT_EQ(Count(QStringLiteral("员工提成")), 0);
}

TEST_F(TechnicianChoiceTest, OnlyTechniciansOnShiftAreListed) {
    SeedOccupiedTag();
    AddTechnician(QStringLiteral("001"), QStringLiteral("小张"), QStringLiteral("闲"),
                  QStringLiteral("08:00:00"), QStringLiteral("23:59:59"));
    // A night shift: its window runs past midnight.
    AddTechnician(QStringLiteral("002"), QStringLiteral("小李"), QStringLiteral("闲"),
                  QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    // Start and end are equal, which makes a window of a single second and not a whole day: 003
    // appears at 23:30:00 and in no other case.
    AddTechnician(QStringLiteral("003"), QStringLiteral("小王"), QStringLiteral("闲"),
                  QStringLiteral("23:30:00"), QStringLiteral("23:30:00"));
    CreateForms();
    // Both ends of a shift count as on duty, as 06:00, 08:00 and 22:00 show. When the start is
    // later than the end, a time fits if it is after the start or before the end: 05:00 and 23:30
    // both lie in 22:00 to 06:00, while 12:00 does not.
    const struct {
        QTime at;
        QStringList listed;
    } cases[] = {
        {QTime(23, 30), {"001", "002", "003"}},
        {QTime(5, 0), {"002"}},
        {QTime(6, 0), {"002"}},
        {QTime(8, 0), {"001"}},
        {QTime(12, 0), {"001"}},
        {QTime(22, 0), {"001", "002"}},
    };
    for (const auto& c : cases) {
        // Only the time of the test clock moves. Each booking opens the dialog anew, so its list
        // is built for the new time.
        now = QDateTime(now.date(), c.at);
        Book(QStringLiteral("201"), QStringLiteral("1"), [&] {
            EXPECT_EQ(Listed(), c.listed) << c.at.toString().toStdString();
            xzjsForm->BitBtn2Click();
        });
    }
}

// At a time no shift covers, the add says so, naming the time, shows no choice and books
// nothing: no line, slip row, commission, reminder or busy state.
TEST_F(TechnicianChoiceTest, WithNoTechnicianOnShiftTheAddSaysSoAndBooksNothing) {
    SeedOccupiedTag();
    // The clock stands at 10:00:00, which is before 12:00 and also in the gap between 06:00 and
    // 22:00, so neither window holds it.
    AddTechnician(QStringLiteral("001"), QStringLiteral("小张"), QStringLiteral("闲"),
                  QStringLiteral("12:00:00"), QStringLiteral("23:00:00"));
    AddTechnician(QStringLiteral("002"), QStringLiteral("小李"), QStringLiteral("闲"),
                  QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    SetSwitches(true, false);
    CreateForms();
    const QStringList before = Snapshot();
    SelectTile(QStringLiteral("8"));
    // Book is not used here because it sets up an answer for the technician choice, and this add
    // never opens that dialog.
    OnModal([&](QDialog*) {
        ([&] {
            ASSERT_TRUE(zorvmsDMForm->ADODS_xmqd.Locate(QStringLiteral("项目编码"), "201"));
        })();
        zjxfForm->DBGrid1CellClick();
        // The count is taken on the open sheet, so it would also catch a line that was added to
        // the dataset and not taken back.
        const int lines = zorvmsDMForm->ADOQ_gkxf.RecordCount();
        zjxfForm->BitBtn7Click();
        EXPECT_EQ(zorvmsDMForm->ADOQ_gkxf.RecordCount(), lines);
        zjxfForm->BitBtn6Click();
        return int(QDialog::Rejected);
    });
    Trigger(Launcher::AddConsumption);
    EXPECT_EQ(MessageTexts(),
              QStringList({"当前时间10:00:00没有当班的技师，不能增加此服务项目！"}));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
    EXPECT_FALSE(shownDialogs.contains(QStringLiteral("TxzjsForm")));
    EXPECT_FALSE(xzjsForm->Confirmed);
    EXPECT_FALSE(zorvmsDMForm->ADOQ_xzfws.Active());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TechnicianChoiceTest, ACancelledChoiceWritesNothing) {
    SeedOccupiedTag();
    AddTechnician(QStringLiteral("001"), QStringLiteral("小张"), QStringLiteral("闲"));
    CreateForms();
    const QStringList before = Snapshot();
    Book(QStringLiteral("201"), QStringLiteral("1"), [&] {
        xzjsForm->BitBtn2Click();
        EXPECT_FALSE(xzjsForm->Confirmed);
    });
    // Book still goes on with the add form's own buttons after the cancel, so the comparison
    // covers those steps too.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(zorvmsDMForm->ADOQ_xzfws.Active());
}

// A failure forced at each data-changing statement of a booking with a reminder and the busy
// state leaves every table as it was and the dialog open; then the booking goes through.
TEST_F(TechnicianChoiceTest, AFailureAtAnyStatementLeavesTheDatabaseAsItWas) {
    SeedOccupiedTag();
    AddTechnician(QStringLiteral("001"), QStringLiteral("小张"), QStringLiteral("闲"));
    SetSwitches(true, false);
    CreateForms();
    int failures = 0;
    Book(QStringLiteral("201"), QStringLiteral("2"), [&] {
        D<QCheckBox>("CheckBox1")->setChecked(true);
        D<QLineEdit>("Edit2")->setText(QStringLiteral("45"));
        const QStringList before = Snapshot();
        // Round n makes the n-th write fail. Rounds 1 to 6 each stop at a later statement; in
        // round 7 the booking ends before a seventh write, so it is confirmed and the loop is left
        // with 6 failures.
        for (int n = 1;; ++n) {
            messages.clear();
            Db().FailAfterWrites(n);
            xzjsForm->BitBtn1Click();
            // The forced failure is switched off at once, so that it cannot strike a later
            // statement, such as the remaining steps of the add form after the last round.
            Db().FailAfterWrites(0);
            if (xzjsForm->Confirmed) break;
            ++failures;
            ASSERT_EQ(messages.size(), 1u) << n;
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Error) << n;
            EXPECT_EQ(Snapshot(), before) << "after a failure at write " << n;
            EXPECT_EQ(xzjsForm->result(), 0) << n;
            EXPECT_TRUE(zorvmsDMForm->ADOQ_xzfws.Active()) << n;
            // Bounds the loop: if the booking were never confirmed, it would otherwise run for
            // ever.
            ASSERT_LT(n, 100);
        }
    });
    // Line, reminder, commission, busy state, slip row and tag total: 6 writes.
    EXPECT_EQ(failures, 6);
    // One row in each table means that the six failed rounds left nothing behind and the last one
    // wrote once.
    EXPECT_EQ(Count(QStringLiteral("员工提成")), 1);
    EXPECT_EQ(Count(QStringLiteral("技师提醒")), 1);
    EXPECT_EQ(Count(QStringLiteral("新增消费")), 1);
}

}  // namespace
