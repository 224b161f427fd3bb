// Tests of the discount schemes: the panel of "消费、计费设置" with its button, grids and
// delete, the scheme dialog with its search, items and refusals, and a saved scheme priced
// at the till.
#include <QFrame>
#include <QTableView>

#include "checkout/pricing.h"
#include "checkout/syjz.h"
#include "settings/xfszpage.h"
#include "settings/yhfa.h"
#include "settings_fixture.h"

namespace {

using testsupport::SettingsFixture;

// Every test starts from the same data: three goods, the scheme 满百 with a threshold of 100 and one
// item (201 at 0.9), and the settings window loaded on the checkout page. Presses without a form
// go to that window, and those given yhfaForm go to the scheme dialog. Steps inside the dialog
// must run through InDialog, because the dialog's datasets are closed again once it ends.
class Schemes : public SettingsFixture {
protected:
    // Goods to choose from, and one scheme with an item.
    void SetUp() override {
        SettingsFixture::SetUp();
        seed::Goods("101").Category("酒水").Name("Hot Tea").Price(12).Insert(Db());
        seed::Goods("102").Category("酒水").Name("O'Neil Ale").Price(20).Insert(Db());
        seed::Goods("201").Category("服务类").Name("足疗").Price(88).Insert(Db());
        Exec(QStringLiteral("insert into [优惠方案] values ('满百',100,0,0)"));
        // An item belongs to its scheme through the scheme's name, so the first value must match
        // the name inserted above.
        Exec(QStringLiteral("insert into [优惠明细] values ('满百','201','足疗',0.9)"));
        OpenSettings(SettingsPage::Checkout);
    }
    QFrame* Panel() { return Child<QFrame>(xtszForm, QStringLiteral("Panel1")); }
    // Makes the goods item the goods grid's current row and adds it with the ratio typed.
    void AddGoods(const QString& code, const char* ratio) {
        // BitBtn1 adds the goods dataset's current row, so the row has to be located before the
        // press.
        Select(zorvmsDMForm->ADODS_xfyhsp, QStringLiteral("项目编码"), code);
        Edit(yhfaForm, "Edit3")->setText(QString::fromUtf8(ratio));
        Press("BitBtn1", yhfaForm);
    }
    // Each row of the work table becomes one string, such as "101|Hot Tea|0.8", so a single
    // comparison covers code, name, ratio and row order.
    QStringList Work() {
        return Texts(
            QStringLiteral("select [项目编码]||'|'||[项目名称]||'|'||[打折比例] from "
                           "[临时优惠明细]"));
    }
    // A closed dataset gives "<closed>" and an open one without rows gives an empty list, so a
    // test can tell a hidden panel's data from an emptied grid.
    QStringList Shown(db::Dataset& ds, const char* field) {
        return ds.Active() ? Column(ds, QString::fromUtf8(field)) : QStringList{"<closed>"};
    }
};

TEST_F(Schemes, ThePanelButtonShowsThePanelAndHidesItAgain) {
    EXPECT_TRUE(Panel()->isHidden());
    Press("SpeedButton1");
    EXPECT_FALSE(Panel()->isHidden());
    EXPECT_EQ(Shown(zorvmsDMForm->ADODS_yhfa, "方案名称"), QStringList{"满百"});
    EXPECT_EQ(Shown(zorvmsDMForm->ADOQ_yhmx, "项目名称"), QStringList{"足疗"});
    EXPECT_EQ(Child<QTableView>(xtszForm, QStringLiteral("DBGrid9"))->columnWidth(0), 170);
    Press("SpeedButton1");
    EXPECT_TRUE(Panel()->isHidden());
    // Hiding the panel must close both datasets as well as the frame.
    EXPECT_FALSE(zorvmsDMForm->ADODS_yhfa.Active());
    EXPECT_FALSE(zorvmsDMForm->ADOQ_yhmx.Active());
    // "关闭" hides it too; the window opens with it hidden.
    Press("SpeedButton1");
    Press("BitBtn39");
    EXPECT_TRUE(Panel()->isHidden());
    Press("SpeedButton1");
    // The press above leaves the panel showing, so finding it hidden afterwards proves that
    // opening the window resets it.
    OpenSettings(SettingsPage::Checkout);
    EXPECT_TRUE(Panel()->isHidden());
}

TEST_F(Schemes, ASchemeIsSavedWithItsItemsAndShownOnThePanel) {
    Press("SpeedButton1");
    EXPECT_EQ(InDialog("BitBtn5",
                       [&] {
                           // The work table has to be empty when the dialog opens, or items from
                           // an earlier session would be saved with this scheme.
                           EXPECT_TRUE(Work().isEmpty());
                           AddGoods(QStringLiteral("101"), "0.8");
                           AddGoods(QStringLiteral("102"), "");   // no discount
                           AddGoods(QStringLiteral("201"), "0");  // free from the threshold
                           EXPECT_TRUE(messages.empty());
                           // The ratio 0.5 is valid in itself, so the refusal can only come from
                           // 101 being in the list already.
                           AddGoods(QStringLiteral("101"), "0.5");
                           EXPECT_EQ(LastMessage().text, QStringLiteral("此商品项目已添加！"));
                           EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
                           // Here 101 is both a duplicate and out of range, and the message about
                           // the ratio is the one expected last.
                           AddGoods(QStringLiteral("101"), "1.5");
                           EXPECT_EQ(LastMessage().text,
                                     QStringLiteral("不是有效的打折比例，如：0.8为\n八折，打折比例"
                                                    "不能大于1！"));
                           // The two refused presses changed nothing: 101 keeps 0.8. An empty
                           // ratio is stored as 1.0, and 0 is kept as a real ratio instead of
                           // being taken for empty.
                           EXPECT_EQ(Work(), (QStringList{"101|Hot Tea|0.8", "102|O'Neil Ale|1.0",
                                                          "201|足疗|0.0"}));
                           // The spaces around the name must be gone when it is saved; the queries
                           // below look for 满八十 without them.
                           Edit(yhfaForm, "Edit2")->setText(QStringLiteral(" 满八十 "));
                           Money(yhfaForm, "CurrencyEdit1")->setValue(80);
                           // A press on one box clears the other.
                           Box(yhfaForm, "CheckBox2")->click();
                           Box(yhfaForm, "CheckBox1")->click();
                           EXPECT_FALSE(Box(yhfaForm, "CheckBox2")->isChecked());
                           Press("BitBtn2", yhfaForm);
                       }),
              QDialog::Accepted);
    EXPECT_EQ(Texts(QStringLiteral("select [方案名称]||'|'||[消费金额]||'|'||[会员方案]||'|'||"
                                   "[非会员方案] from [优惠方案]")),
              (QStringList{"满百|100.0|0|0", "满八十|80.0|1|0"}));
    EXPECT_EQ(Texts(QStringLiteral("select [项目编码]||'|'||[项目名称]||'|'||[打折比例] from "
                                   "[优惠明细] where [方案名称]='满八十'")),
              (QStringList{"101|Hot Tea|0.8", "102|O'Neil Ale|1.0", "201|足疗|0.0"}));
    EXPECT_EQ(Shown(zorvmsDMForm->ADODS_yhfa, "方案名称"), (QStringList{"满百", "满八十"}));
    // Saving closes the goods list and the work table, while the panel's own datasets stay open
    // and already show the new scheme.
    EXPECT_FALSE(zorvmsDMForm->ADODS_xfyhsp.Active());
    EXPECT_FALSE(zorvmsDMForm->ADODS_tmpyhmx.Active());
    // A click on a scheme shows its items.
    auto* grid = Child<QTableView>(xtszForm, QStringLiteral("DBGrid9"));
    // Selecting a row in code sends no click, so the handler is called directly afterwards. Row 1
    // is 满八十, the second scheme.
    grid->selectRow(1);
    xtszForm->CheckoutPage().DBGrid9CellClick();
    EXPECT_EQ(Shown(zorvmsDMForm->ADOQ_yhmx, "项目名称"),
              (QStringList{"Hot Tea", "O'Neil Ale", "足疗"}));
}

// Each case breaks one rule only, so its message shows which check refused. The cases also depend
// on the work table being emptied between dialogs: the second adds 101 again without a duplicate
// message, and the third must find no items although the second added one.
TEST_F(Schemes, ASchemeIsRefusedWithoutNameOrItemsOrUnderATakenName) {
    const struct {
        const char* name;
        bool items;
        const char* message;
        ui::MsgStyle style;
    } cases[] = {
        {"  ", true, "方案名称不能为空！", ui::MsgStyle::Error},
        {"满百", true, "此方案名称已存在！", ui::MsgStyle::Error},
        {"新方案", false, "请添加相应优惠项目！", ui::MsgStyle::Warning},
    };
    // Schemes and items go into one list, so a refused save that wrote to either table would show
    // up.
    const auto schemes = [&] {
        return Texts(QStringLiteral("select [方案名称]||[消费金额] from [优惠方案]")) +
               Texts(QStringLiteral("select [方案名称]||[项目编码] from [优惠明细]"));
    };
    const QStringList before = schemes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        Press("SpeedButton1");
        // InDialog sets the result to Rejected before the steps run, so a refusal passes by
        // leaving it unchanged.
        EXPECT_EQ(InDialog("BitBtn5",
                           [&] {
                               if (c.items) AddGoods(QStringLiteral("101"), "0.8");
                               Edit(yhfaForm, "Edit2")->setText(QString::fromUtf8(c.name));
                               Press("BitBtn2", yhfaForm);
                           }),
                  QDialog::Rejected);
        // The count is asserted first because the next lines index the list. Exactly one message
        // also rules out a complaint from AddGoods.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, c.style);
        // Hides the panel again, so that the first press of the next case shows it.
        Press("SpeedButton1");
    }
    EXPECT_EQ(schemes(), before);
}

