// Tests of the checkout form: preparation by the launchers (totals, tags, work table, the
// proposed number, refusals), the state boxes, the change and the line discount.
#include "checkout/syjz.h"

#include "checkout/checkout_fixture.h"
#include "core/main.h"
#include "core/zorvmsDM.h"
#include "platform/db/datasetmodel.h"
#include "support/grids.h"

namespace {

using testsupport::CheckoutFixture;

// A bill of three tags (KD1) with lines on each and a settled line on A1 that no checkout
// counts, and a bill of one tag (KD2).
class CheckoutPreparation : public CheckoutFixture {
protected:
    // The open lines of KD1 come to 38 + 20 + 20 + 15 = 93 and its deposits to 50 + 30 = 80, the
    // figures the tests below expect. The settled "可乐" of 100 is large enough to show at once if
    // it were counted. KD3 is a bill with a deposit and no lines. In all there are five open bill
    // rows.
    void SetUp() override {
        CheckoutFixture::SetUp();
        OpenBill(QStringLiteral("KD1"), QStringLiteral("A1"), 50);
        OpenBill(QStringLiteral("KD1"), QStringLiteral("A2"), 30);
        OpenBill(QStringLiteral("KD1"), QStringLiteral("A3"));
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("浴资"), 38);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("啤酒"), 10, 2);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("可乐"), 100, 1, true);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A2"), QStringLiteral("门票"), 20);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A3"), QStringLiteral("可乐"), 5, 3);
        OpenBill(QStringLiteral("KD2"), QStringLiteral("B1"), 10);
        AddLine(QStringLiteral("KD2"), QStringLiteral("B1"), QStringLiteral("浴资"), 38);
        OpenBill(QStringLiteral("KD3"), QStringLiteral("C1"), 100);
    }
};

