// Tests of the personal consumption window: the tree of occupied tags by room type, a tag's
// open lines and total by launch, click and search, the refusals of its launcher and its
// printed list.
#include "frontdesk/xfmx.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "frontdesk/fixture.h"
#include "frontdesk/xfmx_fixture.h"
#include "frontdesk/xfmxreport.h"
#include "support/golden.h"
#include "support/grids.h"

namespace {

using testsupport::GuestConsumptionTest;

// Drives the window from the selected tile through the launcher, against the rooms and lines
// seeded by the fixture's SetUp. It fixes the order of the tree, which the later tests rely on
// when they pick nodes by index.
TEST_F(GuestConsumptionTest, TheTilePopUpShowsTheTreeAndTheTagsLines) {
    CreateForms();
    SelectTile(QStringLiteral("8"));
    OnModal([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("个人消费明细查询"));
        // Four tags are marked occupied, but V1 has no bill and is not counted, which leaves 8, 9
        // and 10.
        EXPECT_EQ(Text("Panel4"), QStringLiteral("在店宾客人数：3个"));
        QStringList types;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            types << Tree()->topLevelItem(i)->text(0);
        // The nature is added in brackets only where the type has one; 贵宾房 has 无 and stands alone.
        // The ladies' hall is listed although it has no occupied tag.
        EXPECT_EQ(types, QStringList({"普通区(男)", "贵宾房", "女宾区(女)"}));
        QTreeWidgetItem* hall = Tree()->topLevelItem(0);
        QStringList tags;
        for (int i = 0; i < hall->childCount(); ++i) tags << hall->child(i)->text(0);
        // Tags sort as text, so "10" comes before "8", whatever the order they were seeded in. The
        // available tag 11 is left out.
        EXPECT_EQ(tags, QStringList({"10", "8", "9"}));
        EXPECT_EQ(Tree()->topLevelItem(1)->child(0)->text(0), QStringLiteral("V1"));
        EXPECT_EQ(Tree()->topLevelItem(2)->childCount(), 0);
        EXPECT_EQ(Tree()->currentItem(), hall->child(1));
        // The total adds the line amounts of the tag: 20 × 1 + 5 × 2 = 30.
        EXPECT_EQ(Text("Label2"), QStringLiteral("消费合计：￥30.00"));
        EXPECT_EQ(Text("Label3"), QStringLiteral("所在包间：8"));
        EXPECT_EQ(Find()->text(), QStringLiteral("8"));
        EXPECT_EQ(Items(), QStringList({"门票|8", "可乐|8"}));
        auto* grid = Child<QTableView>(xfmxForm, QStringLiteral("DBGrid1"));
        testsupport::ExpectLaidOut(grid, 6, 120);
        d->reject();
        return d->result();
    });
    Trigger(Launcher::GuestConsumption);
    EXPECT_EQ(shownDialogs, QStringList({"TxfmxForm"}));
    // The dataset is closed along with the window, so Items() has to be read inside the steps and
    // not after them.
    EXPECT_FALSE(zorvmsDMForm->ADOQ_xfmx.Active());
}

TEST_F(GuestConsumptionTest, ATypeNodeShowsNothingATagNodeItsLines) {
    CreateForms();
    InWindow(QStringLiteral("8"), [&] {
        // Clicking a room type keeps the last tag's lines and label; only a tag node loads new
        // ones.
        ClickNode(Tree()->topLevelItem(0));
        EXPECT_EQ(Text("Label3"), QStringLiteral("所在包间：8"));
        EXPECT_EQ(Items(), QStringList({"门票|8", "可乐|8"}));
        // By text order the children are 10, 8 and 9, so index 2 is tag 9 and index 0 below is tag
        // 10.
        ClickNode(Tree()->topLevelItem(0)->child(2));
        EXPECT_EQ(Text("Label2"), QStringLiteral("消费合计：￥88.00"));
        EXPECT_EQ(Text("Label3"), QStringLiteral("所在包间：9"));
        EXPECT_EQ(Items(), QStringList({"足疗|9"}));
        // The search field keeps the tag it was launched on.
        EXPECT_EQ(Find()->text(), QStringLiteral("8"));
        // A tag without lines shows a total of nothing.
        ClickNode(Tree()->topLevelItem(0)->child(0));
        EXPECT_EQ(Text("Label2"), QStringLiteral("消费合计：￥0.00"));
        EXPECT_TRUE(Items().isEmpty());
    });
}