// The search matches part of a code or name whatever the case: "o'n" finds O'Neil Ale. "20" finds
// 201 but not 102, whose price is 20. A blank search lists everything, including 001, which the
// database holds besides the three goods above. The apostrophe and "*" are taken literally.
TEST_F(Schemes, TheSearchFindsCodeOrNameWithAnApostropheAndTheDialogEndsUnfiltered) {
    Press("SpeedButton1");
    InDialog("BitBtn5", [&] {
        db::Dataset& goods = zorvmsDMForm->ADODS_xfyhsp;
        const struct {
            const char* text;
            QStringList codes;
        } cases[] = {
            {"o'n", {"102"}},       {"20", {"201"}},
            {"10", {"101", "102"}}, {" ", {"001", "101", "102", "201"}},
            {"'", {"102"}},         {"*", {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            Edit(yhfaForm, "Edit1")->setText(QString::fromUtf8(c.text));
            EXPECT_EQ(Column(goods, QStringLiteral("项目编码")), c.codes);
        }
        Press("BitBtn3", yhfaForm);
    });
    // The last search, "*", left a filter that matches no row, so closing the dialog has to remove
    // it.
    EXPECT_FALSE(zorvmsDMForm->ADODS_xfyhsp.Filtered());
}

TEST_F(Schemes, DeletingTheOnlySchemeEmptiesBothGrids) {
    Press("SpeedButton1");
    // A cancelled confirmation must leave the scheme in place.
    AnswerCancel();
    Press("BitBtn16");
    EXPECT_EQ(Count(QStringLiteral("优惠方案")), 1);
    AnswerOk();
    Press("BitBtn16");
    EXPECT_EQ(LastMessage().text, QStringLiteral("确定删除该方案信息吗？"));
    EXPECT_EQ(LastMessage().caption, QStringLiteral("删除"));
    EXPECT_EQ(Count(QStringLiteral("优惠方案")), 0);
    EXPECT_EQ(Count(QStringLiteral("优惠明细")), 0);
    // Both grids stay open with no rows; a closed dataset would give "<closed>" and fail here.
    EXPECT_EQ(Shown(zorvmsDMForm->ADODS_yhfa, "方案名称"), QStringList());
    EXPECT_EQ(Shown(zorvmsDMForm->ADOQ_yhmx, "项目名称"), QStringList());
    // With no scheme left the delete does nothing.
    messages.clear();
    Press("BitBtn16");
    EXPECT_TRUE(messages.empty());
}

TEST_F(Schemes, WithSchemesOnABillReachingTheThresholdPaysTheItemsRatio) {
    Exec(QStringLiteral("update [消费设置] set [启用消费打折方案]=1"));
    // The scheme 满百 has to go, since a bill of 100 would reach its threshold too and blur which
    // scheme set the ratio.
    Exec(QStringLiteral("delete from [优惠明细]"));
    Exec(QStringLiteral("delete from [优惠方案]"));
    Press("SpeedButton1");
    InDialog("BitBtn5", [&] {
        AddGoods(QStringLiteral("102"), "0.8");
        Edit(yhfaForm, "Edit2")->setText(QStringLiteral("满八十"));
        Money(yhfaForm, "CurrencyEdit1")->setValue(80);
        Press("BitBtn2", yhfaForm);
    });
    // A bill of 100.00: two lines of the ale and one of tea.
    seed::Tag("A1").Type("普通区").Nature("男").State("占用").Insert(Db());
    seed::Bill("KD1", "A1")
        .Deposit(0)
        .Total(100)
        .Day("2024-03-10")
        .Arrived("2024-03-10 08:30:00")
        .State("正在消费")
        .Insert(Db());
    // The lines add up to the bill's total, 40 + 20 + 40 = 100, which is above the threshold of
    // 80. The ale stands on both sides of the tea to show that every matching line is priced, not
    // just the first.
    for (const auto& [item, price] :
         {std::pair{"O'Neil Ale", 40.0}, std::pair{"Hot Tea", 20.0}, std::pair{"O'Neil Ale", 40.0}})
        seed::Line("KD1", "A1", QString::fromUtf8(item))
            .Price(price)
            .Ratio(1)
            .Quantity(1)
            .Amount(price)
            .At("2024-03-10 09:00:00")
            .Waiter("*")
            .Clerk("超级用户")
            .Mode("*")
            .Insert(Db());
    OnModal([](QDialog*) { return int(QDialog::Accepted); });
    OpenCheckout(QStringLiteral("A1"));
    QStringList priced;
    for (const CheckoutLine& line : ReadCheckoutLines())
        priced << line.item + QStringLiteral(" %1 %2").arg(line.ratio).arg(line.amount);
    // The ale pays 40 × 0.8 = 32 on each line. The tea is not an item of the scheme and keeps
    // ratio 1 and its 20.
    EXPECT_EQ(priced, (QStringList{"O'Neil Ale 0.8 32", "Hot Tea 1 20", "O'Neil Ale 0.8 32"}));
}

}  // namespace
