// Tests of add consumption: the launcher's refusals, choosing items from the goods list, the
// search and the tree, the lines, slip rows and tag total an add writes, and the slip.
#include "frontdesk/zjxf.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "frontdesk/fixture.h"
#include "frontdesk/xfdjreport.h"
#include "support/golden.h"
#include "support/grids.h"

namespace {

// Tests seed an occupied tag, call CreateForms and then work inside OpenSheet, which runs their
// steps while the sheet is open. Stored results are mostly read straight from the tables, so they
// do not depend on what the sheet displays.
class AddConsumptionTest : public testsupport::FrontDeskFixture {
protected:
    // A control of the add-consumption sheet by its name.
    template <class T>
    static T* F(const char* name) {
        // Looks the control up anew on each call through zjxfForm, so it can only be used once
        // CreateForms has run.
        return Child<T>(zjxfForm, QString::fromLatin1(name));
    }
    // Opens the sheet on the tile through the toolbar, runs the steps on it and leaves it with
    // "退出".
    void OpenSheet(const QString& tagNo, std::function<void()> steps) {
        // The launcher acts on the selected tile, so the tile is selected first. The steps are
        // registered before the trigger because opening the sheet runs them.
        SelectTile(tagNo);
        OnModal([steps](QDialog* d) {
            EXPECT_EQ(d, zjxfForm);
            steps();
            zjxfForm->BitBtn6Click();
            return zjxfForm->result();
        });
        Trigger(Launcher::AddConsumption);
    }
    // Clicks the goods row of the item code.
    static void Choose(const QString& code) {
        // Locate only moves the current row; the click handler then takes that row over as the
        // chosen item. If the code is missing, the ASSERT ends this helper before the click, but
        // the calling test goes on.
        ASSERT_TRUE(zorvmsDMForm->ADODS_xmqd.Locate(QStringLiteral("项目编码"), code));
        zjxfForm->DBGrid1CellClick();
    }
    // The total stored on the bill row of tag 8, for comparison with the sum over the lines in
    // GridTotal.
    double TagTotal() {
        return db::AsFloat(Scalar(
            QStringLiteral("select [消费金额] from [顾客开单] where [帐单号]=?1 and [手牌号]='8'"),
            {kBill}));
    }
    // The sum of the amounts the lines grid shows.
    static double GridTotal() {
        // Adds up the line amounts as stored, already rounded, so a total built from unrounded
        // amounts could differ from it.
        db::Dataset& lines = zorvmsDMForm->ADOQ_gkxf;
        double sum = 0;
        for (int r = 0; r < lines.RecordCount(); ++r)
            sum += db::AsFloat(lines.ValueAt(r, lines.FieldIndex(QStringLiteral("金额"))));
        return sum;
    }
    static QStringList GoodsCodes() {
        db::Dataset& goods = zorvmsDMForm->ADODS_xmqd;
        QStringList codes;
        // Column 0 of the goods list is the item code. Only rows that pass the current search are
        // returned.
        for (int r = 0; r < goods.RecordCount(); ++r) codes << db::AsString(goods.ValueAt(r, 0));
        return codes;
    }
};

TEST_F(AddConsumptionTest, EachAddBooksALineASlipRowAndTheNewTagTotal) {
    SeedOccupiedTag();
    CreateForms();
    // Amounts are rounded per line to two decimals, and an exact half goes to the even digit: 1 ×
    // 0.125 is booked as 0.12, 3 × 0.125 = 0.375 as 0.38. An empty quantity is booked as 0 and the
    // field then shows 0.
    const struct {
        const char* code;
        const char* quantity;  // as typed
        const char* line;      // item|price|quantity|amount|billing mode
        const char* field;     // the quantity field afterwards
    } cases[] = {
        {"102", "2", "Hot Tea|12.5|2|25|预设单价", "2"},
        {"103", "1", "糖|0.125|1|0.12|预设单价", "1"},
        {"103", "3", "糖|0.125|3|0.38|预设单价", "3"},
        {"101", "", "Coke|5|0|0|预设单价", "0"},
        {"101", "0.5", "Coke|5|0.5|2.5|预设单价", "0.5"},
    };
    OpenSheet(QStringLiteral("8"), [&] {
        EXPECT_EQ(F<QLabel>("Label3")->text(), QStringLiteral("8"));
        EXPECT_EQ(F<QLabel>("Panel4")->text(), QStringLiteral("8包间  消费清单"));
        EXPECT_EQ(F<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
        EXPECT_EQ(zjxfForm->OpenBillNo, kBill);
        // The seeded tag already has one line, so the grid is always one row ahead of the slip.
        EXPECT_EQ(zorvmsDMForm->ADOQ_gkxf.RecordCount(), 1);
        int slipRows = 0;
        for (const auto& c : cases) {
            Choose(QString::fromLatin1(c.code));
            F<QLineEdit>("Edit2")->setText(QString::fromLatin1(c.quantity));
            zjxfForm->BitBtn7Click();
            ++slipRows;
            // The highest number is the line just written, so each case checks its own line and
            // not an earlier one of the same item.
            EXPECT_EQ(
                Rows(QStringLiteral("select [消费项目],[项目单价],[消费数量],[消费金额],[计费方式] "
                                    "from [顾客消费] order by [编号] desc limit 1")),
                QStringList(QString::fromUtf8(c.line)))
                << c.code << " " << c.quantity;
            EXPECT_EQ(F<QLineEdit>("Edit2")->text(), QString::fromLatin1(c.field)) << c.quantity;
            EXPECT_EQ(Count(QStringLiteral("新增消费")), slipRows);
            // The grid shows the new line and the bill row holds the sum of the lines.
            EXPECT_EQ(zorvmsDMForm->ADOQ_gkxf.RecordCount(), slipRows + 1);
            EXPECT_DOUBLE_EQ(TagTotal(), GridTotal()) << c.code << " " << c.quantity;
        }
        // 20 is the line the tag was seeded with. The Coke with the empty quantity adds 0, which
        // makes 48 in all.
        EXPECT_DOUBLE_EQ(TagTotal(), 20 + 25 + 0.12 + 0.38 + 2.5);
        // The choice stays: "加单" again books the same item once more.
        F<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
        zjxfForm->BitBtn1Click();
        // Two Coke lines came from the table of cases, with quantities 0 and 0.5; this one is the
        // third.
        EXPECT_EQ(Count(QStringLiteral("顾客消费"), QStringLiteral("[消费项目]='Coke'")), 3);
    });
    EXPECT_TRUE(messages.empty()) << MessageTexts().join(QLatin1Char('\n')).toStdString();
    // The first slip row belongs to the first case. Selecting every column means that a column
    // added to the table changes this expectation too.
    EXPECT_EQ(Rows(QStringLiteral("select * from [新增消费] limit 1")),
              QStringList("KD202403100001|8|Hot Tea|12.5|2|25|*|2024-03-10 10:00:00|超级用户"));
    // The columns the slip check does not cover: a new line starts with a discount ratio of 1 and
    // is not settled.
    EXPECT_EQ(
        Rows(QStringLiteral("select [帐单号],[手牌号],[打折比例],[消费时间],[服务生],[记帐人],"
                            "[结帐标志] from [顾客消费] where [消费项目]='Hot Tea'")),
        QStringList("KD202403100001|8|1|2024-03-10 10:00:00|*|超级用户|0"));
    // Leaving the sheet closes both datasets it worked with.
    EXPECT_FALSE(zorvmsDMForm->ADOQ_gkxf.Active());
    EXPECT_FALSE(zorvmsDMForm->ADODS_xmqd.Active());
}

TEST_F(AddConsumptionTest, TheLinesShowTheirConsumptionTimesWhole) {
    SeedOccupiedTag();
    CreateForms();
    OpenSheet(QStringLiteral("8"), [&] {
        auto* lines = F<QTableView>("DBGrid2");
        // The field index doubles as the grid column, which holds as long as the grid shows the
        // fields in dataset order.
        const int time = zorvmsDMForm->ADOQ_gkxf.FieldIndex(QStringLiteral("消费时间"));
        // Row 0 is measured next, so the grid must have at least one line.
        ASSERT_GT(lines->model()->rowCount(), 0);
        EXPECT_GE(lines->columnWidth(time), testsupport::CellNeeds(lines, 0, time));
        testsupport::ExpectLaidOut(lines, time, 120);
    });
}

TEST_F(AddConsumptionTest, ATimeBilledItemCarriesItsBillingTypeIntoTheLine) {
    SeedOccupiedTag();
    // With the category set to need no attendant, the add goes straight through to the line
    // instead of involving the technicians.
    Exec(QStringLiteral(
        "update [商品类别] set [是否需要服务生提供服务]='不需要' where [商品类别]='服务类'"));
    CreateForms();
    OpenSheet(QStringLiteral("8"), [&] {
        Choose(QStringLiteral("202"));
        zjxfForm->BitBtn7Click();
    });
    EXPECT_EQ(Rows(QStringLiteral("select [计费方式] from [顾客消费] where [消费项目]='钟点按摩'")),
              QStringList("按摩计时"));
}

// Three refusals come from the launcher, before the sheet opens; the last comes from the add
// button, when no item has been chosen.
TEST_F(AddConsumptionTest, TheLauncherAndTheAddRefuseWhatCannotBeBooked) {
    SeedOccupiedTag();
    // Tag 10 is marked occupied but has no open bill: lines on it would be lost to checkout.
    AddTag(QStringLiteral("10"), QStringLiteral("普通区"), QStringLiteral("男"),
           QStringLiteral("占用"));
    CreateForms();
    const struct {
        const char* tile;
        const char* message;
    } cases[] = {
        {"", "请选择手牌后增加消费！"},
        {"9", "不能对处于非占用状态的手牌进行此项操作！"},
        {"10", "不能对处于非占用状态的手牌进行此项操作！"},
    };
    for (const auto& c : cases) {
        messages.clear();
        // The selection would otherwise stay from the case before, and the first case needs no
        // tile selected at all.
        mainForm->board().ClearSelectedTag();
        if (*c.tile) SelectTile(QString::fromLatin1(c.tile));
        Trigger(Launcher::AddConsumption);
        ASSERT_EQ(messages.size(), 1u) << c.tile;
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message)) << c.tile;
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
    }
    // None of the refused launches got as far as opening the sheet.
    EXPECT_TRUE(shownDialogs.isEmpty());

