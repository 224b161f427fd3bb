// Tests of the guest-information window: its opener and right, the searches and filters with
// the strip naming what is listed, the arrival and departure windows through the time dialog,
// and the printed list.
#include "frontdesk/lbxxcx.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "frontdesk/fixture.h"
#include "frontdesk/launch.h"
#include "frontdesk/lbxxreport.h"
#include "frontdesk/sjcx.h"
#include "support/golden.h"

namespace {

// Six visits around the midnight before 10 March 2024 are seeded, then the window is driven
// through its own buttons, menu actions and time dialog. A body passed to InWindow runs while the
// window is shown: its actions narrow the shared guest dataset, and Listed and Strip read back the
// tags and the caption. A dialog's handler has to be queued before the action that opens the
// dialog, so AnswerWindow comes before Menu.
class GuestInformationTest : public testsupport::FrontDeskFixture {
protected:
    void SetUp() override {
        FrontDeskFixture::SetUp();
        // The times sit on the edges of the filters: 12 arrives at 00:00:00 on the 10th, 13 one
        // second earlier, and 12 leaves at 23:59:59. By arrival the order is 11, 9, 13, 12, 10, 8,
        // unlike both tag order and seeding order, so an unsorted list shows up.
        const struct {
            const char* bill;
            const char* tag;
            double deposit, total;
            const char* arrived;
            const char* left;  // null: still in the house
            const char* guest;
        } visits[] = {
            {"KD202403100002", "8", 100, 30, "2024-03-10 09:00:00", nullptr, "*"},
            {"KD202403090003", "9", 50, 80, "2024-03-09 20:00:00", nullptr, "*"},
            {"KD202403100001", "10", 0, 120, "2024-03-10 08:00:00", "2024-03-10 09:30:00",
             "张三(M001)"},
            {"KD202403090001", "11", 0, 60, "2024-03-09 10:00:00", "2024-03-09 12:00:00",
             "O'Brien"},
            {"KD202403100003", "12", 20, 10.5, "2024-03-10 00:00:00", "2024-03-10 23:59:59", "*"},
            {"KD202403090002", "13", 0, 5, "2024-03-09 23:59:59", "2024-03-10 00:30:00", "*"},
        };
        // The departure decides the settled flag, the state and the checkout number together:
        // KD202403100001 has left and gets ZD202403100001, while a guest still in the house gets
        // "*".
        for (const auto& v : visits) {
            seed::Bill(QString::fromLatin1(v.bill), QString::fromLatin1(v.tag))
                .Deposit(v.deposit)
                .Total(v.total)
                .Arrived(QString::fromLatin1(v.arrived))
                .Settled(v.left != nullptr)
                .State(v.left ? QStringLiteral("已结帐") : QStringLiteral("正在消费"))
                .CheckoutNo(v.left ? QStringLiteral("ZD") + QString::fromLatin1(v.bill).mid(2)
                                   : QStringLiteral("*"))
                .Insert(Db());
            // Values are bound as parameters, so the quote in O'Brien needs no escaping, and an
            // empty QVariant stores a null departure for 8 and 9.
            Exec(QStringLiteral("update [顾客开单] set [离店时间]=?1,[宾客姓名]=?2 where "
                                "[帐单号]=?3"),
                 {v.left ? QVariant(QString::fromLatin1(v.left)) : QVariant(),
                  QString::fromUtf8(v.guest), QString::fromLatin1(v.bill)});
        }
        CreateForms();
    }
    db::Dataset& Guests() { return zorvmsDMForm->ADODS_lbxx; }
    // The tags listed, in the list's order (oldest arrival first).
    QStringList Listed() {
        QStringList out;
        for (int r = 0; r < Guests().RecordCount(); ++r)
            out << db::AsString(Guests().ValueAt(r, 0));
        return out;
    }
    QString Strip() { return Child<QLabel>(lbxxcxForm, QStringLiteral("Panel2"))->text(); }
    QLineEdit* Search() { return Child<QLineEdit>(lbxxcxForm, QStringLiteral("Edit1")); }
    void Click(const char* button) {
        Child<QPushButton>(lbxxcxForm, QString::fromLatin1(button))->click();
    }
    void Menu(const char* item) {
        lbxxcxForm->PopupMenu1()->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    }
    // The window opened for the business queries; the body runs while it is shown.
    void InWindow(const std::function<void()>& body) {
        // The handler is queued first because it runs inside OpenGuestInformation. Rejecting after
        // the body closes the window, so checks placed after InWindow see the closed state.
        OnModal([=](QDialog* d) {
            body();
            d->reject();
            return d->result();
        });
        OpenGuestInformation();
    }
    QLineEdit* TimeField(const char* name) {
        return Child<QLineEdit>(sjcxForm, QString::fromLatin1(name));
    }
    // The time dialog's answer: the window typed and "确定", or "取消" (null bounds).
    void AnswerWindow(const char* from, const char* to) {
        // The pointers are copied but read only when the dialog opens, so they must still be valid
        // then, as string literals are. "2024-03-09 10:00:00" is split at the space into the date
        // field and the time field.
        OnModal([=, this](QDialog* d) {
            if (from) {
                const QStringList f = QString::fromLatin1(from).split(QLatin1Char(' '));
                const QStringList t = QString::fromLatin1(to).split(QLatin1Char(' '));
                TimeField("DateEdit1")->setText(f[0]);
                TimeField("MaskEdit1")->setText(f[1]);
                TimeField("DateEdit2")->setText(t[0]);
                TimeField("MaskEdit2")->setText(t[1]);
                Child<QPushButton>(d, QStringLiteral("BitBtn1"))->click();
            }
            // When "确定" is refused, as for the time 24:00:00, the dialog would stay open, so it is
            // cancelled here. Null bounds come straight to this step.
            if (d->result() != QDialog::Accepted)
                Child<QPushButton>(d, QStringLiteral("BitBtn2"))->click();
            return d->result();
        });
    }
};

TEST_F(GuestInformationTest, TheOpenerShowsTheGuestsInTheHouse) {
    InWindow([&] {
        EXPECT_EQ(lbxxcxForm->windowTitle(), QStringLiteral("来宾信息查询"));
        EXPECT_EQ(Listed(), QStringList({"9", "8"}));
        EXPECT_TRUE(Search()->text().isEmpty());
        EXPECT_EQ(Strip(), QStringLiteral("在场宾客信息"));
        auto* grid = Child<QTableView>(lbxxcxForm, QStringLiteral("DBGrid1"));
        EXPECT_TRUE(grid->isColumnHidden(9));
        EXPECT_EQ(grid->columnWidth(8), 200);
        // The strip keeps what it named when the window closed.
        Menu("N2");
    });
    EXPECT_FALSE(Guests().Active());
    EXPECT_FALSE(Guests().Filtered());
    InWindow([&] {
        // Strip and list part ways after reopening: the caption is still today's, but the list is
        // the house again, with 9 from yesterday and without 12 and 10, who have left.
        EXPECT_EQ(Strip(), QStringLiteral("今日来宾信息"));
        EXPECT_EQ(Listed(), QStringList({"9", "8"}));
    });
}

TEST_F(GuestInformationTest, TheRightIsChecked) {
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CurrentOperator = QStringLiteral("小王");
    OpenGuestInformation();
    EXPECT_EQ(LastMessage().text, QStringLiteral("对不起，您无权进行来宾信息查询操作！"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    EXPECT_TRUE(shownDialogs.isEmpty());
}

TEST_F(GuestInformationTest, EveryActionFiltersTheRowsItReadAndNamesThem) {
    // The cases share one open window, so they also show that an action replaces the filter before
    // it: after "N1" leaves 9 and 8, "BitBtn2" brings back all six. The text " 1 " is trimmed and
    // matches anywhere in the tag, so 8 and 9 drop out.
    const struct {
        const char* typed;  // "查询" with this text; null: the action below
        const char* action;
        QStringList tags;
        const char* strip;
    } cases[] = {
        {"M001", nullptr, {"10"}, "手牌/宾客为 M001 宾客信息"},
        {"O'Brien", nullptr, {"11"}, "手牌/宾客为 O'Brien 宾客信息"},
        {"o'brien", nullptr, {"11"}, "手牌/宾客为 o'brien 宾客信息"},
        {" 1 ", nullptr, {"11", "13", "12", "10"}, "手牌/宾客为 1 宾客信息"},
        // A typed "*" is a character to find, not a wildcard.
        {"*", nullptr, {"9", "13", "12", "8"}, "手牌/宾客为 * 宾客信息"},
        {"", nullptr, {"11", "9", "13", "12", "10", "8"}, "所有来宾信息"},
        {nullptr, "N1", {"9", "8"}, "在店宾客信息"},
        {nullptr, "BitBtn2", {"11", "9", "13", "12", "10", "8"}, "所有来宾信息"},
        {nullptr, "N2", {"12", "10", "8"}, "今日来宾信息"},
    };
    InWindow([&] {
        // Rows written after the window opened are not read.
        seed::Bill(QStringLiteral("KD202403100009"), QStringLiteral("14"))
            .Arrived(QStringLiteral("2024-03-10 09:59:00"))
            .Insert(Db());
        // Tag 14 would fit the search for 1, the full list and today's list. Its absence from them
        // proves that the actions work on the rows read at opening.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed ? c.typed : c.action);
            if (c.typed) {
                Search()->setText(QString::fromUtf8(c.typed));
                Click("BitBtn1");
            } else if (c.action[0] == 'N') {
                Menu(c.action);
            } else {
                Click(c.action);
            }
            EXPECT_EQ(Listed(), c.tags);
            EXPECT_EQ(Strip(), QString::fromUtf8(c.strip));
        }
    });
}

TEST_F(GuestInformationTest, TheTimeDialogGivesTheArrivalAndDepartureWindows) {
    InWindow([&] {
        OnModal([&](QDialog* d) {
            EXPECT_EQ(d, sjcxForm);
            EXPECT_EQ(sjcxForm->TimeQueryMode, 1);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("进店时间在...."));
            EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Label1"))->text(),
                      QStringLiteral("进店时间："));
            // The dialog proposes the whole current day. Accepting it unchanged keeps 12, who
            // arrived exactly at 00:00:00, and leaves out 13, who came one second before.
            EXPECT_EQ(QStringList({TimeField("DateEdit1")->text(), TimeField("MaskEdit1")->text(),
                                   TimeField("DateEdit2")->text(), TimeField("MaskEdit2")->text()}),
                      QStringList({"2024-03-10", "00:00:00", "2024-03-10", "23:59:59"}));
            Child<QPushButton>(d, QStringLiteral("BitBtn1"))->click();
            return d->result();
        });
        Menu("N3");
        EXPECT_EQ(Listed(), QStringList({"12", "10", "8"}));
        EXPECT_EQ(Strip(), QStringLiteral("按进店时间过滤的来宾信息"));

        // The order of the cases matters: the cancelled and the invalid window expect the result
        // of the N4 case before them. Both bounds are inclusive, so arrivals from 10:00:00 to
        // 23:59:59 on the 9th keep 11 and 13, which lie exactly on them. A departure window leaves
        // out 8 and 9, whose departure is null, and a window that starts after its end matches
        // nothing.
        const struct {
            const char* item;
            const char* from;  // null: cancelled
            const char* to;
            QStringList tags;
            const char* strip;
        } cases[] = {
            {"N3",
             "2024-03-09 10:00:00",
             "2024-03-09 23:59:59",
             {"11", "9", "13"},
             "按进店时间过滤的来宾信息"},
            {"N4",
             "2024-03-10 00:30:00",
             "2024-03-10 23:59:59",
             {"13", "12", "10"},
             "按离店时间过滤的来宾信息"},
            // Cancelled, or a bound that is no time: the list and the strip stay.
            {"N3", nullptr, nullptr, {"13", "12", "10"}, "按离店时间过滤的来宾信息"},
            {"N3",
             "2024-03-09 10:00:00",
             "2024-03-09 24:00:00",
             {"13", "12", "10"},
             "按离店时间过滤的来宾信息"},
            {"N4", "2024-03-11 00:00:00", "2024-03-10 00:00:00", {}, "按离店时间过滤的来宾信息"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.from ? c.from : "cancel");
            AnswerWindow(c.from, c.to);
            Menu(c.item);
            EXPECT_EQ(Listed(), c.tags);
            EXPECT_EQ(Strip(), QString::fromUtf8(c.strip));
        }
    });
}

TEST_F(GuestInformationTest, TheListPrintsTodaysGuestsWithTheirSums) {
    InWindow([&] {
        // Today's filter goes first because the print takes the listed rows: 12, 10 and 8, with
        // deposits of 20 + 0 + 100 = 120 and totals of 10.5 + 120 + 30 = 160.5.
        Menu("N2");
        Click("BitBtn5");
        EXPECT_TRUE(
            testsupport::MatchesGolden(lbxxreportForm->Rendered(), QStringLiteral("lbxxreport")));
    });
}

}  // namespace
