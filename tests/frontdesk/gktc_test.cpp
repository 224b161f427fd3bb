// Tests of cancelling and giving away consumption lines on the add-consumption sheet: the
// standing quantity, the cancel line with its slip row, technician and billing mode, the tag's
// total, the commission quantities a cancel takes off, the gift, and every refusal.
#include "frontdesk/gktc.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "frontdesk/corrections_fixture.h"
#include "frontdesk/gktc_fixture.h"

namespace {

using testsupport::CancelTest;

using testsupport::CorrectionsFixture;

// Takes one cancel from the dialog's opening figures through a refused quantity to an accepted
// one, then checks each place the accepted cancel writes: the consumption line, the slip row, the
// bill total and the commission rows.
TEST_F(CancelTest, CancellingTheStandingQuantityWritesTheCancelLineItsSlipRowAndTheTotal) {
    SeedOccupiedTag();
    SeedFootMassage();
    CreateForms();
    // Ticket 20, two units at 88, one more at 88 and the earlier cancel of -88 leave 196, the base
    // for the later check that the total falls back to 20.
    ASSERT_DOUBLE_EQ(Total(kBill, "8"), 20 + 176 + 88 - 88);
    OnSheet("8", [&] {
        OnLine(first_, &TzjxfForm::BitBtn2Click, [&](QDialog* d) {
            EXPECT_EQ(d, gktcForm);
            EXPECT_EQ(Quantity()->text(), QStringLiteral("1"));
            // The standing quantity is counted over the item, not over the selected line: 2 + 1
            // booked less 1 already cancelled gives 2.00.
            EXPECT_EQ(Child<QLabel>(gktcForm, QStringLiteral("Label3"))->text(),
                      QStringLiteral("可退数量：2.00"));
            // The dialog works from these fields, so they must describe the selected line. The
            // server is 小张, who has the line of 2, and not 小李 of the other 足疗 line.
            EXPECT_EQ(QStringList({gktcForm->OpenBillNo, gktcForm->TagNo, gktcForm->ItemName,
                                   gktcForm->LineServer, gktcForm->BillingMode}),
                      QStringList({kBill, "8", "足疗", "小张", "预设单价"}));
            EXPECT_EQ(gktcForm->LineId, first_);

            const QStringList before = Snapshot();
            // Three units were booked, but one is already cancelled, so 3 exceeds the standing 2.
            // The refusal must leave the dialog usable, because the same dialog takes the valid
            // quantity next.
            Quantity()->setText(QStringLiteral("3"));
            gktcForm->BitBtn1Click();
            EXPECT_EQ(MessageTexts(), QStringList("退单数量有误，可退数量为：2.00"));
            EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
            EXPECT_EQ(Snapshot(), before);
            EXPECT_FALSE(gktcForm->Confirmed);

            messages.clear();
            Quantity()->setText(QStringLiteral("2"));
            gktcForm->BitBtn1Click();
            // A successful cancel is silent, so an empty message list also proves that the
            // quantity was not refused.
            EXPECT_TRUE(messages.empty()) << MessageTexts().join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(gktcForm->Confirmed);
        });
        // The sheet shows the cancel line at once.
        EXPECT_EQ(zorvmsDMForm->ADOQ_gkxf.RecordCount(), 5);
    });
    // The cancel is a new line with negative figures, 88 * -2 = -176, and the booked lines stay in
    // the table. Waiter and billing mode come from the selected line, and the settled flag starts
    // at 0.
    EXPECT_EQ(LastLine(), QStringList("KD202403100001|8|足疗(退)|88|1|-2|-176|小张|"
                                      "2024-03-10 10:00:00|超级用户|预设单价|0"));
    EXPECT_EQ(
        Rows(QStringLiteral("select * from [新增消费]")),
        QStringList("KD202403100001|8|足疗(退)|88|-2|-176|小张|2024-03-10 10:00:00|超级用户"));
    // 196 - 176 = 20, which is the ticket alone.
    EXPECT_DOUBLE_EQ(Total(kBill, "8"), 20);
    // The selected line's row held 1, so the second cancelled unit had to come off the other
    // line's row.
    EXPECT_EQ(CommissionQuantities({first_, second_}), QStringList({"0", "0"}));
    // The technicians are not touched.
    EXPECT_EQ(Count(QStringLiteral("技师提醒")), 0);
}

// The cancelled quantity comes off the selected line's commission first, then off the other
// lines' of the item in line order, never below 0.
TEST_F(CancelTest, TheCommissionQuantitiesFollowTheCancelledQuantity) {
    SeedOccupiedTag();
    CreateForms();
    const struct {
        int line;  // 1: the line of 2, 2: the line of 1
        const char* quantity;
        QStringList commissions;  // of the line of 2, the line of 1
    } cases[] = {
        {1, "1", {"0", "1"}}, {1, "2", {"0", "0"}}, {1, "0.5", {"0.5", "1"}},
        {2, "1", {"1", "0"}}, {2, "2", {"0", "0"}}, {2, "1.5", {"0.5", "0"}},
    };
    // Two of the cases traced: cancelling 2 on the first line takes its 1 and then the second
    // line's 1, giving 0 and 0; cancelling 1.5 on the second line takes its 1 and then 0.5 of the
    // first, giving 0.5 and 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " " + c.quantity);
        // Reseeding deletes what the previous case left, its cancel line included, since 足疗(退)
        // also matches the seed's pattern. Without it the standing quantity would shrink from case
        // to case. The lines get new ids, so first_ and second_ must be read after this call.
        SeedFootMassage();
        messages.clear();
        OnSheet("8",
                [&] { Cancel(c.line == 1 ? first_ : second_, QString::fromLatin1(c.quantity)); });
        EXPECT_TRUE(messages.empty()) << MessageTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(CommissionQuantities({first_, second_}), c.commissions);
    }
}

