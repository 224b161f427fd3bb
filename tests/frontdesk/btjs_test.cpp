// Tests of the bill merge: the list of open bills and its search, the merge area and its main
// tag, the bill numbers the merge gives rows, lines and commission rows, checkout of the
// merged bill, a tag settled on its own and opened again, and the refusals.
#include "frontdesk/btjs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "checkout/syjz.h"
#include "frontdesk/btjs_fixture.h"
#include "frontdesk/corrections_fixture.h"
#include "frontdesk/gktc.h"

namespace {

using testsupport::MergeTest;

TEST_F(MergeTest, TheChosenTagsTakeTheMainTagsBillAndOneCheckoutSettlesThem) {
    SeedHouse();
    CreateForms();
    const QStringList kEveryOpenBill = {"5", "7", "9", "10", "11", "O'1"};
    OnMerge([&] {
        EXPECT_EQ(Available(), kEveryOpenBill);
        EXPECT_TRUE(Area().isEmpty());
        EXPECT_EQ(MainTag()->text(), QString());
        EXPECT_TRUE(MainTag()->isReadOnly());
        const struct {
            const char* text;
            QStringList tags;
        } searches[] = {
            {"1", {"10", "11", "O'1"}}, {"'", {"O'1"}}, {" o'1 ", {"O'1"}}, {"*", {}},
            {"", kEveryOpenBill},
        };
        for (const auto& s : searches) {
            Search()->setText(QString::fromUtf8(s.text));
            EXPECT_EQ(Available(), s.tags) << s.text;
        }
        for (const char* tag : {"5", "7", "9"}) Add(QString::fromLatin1(tag));
        EXPECT_EQ(Area(), QStringList({"5", "7", "9"}));
        EXPECT_EQ(Available(), QStringList({"10", "11", "O'1"}));
        EXPECT_EQ(MainTag()->text(), QStringLiteral("5"));
        ClickArea("9");
        EXPECT_EQ(MainTag()->text(), QStringLiteral("9"));
        AnswerOk();
        btjsForm->BitBtn1Click();
        EXPECT_EQ(btjsForm->result(), QDialog::Accepted);
    });
    EXPECT_EQ(MessageTexts(), QStringList(kQuestion));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Question);
    EXPECT_FALSE(zorvmsDMForm->ADODS_hbq1.Active());
    EXPECT_FALSE(zorvmsDMForm->ADODS_hbq1.Filtered());
    EXPECT_FALSE(zorvmsDMForm->ADODS_hbq2.Active());
    // Each tag keeps its own row, deposit and total under the main bill's number.
    const QString main = BillOf("9");
    EXPECT_EQ(BillRows(),
              QStringList({main + "|5|10|108", main + "|7|20|196", main + "|9|30|284"}));
    EXPECT_EQ(Rows(QStringLiteral("select distinct [帐单号] from [顾客消费] where [手牌号] in "
                                  "('5','7','9')")),
              QStringList(main));
    EXPECT_EQ(Rows(QStringLiteral("select distinct [帐单号] from [员工提成]")), QStringList(main));
    EXPECT_EQ(Rows(QStringLiteral("select [帐单号] from [顾客开单] where [手牌号]='10'")),
              QStringList(BillOf("10")));

    SelectTile("9");
    OnModal([&](QDialog* d) {
        EXPECT_EQ(d, syjzForm);
        EXPECT_EQ(syjzForm->Figures().tagText, QStringLiteral("多个手牌"));
        EXPECT_DOUBLE_EQ(syjzForm->Figures().gross, 108 + 196 + 284);
        EXPECT_DOUBLE_EQ(syjzForm->Figures().deposit, 60);
        return int(QDialog::Rejected);
    });
    Trigger(Launcher::Checkout);
}

