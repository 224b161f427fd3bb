// Tests of member levels on the inner page "会员等级设置": the level dialog with its empty
// fields, its daily limit and its refusals, the delete, and a level made here at the till.
#include <QSpinBox>

#include "checkout/syjz.h"
#include "core/card.h"
#include "settings/hydj.h"
#include "settings_fixture.h"
#include "support/rows.h"

namespace {

using testsupport::SettingsFixture;

// Each test starts from one stored level, 金卡, with the Members page open. AddLevel fills in and
// confirms the level dialog, and Level reads the stored row back as one string, so a test can set
// what was typed against what reached the table. The last test carries a level on into the
// checkout window.
class Levels : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // Given by position: name, points 100, goods ratio 0.8, room ratio 0.9, limit on, 2 uses.
        // The row goes in before the page opens, so the level grid starts with it.
        Exec(QStringLiteral("insert into [会员等级] values ('金卡',100,0.8,0.9,1,2)"));
        OpenSettings(SettingsPage::Members);
    }
    QSpinBox* Uses() { return Child<QSpinBox>(hydjForm, QStringLiteral("SpinEdit1")); }
    // Adds a level with the fields given (null: left as the dialog starts).
    int AddLevel(const char* name, const char* points, const char* goods, const char* room,
                 bool limited = false, int uses = 0) {
        // The lambda runs in the open dialog, and the dialog's result comes back to the caller:
        // Accepted for a stored level, Rejected for a refused one.
        return InDialog("BitBtn29", [&] {
            Edit(hydjForm, "Edit1")->setText(QString::fromUtf8(name));
            // An empty string is not null: it does clear the field, which is how the cases test
            // blank numbers.
            if (points) Edit(hydjForm, "Edit2")->setText(QString::fromUtf8(points));
            if (goods) Edit(hydjForm, "Edit3")->setText(QString::fromUtf8(goods));
            if (room) Edit(hydjForm, "Edit4")->setText(QString::fromUtf8(room));
            // The box goes before the count, since clearing it by hand resets the count to 0; in
            // the other order the wanted number could be lost before the save.
            Box(hydjForm, "CheckBox1")->setChecked(limited);
            Uses()->setValue(uses);
            Press("BitBtn1", hydjForm);
        });
    }
    // Joins five columns with '|', so 金卡 as set up reads "100|0.8|0.9|1|2". In SQL one NULL would
    // make the whole joined text NULL, so a match also shows that none of the five is NULL.
    QString Level(const QString& name) {
        return db::AsString(Scalar(QStringLiteral("select [初始积分]||'|'||[商品打折]||'|'||"
                                                  "[房间费打折]||'|'||[限制使用]||'|'||[限制次数] "
                                                  "from [会员等级] where [会员等级]=?1"),
                                   {name}));
    }
};

TEST_F(Levels, EmptyFieldsStoreTheirEmptyValuesAndALimitWithoutUsesIsNone) {
    InDialog("BitBtn29", [&] {
        // Both ratios start at 1, which is what the row with null fields stores.
        EXPECT_EQ(Edit(hydjForm, "Edit3")->text(), QStringLiteral("1"));
        EXPECT_EQ(Edit(hydjForm, "Edit4")->text(), QStringLiteral("1"));
        EXPECT_FALSE(Box(hydjForm, "CheckBox1")->isChecked());
        // The count is open on a new dialog although the limit is off; it is locked when the box
        // is cleared by hand, as the next test shows.
        EXPECT_TRUE(Uses()->isEnabled());
    });
    // Blank points store 0, and a blank ratio or a lone "." stores 1. A limit with 0 uses is
    // stored as no limit, so 铜卡 ends in 0|0, while 铁卡 with 3 uses keeps 1|3. A goods ratio above
    // 1, here 1.5, is accepted for a level.
    const struct {
        const char* name;
        const char* points;
        const char* goods;
        const char* room;
        bool limited;
        int uses;
        const char* stored;
    } cases[] = {
        {" 银卡 ", "", "", ".", false, 0, "0|1.0|1.0|0|0"},
        {"铜卡", "50", "1.5", "0.75", true, 0, "50|1.5|0.75|0|0"},
        {"铁卡", nullptr, nullptr, nullptr, true, 3, "0|1.0|1.0|1|3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddLevel(c.name, c.points, c.goods, c.room, c.limited, c.uses),
                  QDialog::Accepted);
        // " 银卡 " is looked up without its blanks, so this passes only if the dialog trims the name
        // before storing it.
        EXPECT_EQ(Level(QString::fromUtf8(c.name).trimmed()), QString::fromUtf8(c.stored));
    }
    // Read from the grid's dataset and not from the table, so it also shows that the grid follows
    // each save.
    EXPECT_EQ(Column(zorvmsDMForm->ADODS_hydj, QStringLiteral("会员等级")),
              (QStringList{"金卡", "银卡", "铜卡", "铁卡"}));
}