// The sugar case is the one that needs rounding: 3 * 0.125 = 0.375 is written as -0.38. The two
// Coke cases show that partial cancels add up: 3.5 - 1.5 leaves the 2.00 offered next.
TEST_F(CancelTest, ACancelLineIsTheQuantityAtTheLinesPriceRoundedToCents) {
    SeedOccupiedTag();
    const qint64 tea = AddLine(kBill, "8", "Hot Tea", 12.5, 1, "小王", "预设单价");
    const qint64 sugar = AddLine(kBill, "8", "糖", 0.125, 4);
    const qint64 coke = AddLine(kBill, "8", "Coke", 5, 3.5);
    SetTotalsFromLines();
    CreateForms();
    const struct {
        qint64 line;
        const char* quantity;
        const char* written;   // item|quantity|amount|waiter|billing mode
        const char* standing;  // the dialog's figure before the cancel
    } cases[] = {
        {tea, "1", "Hot Tea(退)|-1|-12.5|小王|预设单价", "可退数量：1.00"},
        {sugar, "3", "糖(退)|-3|-0.38|*|预设单价", "可退数量：4.00"},
        {coke, "1.5", "Coke(退)|-1.5|-7.5|*|预设单价", "可退数量：3.50"},
        {coke, "2", "Coke(退)|-2|-10|*|预设单价", "可退数量：2.00"},
    };
    OnSheet("8", [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.written);
            // Read anew for each case, because the cases run on the same bill and each cancel
            // lowers the total further.
            const double total = Total(kBill, "8");
            OnLine(c.line, &TzjxfForm::BitBtn2Click, [&](QDialog*) {
                EXPECT_EQ(Child<QLabel>(gktcForm, QStringLiteral("Label3"))->text(),
                          QString::fromUtf8(c.standing));
                Quantity()->setText(QString::fromLatin1(c.quantity));
                gktcForm->BitBtn1Click();
            });
            // The highest number is the line just inserted, so this reads the cancel line and not
            // the booked one.
            const QStringList line = Rows(QStringLiteral(
                "select [消费项目],[消费数量],[消费金额],[服务生],[计费方式] from [顾客消费] "
                "order by [编号] desc limit 1"));
            EXPECT_EQ(line, QStringList(QString::fromUtf8(c.written)));
            // The third field is the amount, already negative, so adding it to the old total gives
            // the reduced one. Taking the rounded figure from the row ties the total to what was
            // written, -0.38 and not -0.375.
            const double amount = line.value(0).section(QLatin1Char('|'), 2, 2).toDouble();
            EXPECT_DOUBLE_EQ(Total(kBill, "8"), total + amount);
        }
        // Nothing of the 3.5 is left to cancel.
        messages.clear();
        // The dialog still opens here, because the selected line's own quantity is 3.5. The
        // refusal comes from the standing quantity, 3.5 - 1.5 - 2 = 0, which even 0.01 exceeds.
        OnLine(coke, &TzjxfForm::BitBtn2Click, [&](QDialog*) {
            Quantity()->setText(QStringLiteral("0.01"));
            gktcForm->BitBtn1Click();
        });
        EXPECT_EQ(MessageTexts(), QStringList("退单数量有误，可退数量为：0.00"));
    });
}