TEST_F(MergeTest, RemovingARowMovesTheMainTagAndAnEmptyAreaIsRefused) {
    SeedHouse();
    CreateForms();
    const QStringList before = Snapshot();
    OnMerge([&] {
        for (const char* tag : {"5", "7", "9"}) Add(QString::fromLatin1(tag));
        // The current row of the area is the one added last.
        btjsForm->SpeedButton2Click();
        EXPECT_EQ(Area(), QStringList({"5", "7"}));
        EXPECT_EQ(MainTag()->text(), QStringLiteral("7"));
        EXPECT_EQ(Available().last(), QStringLiteral("9"));
        ClickArea("5");
        btjsForm->DBGrid2DblClick();
        EXPECT_EQ(MainTag()->text(), QStringLiteral("7"));
        btjsForm->SpeedButton2Click();
        EXPECT_TRUE(Area().isEmpty());
        EXPECT_EQ(MainTag()->text(), QString());
        // Nothing to move.
        btjsForm->SpeedButton2Click();
        btjsForm->DBGrid2CellClick();
        messages.clear();
        btjsForm->BitBtn1Click();
        EXPECT_EQ(MessageTexts(), QStringList("合并区域不能为空！"));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);

        // The main tag alone changes nothing; the form closes as after any merge.
        Add("5");
        messages.clear();
        AnswerOk();
        btjsForm->BitBtn1Click();
        EXPECT_EQ(btjsForm->result(), QDialog::Accepted);
    });
    EXPECT_EQ(MessageTexts(), QStringList(kQuestion));
    // A merge the operator does not confirm changes nothing and leaves the form open.
    OnMerge([&] {
        Add("5");
        Add("7");
        messages.clear();
        AnswerCancel();
        btjsForm->BitBtn1Click();
        EXPECT_EQ(MessageTexts(), QStringList(kQuestion));
        EXPECT_EQ(btjsForm->result(), QDialog::Rejected);
        EXPECT_TRUE(zorvmsDMForm->ADODS_hbq2.Active());
        btjsForm->BitBtn2Click();
    });
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(zorvmsDMForm->ADODS_hbq2.Active());
}

TEST_F(MergeTest, TheLauncherNeedsItsRight) {
    SeedHouse();
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CreateForms();
    // The merge asks for no tile.
    ExpectRefusals(Launcher::MergeBills,
                   {{"", "小王", "对不起，您无权进行合并帐单操作！", ui::MsgStyle::Error}});
}

// Tag 5 was settled on its own off bill 9's group and opened again; merged back into bill 9 it
// shares the bill number with its settled visit, whose row keeps its total and settlement.
TEST_F(MergeTest, ASettledVisitKeepsItsTotalWhenItsTagIsMergedBack) {
    AddRoomType(QStringLiteral("普通区"), QStringLiteral("男"), 0, 20);
    const QString group = BillOf("9"), again = BillOf("5");
    AddOccupiedTag("9", group);
    AddLine(group, "9", "门票", 20, 1);
    seed::Bill(group, "5").Total(30).Settled(true).CheckoutNo("ZD202403100001").Insert(Db());
    seed::Line(group, "5", "Coke").Price(5).Quantity(6).Amount(30).Settled(true).Insert(Db());
    AddOccupiedTag("5", again);
    const qint64 coke = AddLine(again, "5", "Coke", 5, 8);
    SetTotalsFromLines();
    CreateForms();
    OnMerge([&] {
        Add("9");
        Add("5");
        AnswerOk();
        btjsForm->BitBtn1Click();
    });
    // A cancel on tag 5 recomputes its total on the shared bill number.
    OnSheet("5", [&] {
        OnLine(coke, &TzjxfForm::BitBtn2Click, [&](QDialog*) {
            EXPECT_EQ(gktcForm->CancellableQty, 8) << "the settled visit's lines do not count";
            gktcForm->BitBtn1Click();
        });
    });
    EXPECT_EQ(
        Rows(QStringLiteral("select [帐单号],[消费金额],[结帐标志],[结帐单号] from [顾客开单] "
                            "where [手牌号]='5' order by [结帐标志] desc")),
        QStringList({group + "|30|1|ZD202403100001", group + "|35|0|*"}));
}

}  // namespace