    // The database as it stands before the sheet opens. Opening it, being refused and leaving it
    // must together change nothing.
    const QStringList before = Snapshot();
    OpenSheet(QStringLiteral("8"), [&] {
        messages.clear();
        zjxfForm->BitBtn7Click();
        EXPECT_EQ(MessageTexts(), QStringList("请点击选择消费商品！"));
    });
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(AddConsumptionTest, AQuantityNoTillCanMeanIsRefusedAndNothingIsBooked) {
    SeedOccupiedTag();
    // A price high enough that the largest permitted quantity breaks the limit on the amount, so
    // that check is reached on its own.
    AddGoods(QStringLiteral("104"), QStringLiteral("酒水"), QStringLiteral("Lobster"), 50000);
    CreateForms();
    const struct {
        const char* code;
        const char* quantity;  // as it stands in the field
        const char* message;
    } cases[] = {
        {"101", "1,5", "消费数量“1,5”不是有效的数字：只能输入数字和一个小数点！"},
        {"101", "1.2.3", "消费数量“1.2.3”不是有效的数字：只能输入数字和一个小数点！"},
        {"101", ".", "消费数量“.”不是有效的数字：只能输入数字和一个小数点！"},
        {"101", "abc", "消费数量“abc”不是有效的数字：只能输入数字和一个小数点！"},
        {"101", "-1", "消费数量“-1”不是有效的数字：只能输入数字和一个小数点！"},
        {"101", "99999999", "消费数量不能大于9999！"},
        {"101", "10000", "消费数量不能大于9999！"},
        // 9999 at 50000.00 is a line of 499,950,000.00.
        {"104", "9999", "消费金额不能大于99999999.99！"},
    };
    OpenSheet(QStringLiteral("8"), [&] {
        // Taken after the sheet has opened, so the comparison covers only what the refused adds
        // do.
        const QStringList before = Snapshot();
        for (const auto& c : cases) {
            messages.clear();
            // Chosen again for every case, because the last one needs the expensive item instead
            // of Coke.
            Choose(QString::fromLatin1(c.code));
            // Setting the text directly puts in what typing would not let through, such as
            // 99999999, of which key presses keep five digits. The add therefore has to check the
            // quantity itself.
            F<QLineEdit>("Edit2")->setText(QString::fromLatin1(c.quantity));
            zjxfForm->BitBtn7Click();
            EXPECT_EQ(MessageTexts(), QStringList(QString::fromUtf8(c.message))) << c.quantity;
            EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
            EXPECT_EQ(F<QLineEdit>("Edit2")->text(), QString::fromLatin1(c.quantity)) << "left as typed";
        }
        EXPECT_EQ(Snapshot(), before) << "a refused entry books nothing";
        // The bound itself is a quantity a till takes.
        messages.clear();
        Choose(QStringLiteral("101"));
        // 9999 × 5 = 49995, far below the limit on the amount, so only the limit on the quantity
        // is at stake.
        F<QLineEdit>("Edit2")->setText(QStringLiteral("9999"));
        zjxfForm->BitBtn7Click();
        EXPECT_TRUE(messages.empty()) << MessageTexts().join(QLatin1Char('\n')).toStdString();
    });
    EXPECT_EQ(Rows(QStringLiteral("select [消费项目],[消费数量],[消费金额] from [顾客消费] order "
                                  "by [编号] desc limit 1")),
              QStringList("Coke|9999|49995"));
}

TEST_F(AddConsumptionTest, TypingKeepsOnlyWhatCanBecomeAQuantity) {
    SeedOccupiedTag();
    CreateForms();
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"1a2", "12"},          // letters are dropped
        {"1.2.3", "1.23"},      // one decimal point
        {"-3", "3"},            // no negative quantity
        {"1,5", "1,5"},         // a comma stays, for the add to refuse, never read as 15
        {"99999999", "99999"},  // one digit more than the bound, then the field is full
    };
    OpenSheet(QStringLiteral("8"), [&] {
        for (const auto& c : cases) {
            // Keys are inserted into what is already there, so the field is emptied before each
            // case.
            F<QLineEdit>("Edit2")->clear();
            // Sent as single key presses, so each character is judged on its own: in "1.2.3" the
            // second point is dropped and the 3 after it is still taken, giving 1.23.
            QTest::keyClicks(F<QLineEdit>("Edit2"), QString::fromLatin1(c.typed));
            EXPECT_EQ(F<QLineEdit>("Edit2")->text(), QString::fromLatin1(c.shown)) << c.typed;
        }
    });
}