// Cancel and gift lines keep the time billing mode of their source, so the timer could take them
// for running services. Repricing them would undo the -60 or charge for the gift.
TEST_F(CancelTest, ACancelAndAGiftOfTimeBilledLinesKeepTheirAmountsThroughTheTick) {
    SeedOccupiedTag();
    AddBillingType(QStringLiteral("按摩计时"), 60);
    // One hour back is one full billing unit of 60 minutes at 60, which matches the amount of 60
    // seeded on both lines.
    const QDateTime started = now.addSecs(-3600);
    const auto timed = [&](const QString& item) {
        return seed::Line(kBill, "8", item)
            .Price(60)
            .Ratio(1)
            .Quantity(1)
            .Amount(60)
            .At(started)
            .Waiter("小张")
            .Clerk("超级用户")
            .Mode("按摩计时")
            .Insert(Db());
    };
    const qint64 cancelled = timed(QStringLiteral("钟点按摩"));
    const qint64 given = timed(QStringLiteral("泰式按摩"));
    SetTotalsFromLines();
    CreateForms();
    OnSheet("8", [&] {
        Cancel(cancelled, QStringLiteral("1"));
        // The gift asks for confirmation, so the answer has to be set before the button handler
        // runs.
        AnswerOk();
        OnLine(given, &TzjxfForm::BitBtn3Click);
    });
    // Ninety minutes have now passed since the start, so the tick has a new price to work out for
    // a line that is still running.
    now = now.addSecs(30 * 60);
    mainForm->Timer1Timer();
    // The gift comes first because it renames its line in place and keeps the old number, while
    // the cancel is inserted as a new line after both.
    EXPECT_EQ(Rows(QStringLiteral("select [消费项目],[计费方式],[消费数量],[消费金额] from "
                                  "[顾客消费] where [消费项目] like '%)' order by [编号]")),
              QStringList({"泰式按摩(赠)|按摩计时|1|0", "钟点按摩(退)|按摩计时|-1|-60"}));
    // The line itself is priced by the tick.
    EXPECT_NE(
        db::AsFloat(Scalar(QStringLiteral("select [消费金额] from [顾客消费] where [编号]=?1"),
                           {cancelled})),
        60);
}