// A whole-bill checkout started from any of the tags gathers the lines and deposits of all tags on
// the bill, so A2 gives 93 - 80 = 13. A split checkout takes the lines and the deposit of its own
// tag: A1 gives 58 - 50 = 8, and A3, which paid no deposit, owes its full 15.
TEST_F(CheckoutPreparation, TotalsTheBillOrTheTagWithItsOpenLinesAndDeposits) {
    struct Case {
        const char* tag;
        bool wholeBill;
        const char* label18;
        const char* gross;
        const char* deposit;
        const char* net;
        int lines;
    } cases[] = {
        {"A2", true, "多个手牌", "93.00", "80.00", "13.00", 4},
        {"A1", false, "A1", "58.00", "50.00", "8.00", 2},
        {"A3", false, "A3", "15.00", "0.00", "15.00", 1},
        {"B1", true, "B1", "38.00", "10.00", "28.00", 1},
        // Nothing consumed: the deposit to return shows as a negative net amount.
        {"C1", true, "C1", "0.00", "100.00", "-100.00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Checkout(QString::fromUtf8(c.tag), c.wholeBill);
        EXPECT_EQ(Text("Label18"), QString::fromUtf8(c.label18));
        EXPECT_EQ(Text("Label20"), QString::fromUtf8(c.gross));
        EXPECT_EQ(Text("Label26"), QString::fromUtf8(c.deposit));
        // Label25 is the gross less the discount, before the deposit is taken off. It equals the
        // gross here because no discount applies.
        EXPECT_EQ(Text("Label25"), QString::fromUtf8(c.gross));
        EXPECT_EQ(money::Format(Money("CurrencyEdit1")->value()), QString::fromUtf8(c.net));
        // Nothing has been tendered yet, so the change is the net amount with its sign turned:
        // -13.00 for A2, and 100.00 to hand back for C1.
        EXPECT_EQ(Text("Label28"), money::Format(-Money("CurrencyEdit1")->value()));
        EXPECT_EQ(Text("Panel9"), QString::fromUtf8(c.label18) +
                                      QStringLiteral(" 消费清单  合计：") +
                                      QString::fromUtf8(c.gross));
        EXPECT_EQ(Grid()->model()->rowCount(), c.lines);
        EXPECT_EQ(syjzForm->Figures().net,
                  money::Round(syjzForm->Figures().gross - syjzForm->Figures().deposit));
        // TagNo stays the tag the checkout was started from, even when Label18 reads "多个手牌" for
        // the bill as a whole.
        EXPECT_EQ(syjzForm->TagNo, QString::fromUtf8(c.tag));
        EXPECT_EQ(syjzForm->ArrivalTime, QDateTime(QDate(2024, 3, 10), QTime(8, 30)));
    }
}

// The same tag A1 goes through both actions: the whole-bill one must show several tags, the split
// one just A1. With no tag selected, both must stop with a message before the form is shown.
TEST_F(CheckoutPreparation, MainWindowLaunchersCheckOutTheSelectedTag) {
    struct Case {
        const char* action;
        const char* tag;
        const char* label18;  // null: refused
    } cases[] = {
        {"actCheckout", "A1", "多个手牌"},
        {"actSplitCheckout", "A1", "A1"},
        {"actCheckout", "", nullptr},
        {"actSplitCheckout", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.tag);
        // Both lists collect across the loop, and the checks below compare them whole, so each
        // case has to start with them empty.
        shownDialogs.clear();
        messages.clear();
        mainForm->board().SetSelectedTag(QString::fromUtf8(c.tag));
        // The form is modal, so an answer has to be waiting before the action is triggered.
        // Refused cases set none, as no form should appear.
        if (c.label18) OnModal([](QDialog*) { return int(QDialog::Accepted); });
        Child<QAction>(mainForm, QString::fromUtf8(c.action))->trigger();
        if (c.label18) {
            EXPECT_EQ(shownDialogs, QStringList({QStringLiteral("TsyjzForm")}));
            EXPECT_EQ(Text("Label18"), QString::fromUtf8(c.label18));
        } else {
            EXPECT_TRUE(shownDialogs.isEmpty());
            EXPECT_EQ(MessageTexts(), QStringList({QStringLiteral("请选择要结帐的宾客！")}));
        }
    }
}

TEST_F(CheckoutPreparation, CopiesTheLinesAsValuesAndShowsThemAsMoney) {
    Checkout(QStringLiteral("A1"), false);
    // SQLite's typeof tells how the value is stored: the amount must reach the work table as a
    // floating-point number, not as text. The two decimals seen below belong to the display.
    EXPECT_EQ(Scalar(QStringLiteral("select typeof([消费金额]) from [临时结帐单] where "
                                    "[消费项目]='啤酒'"))
                  .toString(),
              QStringLiteral("real"));
    // The work line keeps the number of the consumption line it was copied from, so the two can be
    // matched. The split checkout of A1 holds a single "啤酒" line, which makes both queries
    // unambiguous.
    EXPECT_EQ(Scalar(QStringLiteral("select [编号] from [临时结帐单] where [消费项目]='啤酒'")),
              Scalar(QStringLiteral("select [编号] from [顾客消费] where [消费项目]='啤酒'")));
    const QAbstractItemModel* m = Grid()->model();
    // Row 1 is the second line of A1: 2 x 10 = 20. The columns read here are item, price, quantity
    // and amount.
    EXPECT_EQ(m->data(m->index(1, 2)).toString(), QStringLiteral("啤酒"));
    EXPECT_EQ(m->data(m->index(1, 3)).toString(), QStringLiteral("10.00"));
    EXPECT_EQ(m->data(m->index(1, 5)).toString(), QStringLiteral("2.00"));
    EXPECT_EQ(m->data(m->index(1, 6)).toString(), QStringLiteral("20.00"));
    EXPECT_TRUE(Grid()->isColumnHidden(0));
    testsupport::ExpectLaidOut(Grid(), 8, 120);

    // A new checkout starts from an empty work table.
    Checkout(QStringLiteral("B1"));
    // A1 left two lines in the work table and B1 has one, so a count of 3 would mean the old lines
    // were kept.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [临时结帐单]")).toInt(), 1);
}

// The number is "ZD", the date and a four-digit counter. The counter starts again at 0001 on a new
// day, whatever the day before reached (0042 here), and otherwise follows the stored number with
// its zeros kept: 0009 gives 0010.
TEST_F(CheckoutPreparation, ProposesTheNextSettlementNumberOfTheDay) {
    struct Case {
        const char* stored;  // an existing settlement number and its date, or none
        const char* date;
        const char* proposed;
    } cases[] = {
        {nullptr, nullptr, "ZD202403100001"},
        {"ZD202403090042", "2024-03-09", "ZD202403100001"},
        {"ZD202403100009", "2024-03-10", "ZD202403100010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        // Clears what the case before stored, so that the proposal depends on this case's row
        // alone.
        Exec(QStringLiteral("delete from [结帐单]"));
        if (c.stored)
            Exec(QStringLiteral("insert into [结帐单] ([帐单号],[收款日期]) values(?1,?2)"),
                 {QString::fromUtf8(c.stored), QString::fromUtf8(c.date)});
        Checkout(QStringLiteral("B1"));
        EXPECT_EQ(Text("Label17"), QString::fromUtf8(c.proposed));
        EXPECT_EQ(syjzForm->Figures().settlementNo, QString::fromUtf8(c.proposed));
    }
}

// Each case breaks one condition, and both launchers must refuse it with the same message. 小王 is
// tried on B1, which has an open bill, so the missing right is what stops him. Z9 does not exist
// and is treated like a tag that is not occupied; E1 is occupied but gets the message for no
// selection, since there is no bill to settle.
TEST_F(CheckoutPreparation, RefusesWithoutRightTileOccupiedTagOrOpenBill) {
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    AddTag(QStringLiteral("F1"), QStringLiteral("可供"));
    AddTag(QStringLiteral("E1"));  // occupied, but no open bill row
    struct Case {
        const char* op;
        const char* tag;
        const char* message;
        ui::MsgStyle style;
    } cases[] = {
        {"小王", "B1", "对不起，您无权进行宾客结帐操作！", ui::MsgStyle::Error},
        {"超级用户", "", "请选择要结帐的宾客！", ui::MsgStyle::Warning},
        {"超级用户", "F1", "不能对处于非占用状态的手牌进行此项操作！", ui::MsgStyle::Warning},
        {"超级用户", "Z9", "不能对处于非占用状态的手牌进行此项操作！", ui::MsgStyle::Warning},
        {"超级用户", "E1", "请选择要结帐的宾客！", ui::MsgStyle::Warning},
    };
    for (const Case& c : cases) {
        for (bool whole : {true, false}) {
            SCOPED_TRACE(std::string(c.tag) + (whole ? " whole" : " split"));
            CurrentOperator = QString::fromUtf8(c.op);
            messages.clear();
            whole ? OpenCheckout(QString::fromUtf8(c.tag))
                  : OpenSplitCheckout(QString::fromUtf8(c.tag));
            // Exactly one message: the first condition that fails ends the launch, and no later
            // check adds its own.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(messages[0].style, c.style);
        }
    }
    // The list is not cleared in the loop, so this covers all the cases and both launchers at
    // once.
    EXPECT_TRUE(shownDialogs.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [临时结帐单]")).toInt(), 0);
}

TEST_F(CheckoutPreparation, StateBoxesZeroTheAmountsAndUntickingRestoresThem) {
    // Checkout has returned when the steps below run; the form keeps its figures and controls, and
    // the test goes on driving them.
    Checkout(QStringLiteral("A2"));  // N = 13.00
    for (const char* name : {"CheckBox2", "CheckBox3", "CheckBox4"}) {
        SCOPED_TRACE(name);
        // An amount other than zero has to be there first, or the zeroing below would prove
        // nothing.
        Money("CurrencyEdit2")->setValue(20);
        Box(QString::fromUtf8(name))->click();
        EXPECT_TRUE(Box(QString::fromUtf8(name))->isChecked());
        EXPECT_EQ(Money("CurrencyEdit1")->value(), 0);
        EXPECT_EQ(Money("CurrencyEdit2")->value(), 0);
        EXPECT_EQ(Text("Label28"), QStringLiteral("0.00"));
        EXPECT_FALSE(Money("CurrencyEdit1")->isEnabled());
        EXPECT_FALSE(Money("CurrencyEdit2")->isEnabled());
        EXPECT_EQ(syjzForm->Figures().net, 0);

        Box(QString::fromUtf8(name))->click();
        EXPECT_FALSE(Box(QString::fromUtf8(name))->isChecked());
        EXPECT_EQ(Money("CurrencyEdit1")->value(), 13);
        // The net amount comes back but the 20 tendered does not: the change is 0 - 13 = -13.00,
        // where a restored 20 would give 7.00.
        EXPECT_EQ(Text("Label28"), QStringLiteral("-13.00"));
        EXPECT_TRUE(Money("CurrencyEdit2")->isEnabled());
    }
    // At most one box is ticked.
    Box(QStringLiteral("CheckBox2"))->click();
    Box(QStringLiteral("CheckBox4"))->click();
    EXPECT_FALSE(Box(QStringLiteral("CheckBox2"))->isChecked());
    EXPECT_FALSE(Box(QStringLiteral("CheckBox3"))->isChecked());
    EXPECT_TRUE(Box(QStringLiteral("CheckBox4"))->isChecked());
    // Ticking the second box unticks the first, and that must not bring the 13.00 back while
    // another box is ticked.
    EXPECT_EQ(Money("CurrencyEdit1")->value(), 0);

    // The next checkout starts with every box unticked.
    Checkout(QStringLiteral("B1"));
    EXPECT_FALSE(Box(QStringLiteral("CheckBox4"))->isChecked());
    EXPECT_TRUE(Money("CurrencyEdit1")->isEnabled());
    // B1 owes 38 - 10 = 28. CheckBox4 was still ticked when this checkout began, so a zero here
    // would mean its state had carried over.
    EXPECT_EQ(Money("CurrencyEdit1")->value(), 28);
}

// The cases lie on both sides of the exact amount: one cent short gives -0.01, the exact 13 gives
// 0.00, and 50 gives 37.00. Label and figures are both checked, as they must not drift apart.
TEST_F(CheckoutPreparation, ChangeIsTenderedLessNet) {
    Checkout(QStringLiteral("A2"));  // N = 13.00
    struct Case {
        double tendered;
        const char* change;
    } cases[] = {{0, "-13.00"}, {12.99, "-0.01"}, {13, "0.00"}, {50, "37.00"}};
    for (const Case& c : cases) {
        Money("CurrencyEdit2")->setValue(c.tendered);
        EXPECT_EQ(Text("Label28"), QString::fromUtf8(c.change));
        EXPECT_EQ(money::Format(syjzForm->Figures().Change()), QString::fromUtf8(c.change));
        EXPECT_EQ(syjzForm->Figures().tendered, c.tendered);
    }
}

TEST_F(CheckoutPreparation, MemberFieldIsEmptiedByAClickWhileItTakesACard) {
    Checkout(QStringLiteral("B1"));
    // The field shows this text while no member is entered. It has to go before a card number is
    // typed, or it would become part of the number.
    EXPECT_EQ(Edit("Edit1")->text(), QStringLiteral("普通宾客"));
    syjzForm->Edit1Click();
    EXPECT_TRUE(Edit("Edit1")->text().isEmpty());
    syjzForm->Edit1Exit();  // nothing typed: nothing happens
    EXPECT_TRUE(messages.empty());
}

TEST_F(CheckoutPreparation, CancelClosesTheWorkTableAndWritesNothing) {
    Checkout(QStringLiteral("A2"));
    syjzForm->BitBtn4Click();
    // Cancelling closes the work table's dataset, writes no settlement and leaves all five seeded
    // bill rows open.
    EXPECT_FALSE(zorvmsDMForm->ADODS_tmpjzd.Active());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐单]")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [顾客开单] where [结帐标志]=0")).toInt(),
              5);
}