TEST_F(AddConsumptionTest, TheSearchAndTheTreeChooseItems) {
    SeedOccupiedTag();
    AddGoods(QStringLiteral("300"), QStringLiteral("酒水"), QStringLiteral("It's 1"), 3);
    CreateForms();
    OpenSheet(QStringLiteral("8"), [&] {
        EXPECT_EQ(GoodsCodes(), QStringList({"001", "101", "102", "103", "201", "202", "300"}));
        // Code and name are both searched: "1" finds five codes and, by its name, the item 300,
        // but not 202. " tea " finds Hot Tea, so outer blanks and letter case do not count. A
        // quote and an asterisk are plain characters.
        const struct {
            const char* text;
            QStringList codes;
        } searches[] = {
            {"1", {"001", "101", "102", "103", "201", "300"}},
            {" tea ", {"102"}},
            {"'s", {"300"}},
            {"*", {}},
            {"", {"001", "101", "102", "103", "201", "202", "300"}},
        };
        for (const auto& s : searches) {
            // Setting the text is enough; the list follows the field with no button pressed.
            F<QLineEdit>("Edit1")->setText(QString::fromUtf8(s.text));
            EXPECT_EQ(GoodsCodes(), s.codes) << s.text;
        }

        QTreeWidget* tree = F<QTreeWidget>("TreeView1");
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree->topLevelItem(0);
        EXPECT_EQ(root->text(0), QStringLiteral("全部商品"));
        EXPECT_TRUE(root->isExpanded());
        QStringList categories;
        for (int i = 0; i < root->childCount(); ++i) categories << root->child(i)->text(0);
        EXPECT_EQ(categories, QStringList({"基础类", "服务类", "酒水"}));
        // The third category is 酒水, as the list checked just above shows.
        QTreeWidgetItem* drinks = root->child(2);
        QStringList leaves;
        for (int i = 0; i < drinks->childCount(); ++i) leaves << drinks->child(i)->text(0);
        // The leaves show the price with two decimals, so 0.125 appears as 0.12.
        EXPECT_EQ(leaves, QStringList({"101:Coke ￥5.00", "102:Hot Tea ￥12.50", "103:糖 ￥0.12",
                                       "300:It's 1 ￥3.00"}));

        // A leaf chooses its item with the whole name and the price as stored.
        zjxfForm->TreeView1MouseDown(drinks->child(2));
        EXPECT_EQ(QStringList({zjxfForm->ItemCode, zjxfForm->ItemName}),
                  QStringList({"103", "糖"}));
        // The price must not be read back from the label: three at 0.12 would make 0.36, while the
        // stored 0.125 gives 0.38.
        EXPECT_DOUBLE_EQ(zjxfForm->ItemPrice, 0.125);
        zjxfForm->TreeView1MouseDown(drinks->child(1));
        // The name contains a blank and must not be cut at it.
        EXPECT_EQ(zjxfForm->ItemName, QStringLiteral("Hot Tea"));
        // A category, the root or empty space clears the choice.
        for (QTreeWidgetItem* miss : {drinks, root, static_cast<QTreeWidgetItem*>(nullptr)}) {
            // An item is chosen afresh before each miss, so the empty code can only be the work of
            // that miss.
            zjxfForm->TreeView1MouseDown(drinks->child(1));
            zjxfForm->TreeView1MouseDown(miss);
            EXPECT_TRUE(zjxfForm->ItemCode.isEmpty());
        }
        // A double click on a leaf books it.
        zjxfForm->TreeView1MouseDown(drinks->child(1));
        // As with a real double click, the press that chooses the item comes before the double
        // click that books it.
        zjxfForm->TreeView1DblClick(drinks->child(1));
    });
    EXPECT_EQ(Count(QStringLiteral("顾客消费"), QStringLiteral("[消费项目]='Hot Tea'")), 1);
    EXPECT_FALSE(zorvmsDMForm->ADODS_xmqd.Filtered());
}