TEST_F(CancelTest, TheCancelRefusesWhatItCannotTake) {
    SeedOccupiedTag();
    const qint64 room = AddLine(kBill, "8", "包间费", 100, 1);
    const qint64 zero = AddLine(kBill, "8", "Coke", 5, 0);
    // This cancel line lowers the standing quantity of Coke from 2 to 1, the figure that the
    // refusal of 2.01 quotes below.
    const qint64 minus = AddLine(kBill, "8", "Coke(退)", 5, -1);
    const qint64 coke = AddLine(kBill, "8", "Coke", 5, 2);
    SetTotalsFromLines();
    CreateForms();
    OnSheet("8", [&] {
        const QStringList before = Snapshot();
        // No dialog opens for these.
        OnLine(room, &TzjxfForm::BitBtn2Click);
        EXPECT_EQ(MessageTexts(), QStringList("此消费项目不能退单！"));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
        messages.clear();
        // Lines with a zero or negative quantity are passed over without a message, unlike the
        // room fee, which is refused with a warning.
        for (const qint64 line : {zero, minus}) OnLine(line, &TzjxfForm::BitBtn2Click);
        EXPECT_TRUE(messages.empty());

        const struct {
            const char* typed;
            const char* message;
            ui::MsgStyle style;
        } cases[] = {
            {"", "退单数量不能为空！", ui::MsgStyle::Error},
            {"0", "退单数量不能为空！", ui::MsgStyle::Error},
            {"0.0", "退单数量不能为空！", ui::MsgStyle::Error},
            {".", "退单数量不能为空！", ui::MsgStyle::Error},
            {"1.2.3", "退单数量不能为空！", ui::MsgStyle::Error},
            {"1,5", "退单数量不能为空！", ui::MsgStyle::Error},
            {"2.01", "退单数量有误，可退数量为：1.00", ui::MsgStyle::Warning},
            {"10000", "退单数量不能大于9999！", ui::MsgStyle::Warning},
        };
        OnLine(coke, &TzjxfForm::BitBtn2Click, [&](QDialog*) {
            // Text that is not a number gets the same message as an empty field or zero. 10000 is
            // above the standing 1.00 as well, yet the limit of 9999 is what gets reported, so
            // that check comes first.
            for (const auto& c : cases) {
                messages.clear();
                Quantity()->setText(QString::fromLatin1(c.typed));
                gktcForm->BitBtn1Click();
                EXPECT_EQ(MessageTexts(), QStringList(QString::fromUtf8(c.message))) << c.typed;
                EXPECT_EQ(LastMessage().style, c.style) << c.typed;
                EXPECT_FALSE(gktcForm->Confirmed) << c.typed;
                // The quantity keeps the focus; its own refusals select what was typed.
                EXPECT_EQ(gktcForm->focusWidget(), Quantity()) << c.typed;
                if (c.style == ui::MsgStyle::Error || QByteArray(c.typed) == "2.01") {
                    EXPECT_EQ(Quantity()->selectedText(), Quantity()->text()) << c.typed;
                }
            }
            gktcForm->BitBtn2Click();
        });
        // Covers the whole run: the lines that open no dialog, the eight refused quantities and
        // leaving the dialog by its other button.
        EXPECT_EQ(Snapshot(), before);
    });
}

class GiftTest : public CorrectionsFixture {};

