// Tests of the voucher register and its dialog: issuing a range, changing one voucher, the
// search by issue time, the delete, every refusal and the caps, with failures injected at
// each write of a range.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "checkout/djq_fixture.h"
#include "checkout/djqgl.h"
#include "checkout/ffdjq.h"
#include "core/login.h"
#include "core/main.h"
#include "core/zorvmsDM.h"
#include "platform/ui/number.h"

namespace {

using testsupport::Vouchers;

// A range includes both of its ends: 1001 to 1005 makes five vouchers and 7 to 7 makes one, six in
// all. A note left alone is stored as "*", while a typed one loses its outer spaces.
TEST_F(Vouchers, ARangeIsIssuedInOneGo) {
    InRegister([&] {
        Issue("1001", "1005", 50);
        Issue("7", "7", 12.5,
              [&] { Field(ffdjqForm, "Edit3")->setText(QStringLiteral(" 开业 ")); });
        // The list has to show the new vouchers while the register is still open, without a
        // search.
        EXPECT_EQ(List().RecordCount(), 6);
    });
    // Number 7 is expected last because Rows() reads the table unsorted, in the order of issue.
    EXPECT_EQ(Rows(),
              QStringList(
                  {"1001|50|2024-03-10 10:00:00|有效|*", "1002|50|2024-03-10 10:00:00|有效|*",
                   "1003|50|2024-03-10 10:00:00|有效|*", "1004|50|2024-03-10 10:00:00|有效|*",
                   "1005|50|2024-03-10 10:00:00|有效|*", "7|12.5|2024-03-10 10:00:00|有效|开业"}));
}

// Voucher numbers are not unique: 1 to 2 and then 2 to 3 leaves four rows, with number 2 twice. A
// unique key on the number would break this.
TEST_F(Vouchers, NumbersAlreadyIssuedAreIssuedAgain) {
    InRegister([&] {
        Issue("1", "2", 10);
        Issue("2", "3", 10);
    });
    EXPECT_EQ(Rows().size(), 4);
}

TEST_F(Vouchers, EveryRefusalLeavesTheRegisterAsItWas) {
    // The numbers sit just past the limits: 2147483648 is one too high, and 1 to 10001 is one
    // voucher too many. The twenty-digit number does not fit in 64 bits either, so a failed
    // conversion has to end in the same message; its range also breaks the count cap, which means
    // the number is checked first. 30 February and 25:00:00 have the right shape but do not exist.
    const struct {
        const char* first;
        const char* last;
        double face;
        const char* date;
        const char* time;
        const char* message;
        ui::MsgStyle style;
    } cases[] = {
        {"", "5", 50, "2024-03-10", "10:00:00", "代金券起始编号不能为空！", ui::MsgStyle::Error},
        {" ", "5", 50, "2024-03-10", "10:00:00", "代金券起始编号不能为空！", ui::MsgStyle::Error},
        {"1", "", 50, "2024-03-10", "10:00:00", "代金券终止编号不能为空！", ui::MsgStyle::Error},
        {"8", "7", 50, "2024-03-10", "10:00:00", "代金券起始编号不能大于终止编号！",
         ui::MsgStyle::Warning},
        {"1", "5", 0, "2024-03-10", "10:00:00", "票面金额不能为零！", ui::MsgStyle::Error},
        {"2147483648", "2147483648", 50, "2024-03-10", "10:00:00", "代金券编号不能大于2147483647！",
         ui::MsgStyle::Warning},
        {"1", "99999999999999999999", 50, "2024-03-10", "10:00:00",
         "代金券编号不能大于2147483647！", ui::MsgStyle::Warning},
        {"1", "10001", 50, "2024-03-10", "10:00:00", "一次最多只能发放10000张代金券！",
         ui::MsgStyle::Warning},
        {"1", "5", 50, "2024-02-30", "10:00:00", "发放时间不是有效的日期和时间，请重新输入！",
         ui::MsgStyle::Warning},
        {"1", "5", 50, "2024-03-10", "25:00:00", "发放时间不是有效的日期和时间，请重新输入！",
         ui::MsgStyle::Warning},
    };
    InRegister([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message);
            // Messages add up over the whole test, so without this the count of one below would
            // fail from the second case on.
            messages.clear();
            Issue(QString::fromLatin1(c.first), QString::fromLatin1(c.last), c.face, [&] {
                Field(ffdjqForm, "DateEdit1")->setText(QString::fromLatin1(c.date));
                Field(ffdjqForm, "MaskEdit1")->setText(QString::fromLatin1(c.time));
            });
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(LastMessage().text, QString::fromUtf8(c.message));
            EXPECT_EQ(LastMessage().style, c.style);
            // Issue sets the result to Rejected before it presses the button, so Accepted could
            // only come from this attempt.
            EXPECT_NE(ffdjqForm->result(), QDialog::Accepted);
        }
    });
    // One look after all the cases is enough, as a voucher written by an earlier one would still
    // be in the table.
    EXPECT_TRUE(Rows().isEmpty());
}