TEST_F(GuestConsumptionTest, EnterFindsATagInTheTree) {
    CreateForms();
    InWindow(QStringLiteral("8"), [&] {
        // The cases share one window and build on each other: a search without a hit must leave
        // what the case before it showed, so their order matters. Blanks around the text are
        // ignored, "99" and the empty text keep tag 9, and a room type's name moves the current
        // node but leaves the lines of tag 10.
        const struct {
            const char* typed;
            const char* shown;    // the tag whose lines are shown afterwards
            const char* current;  // the tree's current node
        } cases[] = {{" 9 ", "9", "9"},
                     {"99", "9", "9"},
                     {"", "9", "9"},
                     {"10", "10", "10"},
                     {"贵宾房", "10", "贵宾房"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            Find()->setText(QString::fromUtf8(c.typed));
            emit Find()->returnPressed();
            EXPECT_EQ(Text("Label3"), QStringLiteral("所在包间：") + QString::fromLatin1(c.shown));
            EXPECT_EQ(Tree()->currentItem()->text(0), QString::fromUtf8(c.current));
        }
    });
    // A search that finds nothing stays silent.
    EXPECT_TRUE(messages.empty());
}

TEST_F(GuestConsumptionTest, TheLauncherNeedsAnOccupiedTileWithAnOpenBill) {
    CreateForms();
    const struct {
        const char* tag;
        const char* message;  // null: none
    } cases[] = {
        {"", "请选择手牌后查看消费明细！"},
        {"11", "不能对处于非占用状态的手牌进行此项操作！"},
        {"X", "不能对处于非占用状态的手牌进行此项操作！"},
        {"V1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        messages.clear();
        LaunchGuestConsumption(QString::fromLatin1(c.tag));
        if (c.message) {
            // Asserted and not just expected, because LastMessage() needs a message to read.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(LastMessage().text, QString::fromUtf8(c.message));
            EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
    EXPECT_TRUE(shownDialogs.isEmpty());
}

TEST_F(GuestConsumptionTest, AReopenedTagShowsOnlyItsOpenLines) {
    // Tag 10 settled on its own and opened again under the same bill number.
    seed::Bill(kBill, QStringLiteral("10")).Total(50).Settled(true).Insert(Db());
    // The settled line shares bill number and tag with the open one, so only its settled flag
    // keeps it out; otherwise the total would be 65 and not 15.
    AddLine("10", "旧账", 50, 1, true);
    AddLine("10", "茶水", 15, 1);
    CreateForms();
    InWindow(QStringLiteral("10"), [&] {
        EXPECT_EQ(Text("Label2"), QStringLiteral("消费合计：￥15.00"));
        EXPECT_EQ(Items(), QStringList({"茶水|10"}));
        // Tag 10 now has two rows under the bill, one settled and one open, and still counts as
        // one guest.
        EXPECT_EQ(Text("Panel4"), QStringLiteral("在店宾客人数：3个"));
    });
}

TEST_F(GuestConsumptionTest, ThePrintedListHasTheLinesAndTheirSums) {
    CreateForms();
    InWindow(QStringLiteral("8"), [&] {
        // Printing happens while the window is open, as the lines of tag 8 are loaded only that
        // long. The rendered page is then compared with the stored picture.
        Child<QPushButton>(xfmxForm, QStringLiteral("BitBtn1"))->click();
        EXPECT_TRUE(
            testsupport::MatchesGolden(xfmxreportForm->Rendered(), QStringLiteral("xfmxreport")));
    });
}

}  // namespace