TEST_F(Levels, ClearingTheLimitSetsTheUsesToZeroAtOnce) {
    Select(zorvmsDMForm->ADODS_hydj, QStringLiteral("会员等级"), QStringLiteral("金卡"));
    InDialog("BitBtn30", [&] {
        // Modifying a level cannot rename it; members carry the level by its name.
        EXPECT_FALSE(Edit(hydjForm, "Edit1")->isEnabled());
        EXPECT_EQ(Edit(hydjForm, "Edit2")->text(), QStringLiteral("100"));
        EXPECT_EQ(Edit(hydjForm, "Edit3")->text(), QStringLiteral("0.8"));
        EXPECT_TRUE(Box(hydjForm, "CheckBox1")->isChecked());
        EXPECT_EQ(Uses()->value(), 2);
        EXPECT_TRUE(Uses()->isEnabled());
        // click() emits clicked as well as toggled, as an operator's click does; setChecked()
        // would emit toggled only.
        Box(hydjForm, "CheckBox1")->click();
        EXPECT_EQ(Uses()->value(), 0);
        EXPECT_FALSE(Uses()->isEnabled());
        Edit(hydjForm, "Edit3")->setText(QStringLiteral("0.7"));
        Press("BitBtn1", hydjForm);
    });
    // Points 100 and room ratio 0.9 were not touched and must survive the save; the limit 1|2 has
    // become 0|0.
    EXPECT_EQ(Level(QStringLiteral("金卡")), QStringLiteral("100|0.7|0.9|0|0"));
}

TEST_F(Levels, ALevelIsRefusedWithoutNameTwiceOrWithAFieldThatIsNoNumber) {
    // setText puts "1,0" and the ten digits in whole, so the save has to catch them. 1234567890 is
    // a valid number but above the cap of 999999999, hence its own message.
    const struct {
        const char* name;
        const char* points;
        const char* goods;
        const char* message;
        ui::MsgStyle style;
    } cases[] = {
        {"  ", "", "", "会员等级不能为空！", ui::MsgStyle::Error},
        {"金卡", "", "", "该会员等级已存在！", ui::MsgStyle::Error},
        {"银卡", "1,0", "", "输入的不是有效的数字，请重新输入！", ui::MsgStyle::Warning},
        {"银卡", "", "0,8", "输入的不是有效的数字，请重新输入！", ui::MsgStyle::Warning},
        {"银卡", "1234567890", "", "初始积分不能大于999999999！", ui::MsgStyle::Warning},
    };
    // Compared again after the loop, so a refusal that still wrote a row would show up.
    const QString before = testsupport::DumpRows(Db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        EXPECT_EQ(AddLevel(c.name, c.points, c.goods, "1"), QDialog::Rejected);
        // Stops here if there is no message, since the next line reads messages[0].
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, c.style);
    }
    EXPECT_EQ(testsupport::DumpRows(Db()), before);
}

