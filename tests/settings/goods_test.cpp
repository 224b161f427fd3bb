// Tests of goods categories and items on the settings page "商品项目设置": the two dialogs with
// their refusals, the reserved rows, the category delete with its items, the item delete and
// the item filter.
#include <QtTest/QTest>

#include "settings/splb.h"
#include "settings/spsz.h"
#include "settings_fixture.h"
#include "support/rows.h"

namespace {

using testsupport::SettingsFixture;

// Drives the goods page and its category and item dialogs, then checks the result both in the
// tables and in the lists that the page shows. SetUp adds a billing type and a drinks category to
// the reserved rows, and opens the page last so that it lists them. A test selects a row, sets the
// answer to a coming question where there is one, and presses the button; dialog fields are filled
// inside the InDialog callback. Item reads a whole row from the table, while ItemCodes reads the
// page's own list with its filter. Refusals are checked by message and by an unchanged dump of the
// database.
class GoodsPage : public SettingsFixture {
protected:
    // A billing type, a category of drinks with two items and the shipped rows.
    void SetUp() override {
        SettingsFixture::SetUp();
        Exec(QStringLiteral("insert into [钟点计费] ([包厢计费类型]) values ('包厢A')"));
        AddCategory(QStringLiteral("酒水"), false);
        AddItem(QStringLiteral("101"), QStringLiteral("酒水"), QStringLiteral("可乐"));
        AddItem(QStringLiteral("102"), QStringLiteral("酒水"), QStringLiteral("茶"));
        OpenSettings(SettingsPage::Goods);
    }
    void AddCategory(const QString& name, bool served) {
        // The name is bound as a parameter, so one with a quote in it, such as O'Neil, goes in as
        // it is.
        Exec(QStringLiteral("insert into [商品类别] values (?1,?2)"),
             {name, served ? QStringLiteral("需要") : QStringLiteral("不需要")});
    }
    void AddItem(const QString& code, const QString& category, const QString& name) {
        seed::Goods(code).Category(category).Name(name).Price(5).Insert(Db());
    }
    void SelectCategory(const QString& name) {
        Select(zorvmsDMForm->ADODS_splb, QStringLiteral("商品类别"), name);
    }
    void SelectItem(const QString& code) {
        Select(zorvmsDMForm->ADODS_spxx, QStringLiteral("项目编码"), code);
    }
    // One row of [商品信息] by its code, the columns joined by "|".
    QString Item(const QString& code) {
        // Joining every column makes one comparison cover the whole row. In SQL a NULL in any of
        // them makes the joined text NULL, so a match also proves that none was left unset.
        return db::AsString(Scalar(
            QStringLiteral("select [项目编码]||'|'||[项目类别]||'|'||[项目名称]||'|'||[单位]||'|'||"
                           "[单位成本]||'|'||[计费方式]||'|'||[预设单价]||'|'||[进货标记]||'|'||"
                           "[允许兑换]||'|'||[兑换积分]||'|'||[报警库存]||'|'||[当前库存]||'|'||"
                           "[销售总数] from [商品信息] where [项目编码]=?1"),
            {code}));
    }
    // Follows the rows on the page, so a filter or a list that was not refreshed shows here even
    // when the table is right.
    QStringList ItemCodes() { return Column(zorvmsDMForm->ADODS_spxx, QStringLiteral("项目编码")); }
    // Fills the item dialog's fields that every case types.
    void TypeItem(const char* code, const char* name) {
        Edit(spszForm, "Edit1")->setText(QString::fromUtf8(code));
        Edit(spszForm, "Edit2")->setText(QString::fromUtf8(name));
    }
};

TEST_F(GoodsPage, ReservedRowsAndACategoryHoldingTheBathFeeAreNotDeleted) {
    // A modify moves the bath fee into the drinks.
    SelectItem(kBathFeeCode);
    // The answer is set before the press because the question about a system item comes up before
    // the dialog does.
    AnswerOk();
    EXPECT_EQ(InDialog("BitBtn14",
                       [&] {
                           // 酒水 is no reserved category by itself; holding the bath fee is what
                           // makes its delete refused in the third case.
                           Combo(spszForm, "ComboBox1")->setCurrentText(QStringLiteral("酒水"));
                           Press("BitBtn1", spszForm);
                       }),
              QDialog::Accepted);
    EXPECT_EQ(messages.front().text, QStringLiteral("此项目为系统项目，确定修改吗？"));
    const struct {
        const char* category;  // a category to delete, or none for the bath fee
        const char* message;
    } cases[] = {
        {"基础类", "此项目为系统项目类型，不能删除！"},
        {"服务类", "此项目为系统项目类型，不能删除！"},
        {"酒水", "此商品类型包含系统项目，不能删除！"},
        {nullptr, "此项目为系统项目，不能删除！"},
    };
    // Taken after the move, so the comparison at the end covers only the four refused deletes.
    const QString before = testsupport::DumpRows(Db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        // A case without a category tries to delete the bath fee item itself, through the item
        // button instead of the category button.
        if (c.category) {
            SelectCategory(QString::fromUtf8(c.category));
            Press("BitBtn12");
        } else {
            SelectItem(kBathFeeCode);
            Press("BitBtn15");
        }
        ASSERT_EQ(messages.size(), 1u);  // no question
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
    }
    EXPECT_EQ(testsupport::DumpRows(Db()), before);
    EXPECT_EQ(ItemCodes(), (QStringList{"001", "101", "102"}));
}

TEST_F(GoodsPage, ACategoryGoesWithItsItemsAndLeavesTheirOtherRows) {
    AddCategory(QStringLiteral("小吃"), false);
    for (int i = 1; i <= 5; ++i) {
        const QString code = QStringLiteral("30%1").arg(i);
        AddItem(code, QStringLiteral("小吃"), QStringLiteral("小吃%1").arg(i));
        Exec(QStringLiteral("insert into [商品库存] values (?1,'主仓库',3)"), {code});
    }
    Exec(QStringLiteral("insert into [提成设置] values ('小吃','301','足疗师',1,2,1)"));
    Exec(QStringLiteral("insert into [优惠明细] values ('满百','301','小吃1',0.8)"));
    OpenSettings(SettingsPage::Goods);
    // Eight items (001, 101, 102 and 301 to 305) and four categories make 12 rows here.
    const int rows = Count(QStringLiteral("商品信息")) + Count(QStringLiteral("商品类别"));

    SelectCategory(QStringLiteral("小吃"));
    AnswerCancel();
    Press("BitBtn12");
    // The cancelled question must leave both tables as they were, so that the next press still
    // finds all five items.
    EXPECT_EQ(Count(QStringLiteral("商品信息")) + Count(QStringLiteral("商品类别")), rows);

    AnswerOk();
    Press("BitBtn12");
    ASSERT_EQ(messages.size(), 2u);
    // Index 0 is the question that was cancelled, index 1 the one that was accepted. The list is
    // not cleared between the two presses.
    EXPECT_EQ(messages[1].text,
              QStringLiteral("删除此商品类型将连同属于此商品类型的商品全部删除！真的要删除？"));
    EXPECT_EQ(messages[1].caption, QStringLiteral("删除"));
    // Five items and their category are gone: 12 - 6 leaves 6, the three items and three
    // categories listed below.
    EXPECT_EQ(Count(QStringLiteral("商品信息")) + Count(QStringLiteral("商品类别")), rows - 6);
    EXPECT_EQ(Count(QStringLiteral("商品信息"), QStringLiteral("[项目类别]='小吃'")), 0);
    // The delete touches only items and categories. Stock, commission and scheme rows that name
    // the deleted codes stay behind.
    EXPECT_EQ(Count(QStringLiteral("商品库存")), 5);
    EXPECT_EQ(Count(QStringLiteral("提成设置")), 1);
    EXPECT_EQ(Count(QStringLiteral("优惠明细")), 1);
    EXPECT_EQ(ItemCodes(), (QStringList{"001", "101", "102"}));
    EXPECT_EQ(Column(zorvmsDMForm->ADODS_splb, QStringLiteral("商品类别")),
              (QStringList{"基础类", "服务类", "酒水"}));
}

TEST_F(GoodsPage, TheBathFeeIsModifiedOnlyAfterTheQuestionWithItsWholeRow) {
    // Gives the columns values unlike those of a fresh item, so that a field the dialog fails to
    // load or write back shows up in the final row.
    Exec(
        QStringLiteral("update [商品信息] set [单位]='位',[单位成本]=2.5,[计费方式]='包厢A',"
                       "[允许兑换]=1,[兑换积分]=30,[报警库存]=1.5,[进货标记]=1 where "
                       "[项目编码]='001'"));
    OpenSettings(SettingsPage::Goods);
    SelectItem(kBathFeeCode);
    AnswerCancel();
    Press("BitBtn14");
    // Checked before the accepted press, which puts the dialog on the list of shown ones.
    EXPECT_TRUE(shownDialogs.filter(QStringLiteral("TspszForm")).isEmpty());

    AnswerOk();
    InDialog("BitBtn14", [&] {
        EXPECT_EQ(spszForm->AddMode, 0);
        EXPECT_FALSE(Edit(spszForm, "Edit1")->isEnabled());
        EXPECT_EQ(Edit(spszForm, "Edit1")->text(), QStringLiteral("001"));
        EXPECT_EQ(Combo(spszForm, "ComboBox1")->currentText(), QStringLiteral("基础类"));
        EXPECT_EQ(Edit(spszForm, "Edit3")->text(), QStringLiteral("位"));
        EXPECT_EQ(Money(spszForm, "CurrencyEdit1")->value(), 2.5);
        EXPECT_EQ(Combo(spszForm, "ComboBox2")->currentText(), QStringLiteral("包厢A"));
        // The fixed entry 预设单价 comes first, ahead of the types taken from [钟点计费].
        EXPECT_EQ(Combo(spszForm, "ComboBox2")->itemText(0), QStringLiteral("预设单价"));
        EXPECT_TRUE(Box(spszForm, "CheckBox1")->isChecked());
        EXPECT_TRUE(Box(spszForm, "CheckBox2")->isChecked());
        EXPECT_TRUE(Edit(spszForm, "Edit5")->isEnabled());
        EXPECT_EQ(Edit(spszForm, "Edit5")->text(), QStringLiteral("30"));
        EXPECT_EQ(Edit(spszForm, "Edit4")->text(), QStringLiteral("1.5"));
        // The price is the only field changed. The expected row therefore has 38.0 in its place
        // and everything else as loaded, from the cost 2.5 to the points 30.
        Money(spszForm, "CurrencyEdit2")->setValue(38);
        Press("BitBtn1", spszForm);
    });
    EXPECT_EQ(Item(kBathFeeCode),
              QStringLiteral("001|基础类|浴资|位|2.5|包厢A|38.0|1|1|30|1.5|0.0|0.0"));
}

TEST_F(GoodsPage, ANewItemStartsWithNoStockOrSalesAndAModifyLeavesThem) {
    InDialog("BitBtn13", [&] {
        EXPECT_EQ(Combo(spszForm, "ComboBox2")->currentText(), QStringLiteral("预设单价"));
        EXPECT_EQ(Combo(spszForm, "ComboBox1")->currentText(), QStringLiteral("基础类"));
        EXPECT_FALSE(Edit(spszForm, "Edit5")->isEnabled());
        // The blanks around code, name and unit are cut off before the save: " 201 " is stored as
        // 201.
        TypeItem(" 201 ", " 拖鞋 ");
        Combo(spszForm, "ComboBox1")->setCurrentText(QStringLiteral("酒水"));
        Edit(spszForm, "Edit3")->setText(QStringLiteral(" 双 "));
        Money(spszForm, "CurrencyEdit2")->setValue(12);
        Press("BitBtn1", spszForm);
    });
    // Fields left alone get their defaults: cost 0.0, both marks 0, points 0 and alarm level 0.0.
    // Stock and sales, the last two columns, have no field set here and start at 0.0.
    EXPECT_EQ(Item(QStringLiteral("201")),
              QStringLiteral("201|酒水|拖鞋|双|0.0|预设单价|12.0|0|0|0|0.0|0.0|0.0"));
    EXPECT_EQ(ItemCodes(), (QStringList{"001", "101", "102", "201"}));

    // Stock 7 and sales 3 stand for later business that a modify must not reset. Points 20 are
    // there to be cleared.
    Exec(
        QStringLiteral("update [商品信息] set [当前库存]=7,[销售总数]=3,[允许兑换]=1,[兑换积分]=20 "
                       "where [项目编码]='201'"));
    SelectItem(QStringLiteral("201"));
    InDialog("BitBtn14", [&] {
        // Clearing "允许兑换" empties the points at once.
        Box(spszForm, "CheckBox2")->click();
        EXPECT_EQ(Edit(spszForm, "Edit5")->text(), QStringLiteral("0"));
        EXPECT_FALSE(Edit(spszForm, "Edit5")->isEnabled());
        Box(spszForm, "CheckBox1")->click();
        Edit(spszForm, "Edit2")->setText(QStringLiteral("棉拖鞋"));
        Edit(spszForm, "Edit4")->setText(QStringLiteral("2.5"));
        Press("BitBtn1", spszForm);
    });
    // The cleared exchange mark takes its 20 points with it, while 7.0 and 3.0 survive from the
    // update above.
    EXPECT_EQ(Item(QStringLiteral("201")),
              QStringLiteral("201|酒水|棉拖鞋|双|0.0|预设单价|12.0|1|0|0|2.5|7.0|3.0"));
}

TEST_F(GoodsPage, AnItemIsRefusedInTheOrderOfItsChecksAndNothingIsWritten) {
    // Each of the first five cases mends the fault reported before it and keeps the later ones, so
    // its message shows which check comes first. " 101 " is found as a duplicate because the code
    // is trimmed before the lookup. In the last case the empty alarm level passes, and 1234567890
    // is over the limit of 999999999.
    const struct {
        const char* code;
        const char* name;
        int category;  // the list's entry; -1 none
        const char* alarm;
        const char* points;
        const char* message;
        ui::MsgStyle style;
    } cases[] = {
        {"  ", "  ", -1, "1,5", "", "项目编码不能为空！", ui::MsgStyle::Error},
        {"201", " ", -1, "1,5", "", "项目名称不能为空！", ui::MsgStyle::Error},
        {"201", "拖鞋", -1, "1,5", "", "项目类别不能为空！", ui::MsgStyle::Error},
        {" 101 ", "拖鞋", 0, "1,5", "", "该项目编码已存在！", ui::MsgStyle::Error},
        {"201", "拖鞋", 0, "1,5", "", "输入的不是有效的数字，请重新输入！", ui::MsgStyle::Warning},
        {"201", "拖鞋", 0, "", "1234567890", "兑换积分不能大于999999999！", ui::MsgStyle::Warning},
    };
    const QString before = testsupport::DumpRows(Db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        EXPECT_EQ(InDialog("BitBtn13",
                           [&] {
                               TypeItem(c.code, c.name);
                               Combo(spszForm, "ComboBox1")->setCurrentIndex(c.category);
                               Edit(spszForm, "Edit4")->setText(QString::fromUtf8(c.alarm));
                               // setText works on the disabled points field too, and brings in
                               // text such as "1,5" that the filtering tested further down would
                               // keep out.
                               Edit(spszForm, "Edit5")->setText(QString::fromUtf8(c.points));
                               Press("BitBtn1", spszForm);
                           }),
                  QDialog::Rejected);
        // Several fields are wrong in most cases, yet only the first fault may be reported.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, c.style);
    }
    EXPECT_EQ(testsupport::DumpRows(Db()), before);

    // Typed or pasted, what is no number never gets into the number fields.
    InDialog("BitBtn13", [&] {
        // The letters and the second point are dropped one key at a time, which leaves 1.5.
        QTest::keyClicks(Edit(spszForm, "Edit4"), QStringLiteral("1a.5.x"));
        EXPECT_EQ(Edit(spszForm, "Edit4")->text(), QStringLiteral("1.5"));
        // The field starts disabled because exchange is not ticked, and a disabled field takes no
        // typed keys.
        Edit(spszForm, "Edit5")->setEnabled(true);
        QTest::keyClicks(Edit(spszForm, "Edit5"), QStringLiteral("2.5"));
        // Points are whole numbers: the point of "2.5" is dropped and the digits close up to 25.
        EXPECT_EQ(Edit(spszForm, "Edit5")->text(), QStringLiteral("25"));
        Edit(spszForm, "Edit4")->clear();
        // insert() stands in for pasting, as it puts in the whole text at once.
        Edit(spszForm, "Edit4")->insert(QStringLiteral("abc"));
        EXPECT_EQ(Edit(spszForm, "Edit4")->text(), QString());
    });
}

TEST_F(GoodsPage, TwoItemsMayShareANameButNotACode) {
    const auto add = [&](const char* code) {
        return InDialog("BitBtn13", [&] {
            TypeItem(code, "可乐");
            Press("BitBtn1", spszForm);
        });
    };
    // 101 already bears the name 可乐, so this accepted add shows that a name may repeat. The second
    // add differs in nothing, and only its code is reported.
    EXPECT_EQ(add("103"), QDialog::Accepted);
    EXPECT_EQ(add("103"), QDialog::Rejected);
    EXPECT_EQ(LastMessage().text, QStringLiteral("该项目编码已存在！"));
    // The two are 101 from SetUp and the first 103; the refused add left no third.
    EXPECT_EQ(Count(QStringLiteral("商品信息"), QStringLiteral("[项目名称]='可乐'")), 2);
}

TEST_F(GoodsPage, CategoriesAreAddedAndSwitchedAndANewOneIsOfferedAtOnce) {
    const auto add = [&](const char* name, bool served) {
        return InDialog("BitBtn10", [&] {
            // Every new category starts as one without service, so the callback has to click only
            // when service is wanted.
            EXPECT_TRUE(Child<QRadioButton>(splbForm, QStringLiteral("RadioButton2"))->isChecked());
            Edit(splbForm, "Edit1")->setText(QString::fromUtf8(name));
            if (served) Child<QRadioButton>(splbForm, QStringLiteral("RadioButton1"))->click();
            Press("BitBtn1", splbForm);
        });
    };
    EXPECT_EQ(add("  ", false), QDialog::Rejected);
    EXPECT_EQ(LastMessage().text, QStringLiteral("商品类别名称不能为空！"));
    EXPECT_EQ(add("酒水", false), QDialog::Rejected);
    EXPECT_EQ(LastMessage().text, QStringLiteral("该商品类别名称已存在！"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    EXPECT_EQ(add(" 推拿 ", true), QDialog::Accepted);
    // Neither refused add left a row, and the name " 推拿 " was stored without its blanks.
    EXPECT_EQ(Texts(QStringLiteral("select [商品类别]||[是否需要服务生提供服务] from [商品类别]")),
              (QStringList{"基础类不需要", "服务类需要", "酒水不需要", "推拿需要"}));

    // A reserved category keeps its name; its flag may change.
    SelectCategory(QStringLiteral("基础类"));
    InDialog("BitBtn11", [&] {
        EXPECT_FALSE(Edit(splbForm, "Edit1")->isEnabled());
        EXPECT_TRUE(Child<QRadioButton>(splbForm, QStringLiteral("RadioButton2"))->isChecked());
        Child<QRadioButton>(splbForm, QStringLiteral("RadioButton1"))->click();
        Press("BitBtn1", splbForm);
    });
    EXPECT_EQ(db::AsString(Scalar(QStringLiteral("select [是否需要服务生提供服务] from [商品类别] "
                                                 "where [商品类别]='基础类'"))),
              QStringLiteral("需要"));

    // The item dialog offers the new category now; the filter list after the window reopens.
    InDialog("BitBtn13",
             [&] { EXPECT_GE(Combo(spszForm, "ComboBox1")->findText(QStringLiteral("推拿")), 0); });
    // The filter list is filled when the window opens, so it lacks the new category until
    // OpenSettings runs again.
    EXPECT_EQ(Combo(xtszForm, "ComboBox3")->findText(QStringLiteral("推拿")), -1);
    OpenSettings(SettingsPage::Goods);
    EXPECT_GE(Combo(xtszForm, "ComboBox3")->findText(QStringLiteral("推拿")), 0);
}

TEST_F(GoodsPage, AnItemIsDeletedAfterTheQuestionAndNothingElseGoes) {
    Exec(QStringLiteral("insert into [商品库存] values ('101','主仓库',3)"));
    SelectItem(QStringLiteral("101"));
    AnswerCancel();
    Press("BitBtn15");
    AnswerOk();
    Press("BitBtn15");
    EXPECT_EQ(LastMessage().text, QStringLiteral("确定删除该商品信息吗？"));
    EXPECT_EQ(LastMessage().caption, QStringLiteral("删除"));
    // Two presses removed one item: the cancelled question deleted nothing.
    EXPECT_EQ(ItemCodes(), (QStringList{"001", "102"}));
    // The stock row of the deleted 101 stays in the table.
    EXPECT_EQ(Count(QStringLiteral("商品库存")), 1);
}

TEST_F(GoodsPage, TheFilterShowsOneCategoryWhateverItsName) {
    // The quote in the name is the point of this case: put unescaped into a quoted filter text, it
    // would end that text early.
    AddCategory(QStringLiteral("O'Neil"), false);
    AddItem(QStringLiteral("401"), QStringLiteral("O'Neil"), QStringLiteral("Ale"));
    OpenSettings(SettingsPage::Goods);
    QComboBox* filter = Combo(xtszForm, "ComboBox3");
    EXPECT_EQ(filter->currentText(), QStringLiteral("所有项目"));
    filter->setCurrentText(QStringLiteral("O'Neil"));
    EXPECT_EQ(ItemCodes(), QStringList{"401"});
    filter->setCurrentText(QStringLiteral("酒水"));
    EXPECT_EQ(ItemCodes(), (QStringList{"101", "102"}));
    // Entry 0 is 所有项目, which lifts the filter instead of looking for a category of that name.
    filter->setCurrentIndex(0);
    EXPECT_EQ(ItemCodes(), (QStringList{"001", "101", "102", "401"}));

    // The window opens again with every item shown.
    filter->setCurrentText(QStringLiteral("酒水"));
    xtszForm->reject();
    OpenSettings(SettingsPage::Goods);
    // The same combo box is read after the reopening, so the form has to outlive its closing. Both
    // its entry and the list itself must be back to everything.
    EXPECT_EQ(filter->currentIndex(), 0);
    EXPECT_EQ(ItemCodes(), (QStringList{"001", "101", "102", "401"}));
}

}  // namespace