// The counterpart of the refusals: the highest number and a range of exactly 10000 go through. The
// two ranges together make 10001 rows.
TEST_F(Vouchers, TheCapsHoldAtTheirLimits) {
    InRegister([&] {
        Issue("2147483647", "2147483647", 1);
        Issue("1", "10000", 0.01);
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [代金券]")).toInt(), 10001);
    // Shows that the highest number was stored as it is and did not wrap round.
    EXPECT_EQ(Scalar(QStringLiteral("select max([代金券编号]) from [代金券]")).toLongLong(),
              2147483647);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [代金券] where [票面金额]=0.01")).toInt(),
              10000);
}

TEST_F(Vouchers, AChangeKeepsTheNumber) {
    AddVoucher(1001, "2024-03-01 09:30:00");
    // AddVoucher writes the note "*"; another text shows that the dialog loads the note from the
    // row.
    Exec(QStringLiteral("update [代金券] set [说明]='旧'"));
    InRegister([&] {
        OnModal([&](QDialog* d) {
            d->setResult(QDialog::Rejected);
            EXPECT_EQ(Field(d, "Edit1")->text(), QStringLiteral("1001"));
            EXPECT_FALSE(Field(d, "Edit1")->isEnabled());
            EXPECT_EQ(Field(d, "Edit3")->text(), QStringLiteral("旧"));
            EXPECT_EQ(Field(d, "DateEdit1")->text(), QStringLiteral("2024-03-01"));
            EXPECT_EQ(Field(d, "MaskEdit1")->text(), QStringLiteral("09:30:00"));
            EXPECT_DOUBLE_EQ(Child<ui::CurrencyEdit>(d, QStringLiteral("CurrencyEdit1"))->value(),
                             10);
            Field(d, "Edit1")->setText(QStringLiteral("9"));  // greyed out: never read
            Field(d, "Edit3")->clear();
            Field(d, "MaskEdit1")->setText(QStringLiteral("11:00:00"));
            Child<ui::CurrencyEdit>(d, QStringLiteral("CurrencyEdit1"))->setValue(80);
            Child<QComboBox>(d, QStringLiteral("ComboBox1"))->setCurrentIndex(1);
            Click(d, "BitBtn1");
            return d->result();
        });
        // The signal is sent with an invalid index, so the voucher has to come from the list's
        // current row and not from the cell clicked.
        Child<QTableView>(djqglForm, QStringLiteral("DBGrid1"))->doubleClicked({});
    });
    // The date is kept and only the time moves, from 09:30:00 to 11:00:00. The cleared note stays
    // empty and does not turn into the "*" that issuing gives.
    EXPECT_EQ(Rows(), QStringList({"1001|80|2024-03-01 11:00:00|无效|"}));
    // An empty string and a null may look the same in the joined row; the type shows that the note
    // is an empty text.
    EXPECT_EQ(Scalar(QStringLiteral("select typeof([说明]) from [代金券]")).toString(),
              QStringLiteral("text"));
}

TEST_F(Vouchers, TheRegisterOpensOnEveryVoucherAndFindsByIssueTime) {
    // The vouchers lie on and just outside the edges of 10 March: number 1 one second before the
    // day begins, number 5 at the midnight that ends it.
    AddVoucher(1, "2024-03-09 23:59:59");
    AddVoucher(2, "2024-03-10 00:00:00");
    AddVoucher(3, "2024-03-10 12:00:00");
    AddVoucher(4, "2024-03-10 23:59:59");
    AddVoucher(5, "2024-03-11 00:00:00");
    InRegister([&] {
        EXPECT_EQ(djqglForm->windowTitle(), QStringLiteral("代金券管理"));
        EXPECT_EQ(Field(djqglForm, "DateEdit1")->text(), QStringLiteral("2024-03-10"));
        EXPECT_EQ(Field(djqglForm, "MaskEdit1")->text(), QStringLiteral("00:00:00"));
        EXPECT_EQ(Field(djqglForm, "DateEdit2")->text(), QStringLiteral("2024-03-10"));
        EXPECT_EQ(Field(djqglForm, "MaskEdit2")->text(), QStringLiteral("23:59:59"));
        // The bounds already name the current day, yet all five are listed: they take effect only
        // when the search button is pressed.
        EXPECT_EQ(Listed(), QStringList({"1", "2", "3", "4", "5"}));
        auto* grid = Child<QTableView>(djqglForm, QStringLiteral("DBGrid1"));
        EXPECT_TRUE(grid->isColumnHidden(0));
        EXPECT_EQ(grid->columnWidth(3), 160);

        Click(djqglForm, "SpeedButton4");
        // Both bounds are inclusive, so 2 at 00:00:00 and 4 at 23:59:59 are found.
        EXPECT_EQ(Listed(), QStringList({"2", "3", "4"}));
        // The filter holds while vouchers are issued.
        Issue("8", "8", 5);
        // Number 8 is listed because it is issued at 10:00:00 on the same day, inside the bounds.
        EXPECT_EQ(Listed(), QStringList({"2", "3", "4", "8"}));
        // A bad bound changes nothing.
        Field(djqglForm, "MaskEdit2")->setText(QStringLiteral("24:00:00"));
        Click(djqglForm, "SpeedButton4");
        EXPECT_EQ(LastMessage().text, QStringLiteral("终止时间不是有效的日期和时间，请重新输入！"));
        EXPECT_EQ(Listed(), QStringList({"2", "3", "4", "8"}));
        // A start after the end holds nothing.
        Field(djqglForm, "MaskEdit2")->setText(QStringLiteral("00:00:00"));
        Field(djqglForm, "MaskEdit1")->setText(QStringLiteral("00:00:01"));
        Click(djqglForm, "SpeedButton4");
        // With the bounds 00:00:01 to 00:00:00 even voucher 2, issued at 00:00:00, falls before
        // the start.
        EXPECT_TRUE(Listed().isEmpty());
    });
    // The dataset belongs to the shared data module, so a filter left on would still be there at
    // the next opening.
    EXPECT_FALSE(List().Active());
    EXPECT_FALSE(List().Filtered());
}

TEST_F(Vouchers, TheDeleteAsksFirst) {
    AddVoucher(1, "2024-03-10 09:00:00");
    AddVoucher(2, "2024-03-10 09:00:00");
    InRegister([&] {
        // Moves to voucher 2, so that the list left at the end shows the current row was deleted
        // and not the first one.
        List().Last();
        // The answer has to be set before the press, because the question is asked and answered
        // inside the click.
        AnswerCancel();
        Click(djqglForm, "SpeedButton3");
        EXPECT_EQ(LastMessage().text, QStringLiteral("确定删除该代金券信息吗？"));
        EXPECT_EQ(LastMessage().caption, QStringLiteral("删除"));
        EXPECT_EQ(Listed(), QStringList({"1", "2"}));
        AnswerOk();
        Click(djqglForm, "SpeedButton3");
        EXPECT_EQ(Listed(), QStringList({"1"}));
    });
    EXPECT_EQ(Rows().size(), 1);
}

// With no current voucher, changing and deleting both do nothing: no message, and no dialog
// besides the register itself.
TEST_F(Vouchers, NothingListedNothingHappens) {
    InRegister([&] {
        Click(djqglForm, "SpeedButton2");
        Click(djqglForm, "SpeedButton3");
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(shownDialogs, QStringList({"TdjqglForm"}));
}

TEST_F(Vouchers, TheRightIsChecked) {
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CurrentOperator = QStringLiteral("小王");
    // Triggered directly and not through InRegister, since no window is expected to open.
    mainForm->LauncherAction(Launcher::Vouchers)->trigger();
    EXPECT_EQ(LastMessage().text, QStringLiteral("对不起，您无权进行代金券管理！"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    EXPECT_TRUE(shownDialogs.isEmpty());
}

TEST_F(Vouchers, AFailureAtAnyInsertLeavesNoVoucher) {
    int failures = 0;
    InRegister([&] {
        failures = FailEachWrite([&] {
            Issue("1001", "1005", 50);
            return ffdjqForm->result() == QDialog::Accepted;
        });
    });
    // One failure for each of the five inserts of 1001 to 1005. The five rows left come from the
    // attempt that went through; had a failed one kept its earlier inserts, there would be more.
    EXPECT_EQ(failures, 5);
    EXPECT_EQ(Rows().size(), 5);
}

}  // namespace