TEST_F(AddConsumptionTest, TheSlipListsWhatWasBookedAndGrowsWithItsRows) {
    SeedOccupiedTag();
    CreateForms();
    OpenSheet(QStringLiteral("8"), [&] {
        // No item has been added yet, so the slip is refused with this one message.
        zjxfForm->BitBtn4Click();
        EXPECT_EQ(MessageTexts(), QStringList("本次消费项目为空！"));
        for (const char* code : {"101", "102", "103"}) {
            Choose(QString::fromLatin1(code));
            F<QLineEdit>("Edit2")->setText(QStringLiteral("2"));
            zjxfForm->BitBtn7Click();
        }
        zjxfForm->BitBtn4Click();
    });
    const report::Pages& pages = xfdjreportForm->Rendered();
    // Guards the access to pages[0] below.
    ASSERT_EQ(pages.Count(), 1);
    EXPECT_DOUBLE_EQ(pages.pages[0].width, 58);
    // The page grows by 6 for each row on top of a fixed 44, so three rows give 62.
    EXPECT_DOUBLE_EQ(pages.pages[0].height, 6 * 3 + 44);
    EXPECT_TRUE(testsupport::MatchesGolden(pages, QStringLiteral("xfdjreport")));

    // The next showing of the sheet starts an empty slip.
    OpenSheet(QStringLiteral("8"), [&] {
        // The rows printed above still belong to the same tag, so the message shows that the slip
        // covers one showing of the sheet, not the whole bill.
        messages.clear();
        zjxfForm->BitBtn4Click();
        EXPECT_EQ(MessageTexts(), QStringList("本次消费项目为空！"));
    });
}