// The line discount: a ratio of the operator's own for the current line.
class LineDiscount : public CheckoutFixture {
protected:
    // Gross 50 less the deposit of 10 makes a net amount of 40 before any line discount. The
    // setting must be on, or N1Click refuses to show the entry panel.
    void SetUp() override {
        CheckoutFixture::SetUp();
        OpenBill(QStringLiteral("KD1"), QStringLiteral("A1"), 10);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("门票"), 20);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("足疗"), 30);
        Settings(QStringLiteral("[任意打折]=1"));
    }
    void SelectLine(int row) { Grid()->setCurrentIndex(Grid()->model()->index(row, 2)); }
    QWidget* Panel() { return Child<QWidget>(syjzForm, QStringLiteral("Panel4")); }
};

// The discount is what the line loses: ratio 0.5 on the 30 line takes off 15, so the net amount is
// 50 - 15 - 10 = 25. A ratio of 0 is a valid entry that makes the line free, unlike an empty one.
TEST_F(LineDiscount, GivesTheCurrentLineItsRatioAndMovesTheFigures) {
    struct Case {
        int row;
        const char* ratio;
        double amount;    // the line's amount after
        const char* net;  // N after (50 gross, 10 deposit)
        const char* discount;
    } cases[] = {
        {1, "0", 0, "10.00", "30.00"},
        {1, "0.5", 15, "25.00", "15.00"},
        {0, "0.5", 10, "30.00", "10.00"},  // any line, "门票" too
        {1, "1", 30, "40.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        // A new checkout refills the work table at ratio 1, so the ratios of earlier cases do not
        // build up.
        Checkout(QStringLiteral("A1"));
        SelectLine(c.row);
        syjzForm->N1Click();
        ASSERT_FALSE(Panel()->isHidden());
        Edit("Edit3")->setText(QString::fromUtf8(c.ratio));
        syjzForm->BitBtn5Click();
        EXPECT_TRUE(Panel()->isHidden());
        EXPECT_EQ(WorkLines()[size_t(c.row)],
                  std::make_pair(QString::fromUtf8(c.ratio).toDouble(), c.amount));
        EXPECT_EQ(money::Format(Money("CurrencyEdit1")->value()), QString::fromUtf8(c.net));
        EXPECT_EQ(Text("Label27"), QString::fromUtf8(c.discount));
        EXPECT_EQ(Text("Label25"),
                  money::Format(syjzForm->Figures().gross - syjzForm->Figures().discount));
        EXPECT_EQ(Text("Panel9"), QStringLiteral("A1 消费清单  合计：") + Text("Label25"));
        // Label24 shows the ratio of a pricing rule for the bill; a ratio given to a single line
        // leaves it at "无".
        EXPECT_EQ(Text("Label24"), QStringLiteral("无"));
    }
}

TEST_F(LineDiscount, RefusesWithoutTheSettingOrAboveOneAndIgnoresAnEmptyEntry) {
    Checkout(QStringLiteral("A1"));
    SelectLine(1);
    Edit("Edit3")->setText(QStringLiteral("1.2"));
    syjzForm->N1Click();  // emptied on showing
    EXPECT_TRUE(Edit("Edit3")->text().isEmpty());
    Edit("Edit3")->setText(QStringLiteral("1.2"));
    syjzForm->BitBtn5Click();
    EXPECT_EQ(LastMessage().text,
              QStringLiteral("不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！"));
    // After a refused ratio the panel stays open, so the operator can correct the entry.
    EXPECT_FALSE(Panel()->isHidden());
    // Neither entry may be read as 0, which would make the line free: the panel closes and the
    // line keeps ratio 1 and its 30.00.
    for (const char* noRatio : {"", "."}) {
        syjzForm->N1Click();
        Edit("Edit3")->setText(QString::fromLatin1(noRatio));
        syjzForm->BitBtn5Click();
        EXPECT_TRUE(Panel()->isHidden()) << noRatio;
        EXPECT_EQ(WorkLines()[1], std::make_pair(1.0, 30.0)) << "a lone point is no ratio";
        EXPECT_EQ(Money("CurrencyEdit1")->value(), 40) << noRatio;
    }

    // The checkout is already open, so the refusal shows that the setting is consulted when
    // N1Click runs, not just when the form is prepared.
    Settings(QStringLiteral("[任意打折]=0"));
    messages.clear();
    syjzForm->N1Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("您没有此打折权限！"));
    EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
    EXPECT_TRUE(Panel()->isHidden());
}

// With a stored-value card the amount tendered follows the net amount. The line falls from 30 to
// 24, so the net amount goes from 40 to 50 - 6 - 10 = 34; a payment still at 40 would show 6.00 as
// change.
TEST_F(LineDiscount, AStoredValueCardPaysTheNewNetAmount) {
    AddMember({.kind = QStringLiteral("储值卡"), .balance = 500});
    Checkout(QStringLiteral("A1"));
    EnterMember(QStringLiteral("8001"));
    ASSERT_EQ(Text("Label14"), QStringLiteral("扣除储值："));
    SelectLine(1);
    syjzForm->N1Click();
    Edit("Edit3")->setText(QStringLiteral("0.8"));
    syjzForm->BitBtn5Click();
    EXPECT_EQ(Money("CurrencyEdit1")->value(), 34);
    EXPECT_EQ(Money("CurrencyEdit2")->value(), 34);
    EXPECT_EQ(syjzForm->Figures().tendered, 34);
    EXPECT_EQ(Text("Label28"), QStringLiteral("0.00"));
}

}  // namespace