// Unlike a cancel, a gift adds no consumption line: it changes the booked one in place. Its slip
// row is new, though.
TEST_F(GiftTest, AGiftMakesTheLineFreeWithItsSlipRowTotalAndCommission) {
    SeedOccupiedTag();
    const qint64 line = AddLine(kBill, "8", "X", 30, 2, "小张");
    AddCommission(line, kBill, "8", "X", 2, 30);
    SetTotalsFromLines();
    CreateForms();
    OnSheet("8", [&] {
        const QStringList before = Snapshot();
        // Declining the question must change nothing. The same line is then given with OK, which
        // shows that the declined attempt left it eligible.
        AnswerCancel();
        OnLine(line, &TzjxfForm::BitBtn3Click);
        EXPECT_EQ(MessageTexts(), QStringList("赠送此消费项目吗？"));
        EXPECT_EQ(Snapshot(), before);

        AnswerOk();
        OnLine(line, &TzjxfForm::BitBtn3Click);
        db::Dataset& lines = zorvmsDMForm->ADOQ_gkxf;
        // Finding the row by its old number shows that the sheet's dataset was refreshed and that
        // the line was renamed, not replaced.
        ASSERT_TRUE(lines.Locate(QStringLiteral("编号"), line));
        EXPECT_EQ(lines.FieldByName(QStringLiteral("消费项目")).AsString(),
                  QStringLiteral("X(赠)"));
    });
    // Price and amount drop to 0 while the quantity stays 2 and the waiter stays 小张. The total
    // therefore loses 2 * 30 = 60, from 80 to 20.
    EXPECT_EQ(Rows(QStringLiteral("select [消费项目],[项目单价],[消费数量],[消费金额],[服务生],"
                                  "[记帐人] from [顾客消费] where [编号]=%1")
                       .arg(line)),
              QStringList("X(赠)|0|2|0|小张|超级用户"));
    EXPECT_DOUBLE_EQ(Total(kBill, "8"), 20);
    // The slip row carries "*" as waiter, although the line itself keeps 小张.
    EXPECT_EQ(
        Rows(QStringLiteral("select [消费项目],[单价],[数量],[金额],[服务生] from [新增消费]")),
        QStringList("X(赠)|0|2|0|*"));
    // The commission row keeps its quantity of 2 and loses its amount, whereas a cancel lowers the
    // quantity.
    EXPECT_EQ(Rows(QStringLiteral("select [数量],[消费金额] from [员工提成]")), QStringList("2|0"));
}

TEST_F(GiftTest, TheGiftRefusesLinesThatCannotBeGiven) {
    SeedOccupiedTag();
    const qint64 room = AddLine(kBill, "8", "包间费", 100, 1);
    const qint64 cancelLine = AddLine(kBill, "8", "Coke(退)", 5, -1);
    const qint64 given = AddLine(kBill, "8", "Tea(赠)", 0, 1);
    const qint64 coke = AddLine(kBill, "8", "Coke", 5, 2);
    const qint64 tea = AddLine(kBill, "8", "Tea", 8, 1);
    SetTotalsFromLines();
    CreateForms();
    const struct {
        qint64 line;
        const char* message;
        ui::MsgStyle style;
    } cases[] = {
        {room, "此消费项目不能赠单！", ui::MsgStyle::Warning},
        {cancelLine, "此消费项目已经退单！", ui::MsgStyle::Warning},
        {given, "此消费项目已经赠送！", ui::MsgStyle::Warning},
        {coke, "此消费项目已经退单！", ui::MsgStyle::Error},  // Coke has a cancel line
    };
    OnSheet("8", [&] {
        const QStringList before = Snapshot();
        // Comparing the whole message list shows that each refusal comes without the confirmation
        // question. The same text has two styles: a warning on the cancel line itself, an error on
        // a booked line whose item has a cancel line.
        for (const auto& c : cases) {
            messages.clear();
            OnLine(c.line, &TzjxfForm::BitBtn3Click);
            EXPECT_EQ(MessageTexts(), QStringList(QString::fromUtf8(c.message))) << c.line;
            EXPECT_EQ(LastMessage().style, c.style) << c.line;
        }
        EXPECT_EQ(Snapshot(), before);

        // A line settled while the sheet was open is not given away.
        Exec(QStringLiteral("update [顾客消费] set [结帐标志]=1 where [编号]=?1"), {tea});
        // A new snapshot is needed because the update above has itself changed a row.
        const QStringList settled = Snapshot();
        messages.clear();
        // With OK as the answer, the line can stay unchanged only because of the settled check,
        // not because a question was declined.
        AnswerOk();
        OnLine(tea, &TzjxfForm::BitBtn3Click);
        EXPECT_EQ(LastMessage().text, QStringLiteral("此消费项目已经结帐，不能赠单！"));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
        EXPECT_EQ(Snapshot(), settled);
    });
}

}  // namespace
