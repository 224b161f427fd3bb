// Tests of room types and tags on the first page of the settings window: the room-type
// dialog and its board page, the single-tag and batch dialogs, the deletes of types and tags
// in and out of use, and the tag filter.
#include <QtTest/QTest>

#include "settings/fjlx.h"
#include "settings/plspfj.h"
#include "settings/spfj.h"
#include "settings_fixture.h"

namespace {

using testsupport::SettingsFixture;

// Drives the room and tag page through its buttons and checks the database, the dataset lists, the
// main window's board and its counters together. The helpers fill a dialog and return its result,
// so a refusal shows as Rejected. A test adds its own rows first and then calls Open; rows changed
// by SQL after that are seen by the window only where it reads the database again.
class RoomsAndTags : public SettingsFixture {
protected:
    // The house: a room type with three tags, and an empty one.
    void SetUp() override {
        // Does not open the window, because many tests need more types or tags before the board is
        // built.
        SettingsFixture::SetUp();
        seed::BillingType("包厢").Insert(Db());
        seed::BillingType("大厅").Insert(Db());
        AddRoomType(QStringLiteral("普通"), QStringLiteral("男"));
        AddRoomType(QStringLiteral("足疗"), QStringLiteral("无"));
        AddTag(QStringLiteral("1"), QStringLiteral("普通"), QStringLiteral("男"));
        // The disabled tag makes the counters tell total and available apart: three tags, two of
        // them available.
        AddTag(QStringLiteral("2"), QStringLiteral("普通"), QStringLiteral("男"), "停用");
        AddTag(QStringLiteral("3"), QStringLiteral("普通"), QStringLiteral("男"));
    }
    // The board is rebuilt from the database first, so that the pages and tiles match the rows a
    // test has just inserted when the settings window opens.
    void Open() {
        RebuildBoard();
        OpenSettings();
    }
    // Runs the room-type dialog from "添加类型" with the fields given.
    int AddType(const QString& name, const QString& nature, const char* capacity = "") {
        // The steps run while the dialog is up; the value returned is the dialog's result after
        // they are done.
        return InDialog("BitBtn2", [&] {
            Edit(fjlxForm, "Edit1")->setText(name);
            // findText gives -1 for a text that is not in the list, so passing an empty nature
            // leaves the box without a choice. The refusal test depends on this.
            Combo(fjlxForm, "ComboBox1")
                ->setCurrentIndex(Combo(fjlxForm, "ComboBox1")->findText(nature));
            Edit(fjlxForm, "Edit2")->setText(QString::fromLatin1(capacity));
            Press("BitBtn1", fjlxForm);
        });
    }
    // Runs the batch dialog with the fields given.
    int Batch(const char* start, const char* end, const char* mark, bool markFirst,
              const QString& caption) {
        // The mark goes before the number with RadioButton1 and after it with RadioButton2. As in
        // AddType, an empty caption leaves the type unchosen.
        return InDialog("BitBtn7", [&] {
            Edit(plspfjForm, "Edit1")->setText(QString::fromUtf8(start));
            Edit(plspfjForm, "Edit2")->setText(QString::fromUtf8(end));
            Edit(plspfjForm, "Edit3")->setText(QString::fromUtf8(mark));
            Child<QRadioButton>(plspfjForm, markFirst ? QStringLiteral("RadioButton1")
                                                      : QStringLiteral("RadioButton2"))
                ->setChecked(true);
            Combo(plspfjForm, "ComboBox1")
                ->setCurrentIndex(Combo(plspfjForm, "ComboBox1")->findText(caption));
            // The spaces are deliberate: the batch test expects the area to be stored as 二楼
            // without them.
            Edit(plspfjForm, "Edit4")->setText(QStringLiteral(" 二楼 "));
            Press("BitBtn1", plspfjForm);
        });
    }
    // Runs the single-tag dialog from "添加手牌" for a tag of 普通(男) in 一楼.
    int AddOne(const char* number) {
        // The type is chosen by its caption with the nature in brackets, the form in which the
        // board titles its pages.
        return InDialog("BitBtn6", [&] {
            Combo(spfjForm, "ComboBox1")->setCurrentText(QStringLiteral("普通(男)"));
            Edit(spfjForm, "Edit1")->setText(QString::fromUtf8(number));
            Edit(spfjForm, "Edit2")->setText(QStringLiteral("一楼"));
            Press("BitBtn1", spfjForm);
        });
    }
    // The main window's info panel on the tag with no tile selected, as a minute tick leaves
    // it.
    void ShowInPanel(const QString& tag) {
        // The search puts the tag into the panel; the selection is then cleared, so the panel's
        // content no longer has a selected tile behind it.
        Child<QLineEdit>(mainForm, QStringLiteral("Edit1"))->setText(tag);  // "快速查找"
        mainForm->Edit1KeyPress();
        mainForm->board().SetSelectedTag({});
    }
    static QString PanelTitle() {
        return Child<QLabel>(mainForm, QStringLiteral("Label4"))->text();
    }
    QStringList TagNumbers(const QString& name) {
        return Texts(QStringLiteral("select [编号] from [手牌房间] where [名称]='%1'").arg(name));
    }
    // The page's buttons act on the current row of the list, so a test moves there before pressing
    // one.
    void SelectTag(const QString& number) {
        Select(zorvmsDMForm->ADODS_spfj, QStringLiteral("编号"), number);
    }
    void SelectType(const QString& name) {
        Select(zorvmsDMForm->ADODS_fjlx, QStringLiteral("项目名称"), name);
    }
    // Adds an unsettled bill but leaves the tag's own state alone, which gives a tag in use that
    // still reads 可供.
    void OpenBillOn(const QString& tag) {
        seed::Bill("KD1", tag).Settled(false).State("正在消费").Insert(Db());
    }
};

// Adds two types of the same name, first with 无 and the fewest fields, then with 男 and all fields,
// to show that name and nature together identify a type.
TEST_F(RoomsAndTags, ANewRoomTypeGetsItsPageCaptionedByNameAndNature) {
    Open();
    const QStringList before = Counters();
    // The name is typed with spaces around it and has to be stored and shown as VIP.
    EXPECT_EQ(AddType(QStringLiteral(" VIP "), QStringLiteral("无")), QDialog::Accepted);
    InDialog("BitBtn2", [&] {
        // Opened a second time, the dialog must not keep the nature chosen before, and the billing
        // type stays locked until its box is ticked.
        EXPECT_EQ(Combo(fjlxForm, "ComboBox1")->currentIndex(), -1);
        EXPECT_FALSE(Combo(fjlxForm, "ComboBox2")->isEnabled());
        Edit(fjlxForm, "Edit1")->setText(QStringLiteral("VIP"));
        Combo(fjlxForm, "ComboBox1")->setCurrentText(QStringLiteral("男"));
        Edit(fjlxForm, "Edit2")->setText(QStringLiteral("4"));
        Money(fjlxForm, "CurrencyEdit1")->setValue(50);
        // click() is used and not setChecked() because it also emits clicked, as a user's click
        // would. The billing type then starts on the first one, 包厢.
        Box(fjlxForm, "CheckBox1")->click();
        EXPECT_TRUE(Combo(fjlxForm, "ComboBox2")->isEnabled());
        EXPECT_EQ(Combo(fjlxForm, "ComboBox2")->currentText(), QStringLiteral("包厢"));
        Press("BitBtn1", fjlxForm);
    });
    // The nature is left out of the caption when it is 无: VIP with 无 becomes "VIP", VIP with 男
    // becomes "VIP(男)". New pages come after the existing ones.
    EXPECT_EQ(Pages(), (QStringList{QStringLiteral("普通(男)"), QStringLiteral("足疗"),
                                    QStringLiteral("VIP"), QStringLiteral("VIP(男)")}));
    EXPECT_EQ(Tiles(QStringLiteral("VIP(男)")), QStringList());
    // A new type has no tags yet, so none of the counters may move.
    EXPECT_EQ(Counters(), before);
    // The first row shows what empty fields become: a capacity of 0, a cost of 0.0 and no billing
    // type.
    EXPECT_EQ(Texts(QStringLiteral("select [项目名称]||'|'||[项目性质]||'|'||[容纳人数]||'|'||"
                                   "[初始费用]||'|'||[计费方式] from [房间类型] where "
                                   "[项目名称]='VIP'")),
              (QStringList{QStringLiteral("VIP|无|0|0.0|"), QStringLiteral("VIP|男|4|50.0|包厢")}));
    EXPECT_EQ(zorvmsDMForm->ADODS_fjlx.RecordCount(), 4);
}

// A bracket separates name and nature in the page caption, so a name must not contain one. This is
// checked twice, while typing and again on OK, since text put in as a whole does not pass through
// the keyboard filter.
TEST_F(RoomsAndTags, ARoomTypeIsRefusedWithoutNameOrNatureTwiceOrWithABracket) {
    Open();
    // Typed, "(" is dropped at once.
    InDialog("BitBtn2", [&] {
        // keyClicks sends the characters as single key presses, which is what the filter on the
        // field reacts to; setText would go past it.
        QTest::keyClicks(Edit(fjlxForm, "Edit1"), QStringLiteral("A(B"));
        EXPECT_EQ(Edit(fjlxForm, "Edit1")->text(), QStringLiteral("AB"));
    });
    const struct {
        const char* name;
        const char* nature;
        const char* message;
    } cases[] = {
        {"  ", "男", "项目类型不能为空！"},
        {"VIP", "", "项目性质不能为空！"},
        {"普通", "男", "相同类型和性质的包间项目已存在！"},
        {"VIP(男)", "无", "项目类型不能包含字符“(”！"},  // put in whole, as pasted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        // Each refusal leaves the dialog unaccepted, and exactly one message must appear, so the
        // checks stop at the first one that fails.
        EXPECT_EQ(AddType(QString::fromUtf8(c.name), QString::fromUtf8(c.nature)),
                  QDialog::Rejected);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    }
    // Counted after all the cases: still the two types of SetUp, in the table and on the board.
    EXPECT_EQ(Count(QStringLiteral("房间类型")), 2);
    EXPECT_EQ(BoardPageCount(), 2);
}

TEST_F(RoomsAndTags, TheNinetySecondRoomTypeIsRefusedBeforeAnythingIsWritten) {
    // Starts at 3 because SetUp has already added two types; 89 more fill the board to its limit
    // of 91 pages.
    for (int i = 3; i <= board::kMaxPages; ++i)
        AddRoomType(QStringLiteral("区%1").arg(i), QStringLiteral("无"));
    Open();
    ASSERT_EQ(BoardPageCount(), 91);
    // The fields themselves are valid, so the limit is the only reason left to refuse. The table
    // is counted as well, to show that the type was not stored without a page.
    EXPECT_EQ(AddType(QStringLiteral("新"), QStringLiteral("无")), QDialog::Rejected);
    EXPECT_EQ(LastMessage().text, QStringLiteral("包间类型已达到91个，不能再增加！"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
    EXPECT_EQ(Count(QStringLiteral("房间类型")), 91);
    EXPECT_EQ(BoardPageCount(), 91);
}

// Tags and pages refer to a type by its name and nature, so the dialog locks both fields and lets
// the other ones change.
TEST_F(RoomsAndTags, ModifyingARoomTypeKeepsItsNameAndNature) {
    Open();
    SelectType(QStringLiteral("普通"));
    InDialog("BitBtn3", [&] {
        EXPECT_FALSE(Edit(fjlxForm, "Edit1")->isEnabled());
        EXPECT_FALSE(Combo(fjlxForm, "ComboBox1")->isEnabled());
        EXPECT_EQ(Combo(fjlxForm, "ComboBox1")->currentText(), QStringLiteral("男"));
        EXPECT_FALSE(Box(fjlxForm, "CheckBox1")->isChecked());
        // Ticking the box unlocks the billing type, which the next line sets to something other
        // than its first entry.
        Box(fjlxForm, "CheckBox1")->click();
        Combo(fjlxForm, "ComboBox2")->setCurrentText(QStringLiteral("大厅"));
        Money(fjlxForm, "CurrencyEdit2")->setValue(38);
        Press("BitBtn1", fjlxForm);
    });
    // Looks the row up by its number, so the old name and nature are read together with the new
    // price and billing type.
    EXPECT_EQ(Texts(QStringLiteral("select [项目名称]||[项目性质]||[门票价格]||[计费方式] from "
                                   "[房间类型] where [编号]=1")),
              QStringList{QStringLiteral("普通男38.0大厅")});
    EXPECT_EQ(BoardPageCount(), 2);
}

// The range is counted as numbers, not as text: 8 to 12 gives five tags with 9 before 10, and 001
// to 003 gives 1, 2 and 3 without the zeros. A mark of spaces counts as none, and equal ends give
// one tag.
TEST_F(RoomsAndTags, ABatchWritesEveryNumberOfItsRangeWithItsMark) {
    const struct {
        const char* start;
        const char* end;
        const char* mark;
        bool markFirst;
        QStringList numbers;
    } cases[] = {
        {"8", "12", "A", true, {"A8", "A9", "A10", "A11", "A12"}},
        {"8", "12", "A", false, {"8A", "9A", "10A", "11A", "12A"}},
        {"8", "12", " ", true, {"8", "9", "10", "11", "12"}},
        {"001", "003", "", false, {"1", "2", "3"}},
        {"7", "7", "C", true, {"C7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbers.join(u' ').toStdString());
        // Empties the table so that the cases, which partly produce the same numbers, do not
        // collide; the window is closed at the end of the round and opened again on the empty
        // board.
        Exec(QStringLiteral("delete from [手牌房间]"));
        Open();
        EXPECT_EQ(Batch(c.start, c.end, c.mark, c.markFirst, QStringLiteral("足疗")),
                  QDialog::Accepted);
        EXPECT_EQ(TagNumbers(QStringLiteral("足疗")), c.numbers);
        // Counts the rows with a wrong value in at least one column, so 0 means that all of them
        // took the nature from the type, are available, have the trimmed area and no guest data.
        EXPECT_EQ(Count(QStringLiteral("手牌房间"),
                        QStringLiteral("[名称]='足疗' and ([性质]<>'无' or [状态]<>'可供' or "
                                       "[所在区域]<>'二楼' or [来宾手牌]<>'' or [人数]<>0)")),
                  0);
        EXPECT_EQ(Tiles(QStringLiteral("足疗")).size(), c.numbers.size());
        xtszForm->reject();
    }
}

// Each case is valid except for one thing, and the table must still hold four tags afterwards, the
// three of SetUp and a9. In the last case A8 is free and A9 is not, so a batch that wrote as it
// went would leave A8 behind.
TEST_F(RoomsAndTags, ABatchIsRefusedWholeForABadRangeOrANumberInUse) {
    AddTag(QStringLiteral("a9"), QStringLiteral("普通"), QStringLiteral("男"));
    Open();
    const struct {
        const char* start;
        const char* end;
        const char* caption;
        const char* message;
        ui::MsgStyle style;
    } cases[] = {
        {" ", "12", "足疗", "起始编号不能为空！", ui::MsgStyle::Error},
        {"8", "", "足疗", "终止编号不能为空！", ui::MsgStyle::Error},
        {"12", "8", "足疗", "起始编号不能大于终止编号！", ui::MsgStyle::Warning},
        {"1", "1001", "足疗", "一次批量增加的编号不能超过1000个！", ui::MsgStyle::Warning},
        {"8", "12", "", "所属项目不能为空！", ui::MsgStyle::Error},
        // Compared as the database compares numbers: "A9" is the tag "a9".
        {"8", "12", "足疗", "重复的编号：A9！", ui::MsgStyle::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        EXPECT_EQ(Batch(c.start, c.end, "A", true, QString::fromUtf8(c.caption)),
                  QDialog::Rejected);
        // The type and number of messages are checked together with the style, as some refusals
        // are errors and others only warnings.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, c.style);
        EXPECT_EQ(Count(QStringLiteral("手牌房间")), 4);
    }
    // A thousand at once are taken.
    EXPECT_EQ(Batch("1", "1000", "B", true, QStringLiteral("足疗")), QDialog::Accepted);
    EXPECT_EQ(Tiles(QStringLiteral("足疗")).size(), 1000);
}

// Covers adding, a repeated number, and modifying, with tag 9 occupied from the start to show when
// modifying is refused.
TEST_F(RoomsAndTags, ASingleTagIsAddedOnceAndOnlyItsAreaChangesAndNotWhileInUse) {
    AddTag(QStringLiteral("9"), QStringLiteral("普通"), QStringLiteral("男"), "占用");
    Open();
    EXPECT_EQ(AddOne(" 8 "), QDialog::Accepted);
    // 8 was added after 9 but stands before it, so the page keeps its order when a tile is put in.
    // The spaces around the number are gone.
    EXPECT_EQ(Tiles(QStringLiteral("普通(男)")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("8"), QStringLiteral("9")}));
    messages.clear();
    EXPECT_EQ(AddOne("8"), QDialog::Rejected);
    EXPECT_EQ(LastMessage().text, QStringLiteral("重复的编号！"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);

    // An occupied tag opens nothing.
    SelectTag(QStringLiteral("9"));
    // Pressed without steps for a dialog, because the refusal has to come before one is opened.
    Press("BitBtn8");
    EXPECT_EQ(LastMessage().text, QStringLiteral("此手牌正在使用，不能修改！"));
    SelectTag(QStringLiteral("3"));
    InDialog("BitBtn8", [&] {
        EXPECT_FALSE(Edit(spfjForm, "Edit1")->isEnabled());
        EXPECT_EQ(Combo(spfjForm, "ComboBox1")->currentText(), QStringLiteral("普通(男)"));
        Edit(spfjForm, "Edit2")->setText(QStringLiteral("三楼"));
        Press("BitBtn1", spfjForm);
    });
    // Reads the whole row at once: the area is new, while number, name, nature and state are as
    // before.
    EXPECT_EQ(Texts(QStringLiteral("select [编号]||[名称]||[性质]||[状态]||[所在区域] from "
                                   "[手牌房间] where [编号]='3'")),
              QStringList{QStringLiteral("3普通男可供三楼")});
}

// A type counts as in use if one of its tags is reserved or has an unsettled bill. Tag 20 belongs
// to the other type and has to outlast the delete.
TEST_F(RoomsAndTags, ARoomTypeInUseStaysAndAFreeOneGoesWithItsTags) {
    AddTag(QStringLiteral("20"), QStringLiteral("足疗"), QStringLiteral("无"));
    Open();
    // Two separate reasons, each enough by itself. Both are written by SQL with the window open,
    // so the check must look at the database and not at the list already loaded.
    const std::function<void()> uses[] = {
        [&] { Exec(QStringLiteral("update [手牌房间] set [状态]='预订' where [编号]='3'")); },
        [&] { OpenBillOn(QStringLiteral("3")); },
    };
    for (const auto& use : uses) {
        use();
        SelectType(QStringLiteral("普通"));
        messages.clear();
        Press("BitBtn4");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("此包间类型正在使用，不能删除！"));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
        EXPECT_EQ(Count(QStringLiteral("房间类型")), 2);
        // Undoes both kinds of use after every round, so that the bill is tested without the
        // reservation and the type is free when the loop ends.
        Exec(QStringLiteral("update [手牌房间] set [状态]='可供'"));
        Exec(QStringLiteral("update [顾客开单] set [结帐标志]=1"));
    }
    // The current row is still 普通 from the loop, now with nothing in use, so this press asks and
    // then deletes the type with its three tags.
    AnswerOk();
    Press("BitBtn4");
    EXPECT_EQ(LastMessage().caption, QStringLiteral("删除"));
    EXPECT_EQ(Texts(QStringLiteral("select [项目名称] from [房间类型]")), QStringList{"足疗"});
    EXPECT_EQ(Texts(QStringLiteral("select [编号] from [手牌房间]")), QStringList{"20"});
    EXPECT_EQ(Pages(), QStringList{QStringLiteral("足疗")});
    // One tag is left, 20, and it is available: a total of 1 and 1 available.
    EXPECT_EQ(Counters(), (QStringList{"1", "0", "1", "0", "0"}));
    EXPECT_EQ(Column(zorvmsDMForm->ADODS_spfj, QStringLiteral("编号")), QStringList{"20"});
}

// First tries a tag in use in three ways, occupied, reserved and with an open bill, then deletes a
// free one that is selected on the board.
TEST_F(RoomsAndTags, ADeletedTagLeavesItsPageAndTheInfoPanelWithItsSelection) {
    Open();
    for (const char* state : {"占用", "预订"}) {
        Exec(QStringLiteral("update [手牌房间] set [状态]=?1 where [编号]='1'"),
             {QString::fromUtf8(state)});
        SelectTag(QStringLiteral("1"));
        Press("BitBtn9");
        EXPECT_EQ(LastMessage().text, QStringLiteral("此手牌正在使用，不能删除！")) << state;
    }
    // Puts the state back first, so that the open bill is the only thing left to prevent the
    // delete.
    Exec(QStringLiteral("update [手牌房间] set [状态]='可供' where [编号]='1'"));
    OpenBillOn(QStringLiteral("1"));
    Press("BitBtn9");
    EXPECT_EQ(LastMessage().text, QStringLiteral("此手牌正在使用，不能删除！"));
    EXPECT_EQ(Count(QStringLiteral("手牌房间")), 3);

    // Selects tag 3 on the board and writes its number into the panel's title, so that both have
    // something to lose when the tag is deleted.
    mainForm->board().SetSelectedTag(QStringLiteral("3"));
    auto* title = Child<QLabel>(mainForm, QStringLiteral("Label4"));
    title->setText(QStringLiteral("3"));
    SelectTag(QStringLiteral("3"));
    AnswerOk();
    Press("BitBtn9");
    EXPECT_EQ(LastMessage().text, QStringLiteral("删除后将不能恢复，真的要删除？"));
    EXPECT_EQ(LastMessage().caption, QStringLiteral("提示信息"));
    // The tile is removed from the page, and with it the selection and the panel's title, which
    // goes back to its general text.
    EXPECT_EQ(Tiles(QStringLiteral("普通(男)")), (QStringList{"1", "2"}));
    EXPECT_TRUE(SelectedTag().isEmpty());
    EXPECT_EQ(title->text(), QStringLiteral("手牌(包间)信息"));
    // The counters are counted again: 1 available, 2 disabled.
    EXPECT_EQ(Counters(), (QStringList{"2", "0", "1", "0", "1"}));
}

// Every commit that adds or deletes tags is followed by the main window's counters counted
// again and its info panel read again, which a tag deleted leaves empty; neither waits for
// the minute tick.
TEST_F(RoomsAndTags, TheCountersAndTheInfoPanelFollowEveryTagAddedOrDeleted) {
    AddTag(QStringLiteral("20"), QStringLiteral("足疗"), QStringLiteral("无"));
    Open();
    // The first value is the total, the third the available tags and the fifth the disabled ones:
    // 1, 3 and 20 are available, 2 is disabled.
    EXPECT_EQ(Counters(), (QStringList{"4", "0", "3", "0", "1"}));
    ShowInPanel(QStringLiteral("1"));
    const QString shown = QStringLiteral("普通(男)1");
    const QString empty = QStringLiteral("手牌(包间)信息");
    // The steps build on each other and cannot be reordered. The total runs 4, 5 with tag 8, 7
    // with 30 and 31, 6 without 3, 5 without 1, and 2 once 足疗 goes with 20, 30 and 31. Tags 8 and
    // 2 remain, one available and one disabled.
    const struct {
        const char* change;
        std::function<void()> commit;
        QStringList counters;
        QString panel;
    } steps[] = {
        {"one tag added", [&] { AddOne("8"); }, {"5", "0", "4", "0", "1"}, shown},
        {"a batch added",
         [&] { Batch("30", "31", "", true, QStringLiteral("足疗")); },
         {"7", "0", "6", "0", "1"},
         shown},
        {"a tag deleted",
         [&] {
             SelectTag(QStringLiteral("3"));
             AnswerOk();
             Press("BitBtn9");
         },
         {"6", "0", "5", "0", "1"},
         shown},
        {"the panel's tag deleted",
         [&] {
             SelectTag(QStringLiteral("1"));
             AnswerOk();
             Press("BitBtn9");
         },
         {"5", "0", "4", "0", "1"},
         empty},
        {"the panel's room type deleted",
         [&] {
             // The step before emptied the panel, so it is first put on tag 20, which is deleted
             // here through its room type.
             ShowInPanel(QStringLiteral("20"));
             SelectType(QStringLiteral("足疗"));
             AnswerOk();
             Press("BitBtn4");
         },
         {"2", "0", "1", "0", "1"},
         empty},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.change);
        s.commit();
        // Read directly after the commit, with no tick in between.
        EXPECT_EQ(Counters(), s.counters);
        EXPECT_EQ(PanelTitle(), s.panel);
    }
}

// Two types share the name VIP and differ in nature, so a filter that looked at the name alone
// would show both V1 and V2.
TEST_F(RoomsAndTags, TheTagFilterShowsOneRoomTypeOrAll) {
    AddRoomType(QStringLiteral("VIP"), QStringLiteral("男"));
    AddRoomType(QStringLiteral("VIP"), QStringLiteral("女"));
    AddTag(QStringLiteral("V1"), QStringLiteral("VIP"), QStringLiteral("男"));
    AddTag(QStringLiteral("V2"), QStringLiteral("VIP"), QStringLiteral("女"));
    Open();
    QComboBox* filter = Combo(xtszForm, "ComboBox2");
    EXPECT_EQ(filter->itemText(0), QStringLiteral("所有包间"));
    // Choosing an entry is enough; no button is pressed before the list is read.
    filter->setCurrentText(QStringLiteral("VIP(男)"));
    db::Dataset& tags = zorvmsDMForm->ADODS_spfj;
    EXPECT_EQ(Column(tags, QStringLiteral("编号")), QStringList{"V1"});
    filter->setCurrentIndex(0);
    // Back on the first entry, the list holds the three tags of SetUp and the two added here, with
    // no trace of the earlier choice.
    EXPECT_EQ(tags.RecordCount(), 5);
}

}  // namespace
