// Tests of the transfer of a consumption line: the dialog's figures and target list, the line
// and its commission row on the target's bill, both totals, the slip, given lines, and every
// refusal.
#include "frontdesk/xfzd.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "frontdesk/corrections_fixture.h"
#include "frontdesk/xfzdreport.h"
#include "support/golden.h"

namespace {

// Moves one consumption line from tag 8 to another tag and checks the rows, totals and messages
// that result. Each test seeds the tables, then creates the forms, then opens the sheet on tag 8.
// Inside it OnLine presses a button for one line, and the steps passed as its last argument drive
// the transfer dialog that button opens. Outcomes are read back from the database as well as from
// the forms.
class TransferTest : public testsupport::CorrectionsFixture {
protected:
    static inline const QString kOtherBill = QStringLiteral("KD202403100002");

    // Tag 8 with a fruit plate of 50.00 and its commission row; tag 9 occupied on another
    // bill.
    void SeedTwoBills() {
        SeedOccupiedTag();
        // Any row for tag 9 goes first, so that the tag added next, occupied and with its own
        // bill, is the only one of that number.
        Exec(QStringLiteral("delete from [手牌房间] where [编号]='9'"));
        AddOccupiedTag("9", kOtherBill);
        fruit_ = AddLine(kBill, "8", "果盘", 50, 1, "小张");
        AddCommission(fruit_, kBill, "8", "果盘", 1, 50);
        // Comes last because the totals are computed from the lines: tag 8 gets 20 + 50 = 70, and
        // tag 9, without lines, has nothing yet.
        SetTotalsFromLines();
    }
    static QComboBox* Target() { return Child<QComboBox>(xfzdForm, QStringLiteral("ComboBox1")); }
    // findText returns -1 for a text that is not in the list, and index -1 clears the selection.
    // Choosing an empty tag therefore means choosing none.
    static void Choose(const QString& tag) { Target()->setCurrentIndex(Target()->findText(tag)); }
    // Transfers the line to the tag through the dialog, answering the slip question.
    void TransferTo(qint64 line, const QString& tag, bool slip) {
        OnLine(line, &TzjxfForm::BitBtn5Click, [&](QDialog*) {
            Choose(tag);
            // The answer must be prepared before the click, since the slip question is asked while
            // BitBtn1Click runs.
            if (slip)
                AnswerOk();
            else
                AnswerCancel();
            xfzdForm->BitBtn1Click();
        });
    }
    // Number of the fruit plate line, 0 until SeedTwoBills has run.
    qint64 fruit_ = 0;
};

TEST_F(TransferTest, TheLineAndItsCommissionMoveToTheTargetsBill) {
    SeedTwoBills();
    CreateForms();
    ASSERT_DOUBLE_EQ(Total(kBill, "8"), 70);
    OnSheet("8", [&] {
        OnLine(fruit_, &TzjxfForm::BitBtn5Click, [&](QDialog* d) {
            EXPECT_EQ(d, xfzdForm);
            QStringList targets;
            for (int i = 0; i < Target()->count(); ++i) targets << Target()->itemText(i);
            // The line's own tag is offered too; it is refused only on confirming, as the refusal
            // test shows.
            EXPECT_EQ(targets, QStringList({"8", "9"}));
            EXPECT_EQ(Target()->currentText(), QString());
            const QStringList labels = {Child<QLabel>(xfzdForm, QStringLiteral("Label5"))->text(),
                                        Child<QLabel>(xfzdForm, QStringLiteral("Label6"))->text(),
                                        Child<QLabel>(xfzdForm, QStringLiteral("Label7"))->text()};
            EXPECT_EQ(labels, QStringList({"8", "果盘", "50.00"}));
            EXPECT_EQ(xfzdForm->OpenBillNo, kBill);
            EXPECT_EQ(xfzdForm->LineId, fruit_);
            Choose("9");
            // No slip: the transfer goes on all the same.
            AnswerCancel();
            xfzdForm->BitBtn1Click();
            EXPECT_TRUE(xfzdForm->Confirmed);
        });
        // The sheet's open dataset must have dropped the line by the time the dialog returns, not
        // only the table beneath it.
        EXPECT_FALSE(zorvmsDMForm->ADOQ_gkxf.Locate(QStringLiteral("编号"), fruit_));
    });
    EXPECT_EQ(MessageTexts(), QStringList("您需要打印转单项目清单吗？"));
    EXPECT_EQ(Rows(QStringLiteral("select [帐单号],[手牌号],[消费金额],[结帐标志] from [顾客消费] "
                                  "where [编号]=%1")
                       .arg(fruit_)),
              QStringList("KD202403100002|9|50|0"));
    // The commission row still points to the same line number: the line is moved in place, not
    // copied and deleted, so the link holds.
    EXPECT_EQ(Rows(QStringLiteral("select [帐单号],[手牌号],[标记编号] from [员工提成]")),
              QStringList("KD202403100002|9|" + QString::number(fruit_)));
    // The 50.00 leaves one total and enters the other: 70 - 50 = 20 and 0 + 50 = 50.
    EXPECT_DOUBLE_EQ(Total(kBill, "8"), 20);
    EXPECT_DOUBLE_EQ(Total(kOtherBill, "9"), 50);
    EXPECT_EQ(Count(QStringLiteral("新增消费")), 0);
}

TEST_F(TransferTest, TheSlipNamesBothTagsAndTheLine) {
    SeedTwoBills();
    CreateForms();
    OnSheet("8", [&] { TransferTo(fruit_, "9", true); });
    const report::Pages& pages = xfzdreportForm->Rendered();
    ASSERT_EQ(pages.Count(), 1);
    EXPECT_DOUBLE_EQ(pages.pages[0].width, 58);
    EXPECT_DOUBLE_EQ(pages.pages[0].height, 53);
    EXPECT_TRUE(testsupport::MatchesGolden(pages, QStringLiteral("xfzdreport")));
    // Asking for the slip must not replace the transfer, so the target's total is checked here as
    // well.
    EXPECT_DOUBLE_EQ(Total(kOtherBill, "9"), 50);
}

TEST_F(TransferTest, AGivenLineAndALineWithACancelledUnitCanBeTransferred) {
    SeedTwoBills();
    const qint64 coke = AddLine(kBill, "8", "Coke", 5, 2);
    // A cancelled unit is a line of its own with a negative quantity: two at 5 make 10, and this
    // one takes 5 off again.
    const qint64 cancelLine = AddLine(kBill, "8", "Coke(退)", 5, -1);
    SetTotalsFromLines();
    CreateForms();
    OnSheet("8", [&] {
        // Answers the question raised by giving the line away, which sets its amount to 0 and adds
        // the mark to its name.
        AnswerOk();
        OnLine(fruit_, &TzjxfForm::BitBtn3Click);
        TransferTo(fruit_, "9", false);
        TransferTo(coke, "9", false);
    });
    EXPECT_EQ(Rows(QStringLiteral("select [编号],[手牌号],[消费项目],[消费金额] from [顾客消费] "
                                  "where [编号] in (%1,%2,%3) order by [编号]")
                       .arg(fruit_)
                       .arg(coke)
                       .arg(cancelLine)),
              QStringList({QString::number(fruit_) + "|9|果盘(赠)|0",
                           QString::number(coke) + "|9|Coke|10",
                           QString::number(cancelLine) + "|8|Coke(退)|-5"}));
    // The cancelling line stays behind with its -5, so tag 8 keeps 20 - 5 = 15, while the target
    // gets 0 for the given plate and the full 10 for the drinks.
    EXPECT_DOUBLE_EQ(Total(kBill, "8"), 15);
    EXPECT_DOUBLE_EQ(Total(kOtherBill, "9"), 10);
}

TEST_F(TransferTest, TheTransferRefusesWhatItCannotMove) {
    SeedTwoBills();
    // Tag 10 is marked occupied but has no open bill: a line moved there would be lost.
    AddTag("10", QStringLiteral("普通区"), QStringLiteral("男"), QStringLiteral("占用"));
    const qint64 room = AddLine(kBill, "8", "包间费", 100, 1);
    const qint64 cancelLine = AddLine(kBill, "8", "果盘(退)", 50, -1);
    SetTotalsFromLines();
    CreateForms();
    OnSheet("8", [&] {
        // Taken after all seeding, so that any difference at the end comes from the attempted
        // transfers.
        const QStringList before = Snapshot();
        const struct {
            qint64 line;
            const char* message;
        } lines[] = {
            {room, "此消费项目不能转单！"},
            {cancelLine, "执行过退单操作的项目不能转单！"},
        };
        for (const auto& c : lines) {
            messages.clear();
            // No dialog steps are passed: these lines are refused before the transfer dialog
            // opens.
            OnLine(c.line, &TzjxfForm::BitBtn5Click);
            EXPECT_EQ(MessageTexts(), QStringList(QString::fromUtf8(c.message)));
            EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
        }
        const struct {
            const char* target;
            const char* message;
            ui::MsgStyle style;
        } targets[] = {
            {"", "目标手牌不能为空！", ui::MsgStyle::Error},
            {"8", "目标手牌不能和当前手牌相同！", ui::MsgStyle::Warning},
            {"10", "目标手牌没有未结帐单，不能转单！", ui::MsgStyle::Warning},
        };
        // All the targets are tried in one dialog, so a refusal has to leave it open and ready for
        // another choice.
        OnLine(fruit_, &TzjxfForm::BitBtn5Click, [&](QDialog*) {
            for (const auto& c : targets) {
                messages.clear();
                Choose(QString::fromLatin1(c.target));
                xfzdForm->BitBtn1Click();
                EXPECT_EQ(MessageTexts(), QStringList(QString::fromUtf8(c.message))) << c.target;
                EXPECT_EQ(LastMessage().style, c.style) << c.target;
                EXPECT_FALSE(xfzdForm->Confirmed);
            }
            // The line was settled while the dialog was up: it stays where it is.
            Exec(QStringLiteral("update [顾客消费] set [结帐标志]=1 where [编号]=?1"), {fruit_});
            messages.clear();
            Choose("9");
            AnswerCancel();
            xfzdForm->BitBtn1Click();
            // Only the last message is compared, as the slip question may come before the refusal.
            EXPECT_EQ(LastMessage().text,
                      QStringLiteral("此消费项目已不在当前手牌的未结帐单上，不能转单！"));
            EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
            EXPECT_FALSE(xfzdForm->Confirmed);
            // Puts the flag back to 0; otherwise the test's own update would make the final
            // snapshot differ.
            Exec(QStringLiteral("update [顾客消费] set [结帐标志]=0 where [编号]=?1"), {fruit_});
            xfzdForm->BitBtn2Click();
        });
        EXPECT_EQ(Snapshot(), before);
    });
}

}  // namespace