TEST_F(Levels, ALevelIsDeletedAfterTheQuestionAndItsMembersKeepItsName) {
    seed::Member("8001").Level(QStringLiteral("金卡")).Insert(Db());
    Select(zorvmsDMForm->ADODS_hydj, QStringLiteral("会员等级"), QStringLiteral("金卡"));
    // The first press is answered with cancel and must leave the level in place; the same row is
    // then deleted by the second press.
    AnswerCancel();
    Press("BitBtn31");
    EXPECT_EQ(Count(QStringLiteral("会员等级")), 1);
    AnswerOk();
    Press("BitBtn31");
    EXPECT_EQ(LastMessage().text, QStringLiteral("确定删除该等级信息吗？"));
    EXPECT_EQ(LastMessage().caption, QStringLiteral("删除"));
    EXPECT_EQ(Count(QStringLiteral("会员等级")), 0);
    // The member row keeps the text 金卡 although no such level exists any more: the delete does not
    // reach into the members.
    EXPECT_EQ(Texts(QStringLiteral("select [会员等级] from [会员信息]")), QStringList{"金卡"});
    // Modify and delete on an empty grid do nothing.
    messages.clear();
    Press("BitBtn30");
    Press("BitBtn31");
    EXPECT_TRUE(messages.empty());
}

TEST_F(Levels, TheTillAppliesTheLevelsGoodsRatioAndDailyLimit) {
    EXPECT_EQ(AddLevel("银卡", "", "0.8", "0.9", true, 2), QDialog::Accepted);
    // Looks the level up by name in the database, so it sees what the dialog has just saved.
    const MemberLevel level = ReadMemberLevel(QStringLiteral("银卡"));
    EXPECT_TRUE(level.found);
    EXPECT_EQ(level.dailyUses, 2);

    seed::Member("8001")
        .Name("张三")
        .Kind("折扣卡")
        .Level("银卡")
        .State("可用")
        .Permanent(true)
        .Password("")
        .Insert(Db());
    seed::Tag("A1").Type("普通区").Nature("男").State("占用").Insert(Db());
    seed::Bill("KD1", "A1")
        .Deposit(0)
        .Total(50)
        .Day("2024-03-10")
        .Arrived("2024-03-10 08:30:00")
        .State("正在消费")
        .Insert(Db());
    // The line starts undiscounted, ratio 1 and amount 50, so a changed value can only come from
    // entering the card.
    seed::Line("KD1", "A1", "啤酒")
        .Price(50)
        .Ratio(1)
        .Quantity(1)
        .Amount(50)
        .At("2024-03-10 09:00:00")
        .Waiter("*")
        .Clerk("超级用户")
        .Mode("*")
        .Insert(Db());
    // Modal dialogs that come up on the way are answered with Accepted so that the test does not
    // block. Edit1Exit is called directly because setText moves no focus and so triggers no exit
    // by itself.
    const auto enterCard = [&] {
        OnModal([](QDialog*) { return int(QDialog::Accepted); });
        OpenCheckout(QStringLiteral("A1"));
        Child<QLineEdit>(syjzForm, QStringLiteral("Edit1"))->setText(QStringLiteral("8001"));
        syjzForm->Edit1Exit();
    };
    enterCard();
    ASSERT_EQ(ReadCheckoutLines().size(), 1u);
    EXPECT_EQ(ReadCheckoutLines()[0].ratio, 0.8);
    // 50 × 0.8 = 40. The beer line takes the goods ratio, not the room ratio of 0.9.
    EXPECT_EQ(ReadCheckoutLines()[0].amount, 40);

    // Two bills settled today use the day's limit up.
    for (const char* no : {"ZD202403100001", "ZD202403100002"})
        Exec(QStringLiteral("insert into [结帐单] ([帐单号],[会员编号],[收款日期],[结帐状态]) "
                            "values(?1,'8001','2024-03-10','已结帐')"),
             {QString::fromLatin1(no)});
    messages.clear();
    enterCard();
    // The first number is the level's limit, the second the settled bills found. It is 2 and not
    // 3: entering the card earlier, without settling, did not count as a use.
    EXPECT_EQ(MessageTexts(), QStringList{"此卡每天限制使用2次，今天已使用2次！"});
}

}  // namespace