TEST_F(AddConsumptionTest, AFailingButtonShowsTheErrorAndBooksNothing) {
    SeedOccupiedTag();
    // The category is marked as needing an attendant, so adding item 201 has to read the
    // technicians, the table this case takes away.
    AddCategory(QStringLiteral("服务类"), true);
    CreateForms();
    const struct {
        const char* button;
        const char* code;   // the item chosen first
        const char* table;  // the table that cannot be read
    } cases[] = {
        {"BitBtn4", "101", "新增消费"},  // the slip
        {"BitBtn7", "201", "技师"},      // the technicians for a service
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const QString table = QString::fromUtf8(c.table);
        OpenSheet(QStringLiteral("8"), [&] {
            Choose(QString::fromLatin1(c.code));
            // Counted before the table is renamed, as the state the failing button must preserve.
            const int lines = Count(QStringLiteral("顾客消费"));
            // Renaming the table makes the next read of it fail, without touching its rows.
            Exec(QStringLiteral("alter table [%1] rename to [暂无]").arg(table));
            messages.clear();
            // Clicks the real button instead of calling the handler, so the error passes through
            // whatever the button is connected to. It must end in a message, not in an exception
            // that leaves the click.
            EXPECT_NO_THROW(Child<QPushButton>(zjxfForm, QString::fromLatin1(c.button))->click());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
            EXPECT_EQ(Count(QStringLiteral("顾客消费")), lines);
            // The name is put back before the sheet is left, so closing it and the next case find
            // the tables complete.
            Exec(QStringLiteral("alter table [暂无] rename to [%1]").arg(table));
        });
    }
}

}  // namespace
