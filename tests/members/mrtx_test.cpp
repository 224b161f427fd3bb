// Tests of the birthday reminder: which members the list takes for a day and a number of days
// ahead, the window the login's reminder shows, its blinking picture and its switch.
#include "members/mrtx.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/login.h"
#include "members/members_support.h"
#include "members/mrtx_fixture.h"
#include "support/grids.h"

namespace {

using testsupport::BirthdayReminder;

// Both ends of the range count: from 10 March with 3 days ahead, births on the 10th and the 13th
// are listed, those on the 9th and the 14th are not. The range stops at 31 December: 5 days from
// 29 December would reach 3 January, yet the members born on 1 and 2 January stay out.
TEST_F(BirthdayReminder, TheWindowRunsFromTodayOverTheDaysAheadWithinTheYear) {
    const struct {
        const char* today;
        int days;
        QStringList born;    // birthdays (yyyy-mm-dd of any year), members B1, B2, ...
        QStringList listed;  // the members listed
    } cases[] = {
        {"2024-03-10", 3, {"1980-03-09", "1990-03-10", "1975-03-13", "2001-03-14"}, {"B2", "B3"}},
        {"2023-12-29", 5, {"1980-12-29", "1980-12-31", "1990-01-01", "1990-01-02"}, {"B1", "B2"}},
        {"2024-03-10", 0, {"1980-03-10", "1980-03-11", "1980-03-09"}, {"B1"}},
        // 29 February counts as 28 February in a year without it, and as itself in one with it.
        {"2025-02-28", 0, {"1996-02-29", "1990-02-28"}, {"B1", "B2"}},
        {"2025-03-01", 0, {"1996-02-29"}, {}},
        {"2024-02-28", 0, {"1996-02-29", "1990-02-28"}, {"B2"}},
        {"2024-02-29", 0, {"1996-02-29", "1990-02-28"}, {"B1"}},
        {"2023-02-27", 1, {"1996-02-29"}, {"B1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today);
        // The numbers start again at B1 in each case, so members left from the case before would
        // mix into the list.
        Exec(QStringLiteral("delete from [会员信息]"));
        for (int i = 0; i < c.born.size(); ++i) Born(QStringLiteral("B%1").arg(i + 1), c.born[i]);
        const int written =
            FillBirthdayList(c.days, QDate::fromString(QString::fromLatin1(c.today), Qt::ISODate));
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_EQ(written, c.listed.size());
    }
}

// B1 has an empty birthday, B2 a day that does not exist, and B5 is given none; each is passed
// over without stopping the fill. A time after the date, as in B6, does not hinder the reading.
TEST_F(BirthdayReminder, AnUnreadableBirthdayIsSkippedAndEveryCardStateIsListed) {
    Born("B3", "1980-03-11");
    Born("B1", "");
    Born("B2", "1980-02-30");
    Born("B4", "1990-03-10", QStringLiteral("停用"));
    seed::Member("B5").Name("无生日").Insert(Db());
    Born("B6", "1970-03-12 00:00:00");
    FillBirthdayList(3, QDate(2024, 3, 10));
    // In member-number order.
    EXPECT_EQ(Listed(), QStringList({"B3", "B4", "B6"}));
    // Joining the columns checks four of them in one comparison; the expected name, phone and
    // level are those Born derives from the number B3.
    EXPECT_EQ(Scalar(QStringLiteral("select [生日]||'|'||[会员姓名]||'|'||[电话]||'|'||[会员等级] "
                                    "from [生日提醒] where [会员编号]='B3'"))
                  .toString(),
              QStringLiteral("1980-03-11|会员B3|telB3|金卡"));
}

TEST_F(BirthdayReminder, TheListIsReplacedWholeOrNotAtAll) {
    Born("B1", "1980-03-10");
    Born("B2", "1980-03-11");
    FillBirthdayList(0, QDate(2024, 3, 10));
    ASSERT_EQ(Listed(), QStringList({"B1"}));
    Db().FailAfterWrites(3);  // the delete, B1, then B2
    // One day ahead takes in both members, so this fill needs all three writes. The error has to
    // reach the caller.
    EXPECT_ANY_THROW(FillBirthdayList(1, QDate(2024, 3, 10)));
    Db().FailAfterWrites(0);
    EXPECT_EQ(Listed(), QStringList({"B1"}));
}

// The box is stored only through the close button: cleared and then rejected, as in the third
// case, it leaves the reminder on.
TEST_F(BirthdayReminder, TheLoginShowsTheListAndCloseKeepsTheBoxsChoice) {
    Born("B1", "1980-03-11");
    Born("B2", "1980-07-01");
    const struct {
        bool clearBox;
        bool byCloseButton;
        bool stillOn;
    } cases[] = {{true, true, false}, {false, true, true}, {true, false, true}};
    for (const auto& c : cases) {
        // The trace reads as two digits, box then button: 11, 1 and 10 for the three cases.
        SCOPED_TRACE(c.clearBox * 10 + c.byCloseButton);
        // The first case switches the reminder off, so it is turned on again for the box to start
        // checked.
        SwitchReminder(true, 3);
        shownDialogs.clear();
        // Queued before the signal, because the modal show runs it while the signal is being
        // handled.
        OnModal([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("会员生日提醒"));
            auto* box = Child<QCheckBox>(d, QStringLiteral("CheckBox1"));
            EXPECT_TRUE(box->isChecked());
            EXPECT_EQ(box->text(), QStringLiteral("软件启动显示本窗口"));
            EXPECT_EQ(zorvmsDMForm->ADODS_srtx.RecordCount(), 1);
            auto* grid = Child<QTableView>(d, QStringLiteral("DBGrid1"));
            testsupport::ExpectLaidOut(grid, 0, 70);
            testsupport::ExpectLaidOut(grid, 3, 80);
            if (c.clearBox) box->setChecked(false);
            if (c.byCloseButton)
                Child<QPushButton>(d, QStringLiteral("BitBtn1"))->click();
            else
                d->reject();  // what the close box does
            return d->result();
        });
        emit LoginForm->BirthdayReminderDue(3);
        EXPECT_EQ(shownDialogs, QStringList({"TmrtxForm"}));
        EXPECT_EQ(ReminderOn(), c.stillOn);
        // The window's dataset must be closed again whichever way the window was left.
        EXPECT_FALSE(zorvmsDMForm->ADODS_srtx.Active());
    }
}

TEST_F(BirthdayReminder, NoBirthdayNoWindow) {
    Born("B1", "1980-07-01");
    // A row left from an earlier fill: the list must be emptied even when no window follows.
    seed::BirthdayRow("OLD").Insert(Db());
    emit LoginForm->BirthdayReminderDue(3);
    EXPECT_TRUE(shownDialogs.isEmpty());
    EXPECT_TRUE(Listed().isEmpty());
}

TEST_F(BirthdayReminder, ThePictureBlinksEverySixHundredMilliseconds) {
    auto* timer = mrtxForm->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 600);
    EXPECT_TRUE(timer->isActive());
    auto* picture = Child<QLabel>(mrtxForm, QStringLiteral("Image1"));
    EXPECT_FALSE(picture->pixmap().isNull());
    // The starting state is read, not assumed, as the running timer may already have toggled it.
    // isHidden tells the picture's own state, whereas isVisible would also be false while its
    // window is not shown.
    const bool hidden = picture->isHidden();
    mrtxForm->Timer1Timer();
    EXPECT_NE(picture->isHidden(), hidden);
    mrtxForm->Timer1Timer();
    EXPECT_EQ(picture->isHidden(), hidden);
}

}  // namespace
