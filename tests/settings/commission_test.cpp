// Tests of the commission dialog opened from "提成设置": the categories it refuses, the rows
// it prepares, "添加" with its checks, the saves for one item and for a whole category, and
// the technician choice booking with the rates set here.
#include <QLabel>
#include <QRadioButton>

#include "frontdesk/xzjs.h"
#include "settings/spsz.h"
#include "settings/tcsz.h"
#include "settings_fixture.h"
#include "support/rows.h"

namespace {

using testsupport::SettingsFixture;

// Works the commission dialog through its own controls against a seeded database and compares the
// rows it leaves in [临时提成设置] and [提成设置]. A test selects an item on the goods page, opens the
// dialog through InCommissions and does its steps in the callback, while tcszForm is up. Adding
// and deleting change only the work table; the save then carries its rows into [提成设置] for one item
// or for the whole category. Tests that change goods rows directly open the goods page again
// before using them. The last test follows a saved rate into a booking.
class Commissions : public SettingsFixture {
protected:
    // Two technician types; foot care (served) with the items X and Y, drinks (not served).
    void SetUp() override {
        SettingsFixture::SetUp();
        Exec(QStringLiteral("insert into [技师类型] values ('1','足疗师'),('2','按摩师')"));
        Exec(
            QStringLiteral("insert into [商品类别] values ('足疗类','需要'),('推拿类','需要'),"
                           "('酒水','不需要')"));
        seed::Goods("X").Category("足疗类").Name("足疗").Price(88).Insert(Db());
        seed::Goods("Y").Category("足疗类").Name("泡脚").Price(40).Insert(Db());
        seed::Goods("D").Category("酒水").Name("可乐").Price(5).Insert(Db());
        // Comes after the seeding so that the page's item list holds X, Y and D.
        OpenSettings(SettingsPage::Goods);
    }
    void SelectItem(const QString& code) {
        Select(zorvmsDMForm->ADODS_spxx, QStringLiteral("项目编码"), code);
    }
    // Opens the dialog on the item and runs the steps inside it.
    int InCommissions(const QString& code, const std::function<void()>& steps) {
        SelectItem(code);
        // Returns the dialog's result, QDialog::Accepted after a save. An item that is refused
        // opens no dialog, so the first test presses BitBtn17 itself.
        return InDialog("BitBtn17", steps);
    }
    // "添加" with the type, the two commissions and the kind (true: ratio).
    void AddRate(const char* type, const char* rotation, const char* request, bool ratio) {
        Combo(tcszForm, "ComboBox1")->setCurrentText(QString::fromUtf8(type));
        Edit(tcszForm, "Edit1")->setText(QString::fromUtf8(rotation));
        Edit(tcszForm, "Edit2")->setText(QString::fromUtf8(request));
        // The choice ends up in [提成类别]: RadioButton2 gives 2, a ratio such as 0.3, and
        // RadioButton1 gives 1, a fixed amount such as 15.
        Child<QRadioButton>(tcszForm,
                            ratio ? QStringLiteral("RadioButton2") : QStringLiteral("RadioButton1"))
            ->setChecked(true);
        Press("SpeedButton1", tcszForm);
    }
    void AllOfCategory(bool on) { Box(tcszForm, "CheckBox1")->setChecked(on); }
    // The work table's rows as the dialog's grid shows them.
    QStringList Work() {
        // The query names no order, so the expected lists rely on the order in which the table
        // holds its rows. Amounts read back as reals: a typed 20 shows as 20.0.
        return Texts(
            QStringLiteral("select [技师类型]||'|'||[轮单提成]||'|'||[点单提成]||'|'||"
                           "[提成类别] from [临时提成设置]"));
    }
    // [提成设置] in table order: category, code, type, the two commissions, kind.
    QStringList Rates() {
        return Texts(
            QStringLiteral("select [项目类别]||'|'||[项目编码]||'|'||[技师类型]||'|'||"
                           "[轮单提成]||'|'||[点单提成]||'|'||[提成类别] from [提成设置]"));
    }
};

TEST_F(Commissions, AnItemOfACategoryWithoutTechniciansHasNone) {
    SelectItem(QStringLiteral("D"));
    Press("BitBtn17");
    EXPECT_EQ(MessageTexts(), QStringList{"当前的消费项目不能设置项目提成！"});
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
    // An item whose category is gone: nothing at all.
    Exec(QStringLiteral("update [商品信息] set [项目类别]='旧类' where [项目编码]='D'"));
    OpenSettings(SettingsPage::Goods);
    // Drops the warning of the first press, so that the empty list below speaks for the second
    // press alone.
    messages.clear();
    SelectItem(QStringLiteral("D"));
    Press("BitBtn17");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(shownDialogs.filter(QStringLiteral("TtcszForm")).isEmpty());
}

TEST_F(Commissions, TheDialogStartsWithTheRowsTheTechnicianChoiceReads) {
    // Only the first and last rows match X in both category and code. The second has the right
    // code under another category, the third the right category with another code, and neither may
    // reach the work table.
    Exec(
        QStringLiteral("insert into [提成设置] values ('足疗类','X','按摩师',0.1,0.2,2),"
                       "('旧类','X','足疗师',9,9,1),('足疗类','Y','足疗师',5,6,1),"
                       "('足疗类','X','足疗师',0.3,0.4,2)"));
    InCommissions(QStringLiteral("X"), [&] {
        EXPECT_EQ(Child<QLabel>(tcszForm, QStringLiteral("Label2"))->text(),
                  QStringLiteral("足疗"));
        EXPECT_EQ(Child<QLabel>(tcszForm, QStringLiteral("Label4"))->text(),
                  QStringLiteral("88.00元"));
        QComboBox* types = Combo(tcszForm, "ComboBox1");
        EXPECT_EQ(types->count(), 2);
        // The type offered first is the first one in [技师类型], not the type of the first rate row,
        // which is 按摩师.
        EXPECT_EQ(types->currentText(), QStringLiteral("足疗师"));
        EXPECT_EQ(Edit(tcszForm, "Edit1")->text(), QStringLiteral("0.00"));
        EXPECT_TRUE(Box(tcszForm, "CheckBox1")->isChecked());
        // The kind follows the first rate row: X starts with a row of kind 2, so the ratio button
        // is on.
        EXPECT_TRUE(Child<QRadioButton>(tcszForm, QStringLiteral("RadioButton2"))->isChecked());
        EXPECT_EQ(Work(), (QStringList{"按摩师|0.1|0.2|2", "足疗师|0.3|0.4|2"}));
        EXPECT_EQ(tcszForm->ItemCode, QStringLiteral("X"));
        EXPECT_EQ(tcszForm->ItemCategory, QStringLiteral("足疗类"));
    });
    // A fixed first row selects the fixed amount.
    InCommissions(QStringLiteral("Y"), [&] {
        EXPECT_TRUE(Child<QRadioButton>(tcszForm, QStringLiteral("RadioButton1"))->isChecked());
        EXPECT_EQ(Work(), QStringList{"足疗师|5.0|6.0|1"});
    });
}

TEST_F(Commissions, AddingChecksTheTypeAndARatioAndReplacesARowOfTheSameType) {
    InCommissions(QStringLiteral("X"), [&] {
        // The cases run in one open dialog, so accepted rows pile up in the work table. Either
        // commission above 1 is refused as a ratio, while 15 passes as a fixed amount. An empty
        // field and a lone "." both count as 0.
        const struct {
            const char* rotation;
            const char* request;
            bool ratio;
            const char* message;  // none: taken
        } cases[] = {
            {"1.5", "0.5", true, "不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！"},
            {"0.5", "1.5", true, "不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！"},
            {"1,5", "0", false, "输入的不是有效的数字，请重新输入！"},
            {"15", "", false, nullptr},
            {"0.3", ".", true, nullptr},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.rotation);
            messages.clear();
            AddRate("足疗师", c.rotation, c.request, c.ratio);
            if (c.message) {
                // One message means that a refused add stops at its first failed check. ASSERT
                // here leaves only the callback, not the test.
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
                EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
            } else {
                EXPECT_TRUE(messages.empty());
            }
        }
        // The second "足疗师" replaced the first.
        EXPECT_EQ(Work(), QStringList{"足疗师|0.3|0.0|2"});
        AddRate("按摩师", "20", "30", false);
        // A row of a new type is added behind the existing one instead of replacing it.
        EXPECT_EQ(Work(), (QStringList{"足疗师|0.3|0.0|2", "按摩师|20.0|30.0|1"}));
        // "删除" takes the current row.
        Press("SpeedButton2", tcszForm);
        EXPECT_EQ(Work().size(), 1);
        // Index -1 leaves the box without any type, which the list itself cannot offer.
        Combo(tcszForm, "ComboBox1")->setCurrentIndex(-1);
        messages.clear();
        Press("SpeedButton1", tcszForm);
        EXPECT_EQ(MessageTexts(), QStringList{"技师类型不能为空！"});
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    });
}

TEST_F(Commissions, ACategoryWideSaveGivesEveryItemTheRowsAndOneItemChangesAlone) {
    EXPECT_EQ(InCommissions(QStringLiteral("X"),
                            [&] {
                                AddRate("足疗师", "10", "15", false);
                                AddRate("按摩师", "0.1", "0.2", true);
                                Press("BitBtn1", tcszForm);
                            }),
              QDialog::Accepted);
    // The dialog was opened on X only, yet Y gets the same two rows. D belongs to 酒水 and gets
    // none.
    EXPECT_EQ(Rates(), (QStringList{"足疗类|X|足疗师|10.0|15.0|1", "足疗类|X|按摩师|0.1|0.2|2",
                                    "足疗类|Y|足疗师|10.0|15.0|1", "足疗类|Y|按摩师|0.1|0.2|2"}));
    EXPECT_FALSE(zorvmsDMForm->ADODS_tmptcsz.Active());

    // "取消" writes nothing.
    InCommissions(QStringLiteral("X"), [&] {
        AddRate("足疗师", "99", "99", false);
        Press("BitBtn2", tcszForm);
    });
    EXPECT_EQ(Rates().size(), 4);

    // With the box cleared only the current item's rows change.
    InCommissions(QStringLiteral("X"), [&] {
        AddRate("足疗师", "12", "18", false);
        AllOfCategory(false);
        Press("BitBtn1", tcszForm);
    });
    // The save deletes the item's rows and inserts them anew, so X now stands behind Y. Its 按摩师
    // row was loaded when the dialog opened and is written back unchanged; only the 足疗师 row went
    // from 10 and 15 to 12 and 18.
    EXPECT_EQ(Rates(), (QStringList{"足疗类|Y|足疗师|10.0|15.0|1", "足疗类|Y|按摩师|0.1|0.2|2",
                                    "足疗类|X|足疗师|12.0|18.0|1", "足疗类|X|按摩师|0.1|0.2|2"}));

    // An empty table clears the item's rows.
    InCommissions(QStringLiteral("Y"), [&] {
        Press("SpeedButton2", tcszForm);
        Press("SpeedButton2", tcszForm);
        // With the box still ticked the save would cover the whole category, and X has to keep its
        // rows here.
        AllOfCategory(false);
        Press("BitBtn1", tcszForm);
    });
    EXPECT_EQ(Rates(), (QStringList{"足疗类|X|足疗师|12.0|18.0|1", "足疗类|X|按摩师|0.1|0.2|2"}));
}

TEST_F(Commissions, AnItemMovedIntoTheCategoryHasOneRowPerTypeAfterACategoryWideSave) {
    seed::Goods("Z").Category("推拿类").Name("推拿").Price(120).Insert(Db());
    OpenSettings(SettingsPage::Goods);
    InCommissions(QStringLiteral("Z"), [&] {
        // Gives Z a rate of 30 while it is still in 推拿类, before the item dialog moves it to 足疗类.
        AddRate("足疗师", "30", "40", false);
        Press("BitBtn1", tcszForm);
    });
    SelectItem(QStringLiteral("Z"));
    InDialog("BitBtn14", [&] {
        Combo(spszForm, "ComboBox1")->setCurrentText(QStringLiteral("足疗类"));
        Press("BitBtn1", spszForm);
    });
    InCommissions(QStringLiteral("X"), [&] {
        AddRate("足疗师", "10", "15", false);
        Press("BitBtn1", tcszForm);
    });
    // One row at 10.0 shows that the old 30 is gone. A row left over from 推拿类 would make two here
    // and four in the count below, where X, Y and Z have one each.
    EXPECT_EQ(Texts(QStringLiteral("select [项目类别]||'|'||[技师类型]||'|'||[轮单提成] from "
                                   "[提成设置] where [项目编码]='Z'")),
              QStringList{"足疗类|足疗师|10.0"});
    EXPECT_EQ(Rates().size(), 3);
}

TEST_F(Commissions, ABookingAfterwardsEarnsTheRateSetHere) {
    InCommissions(QStringLiteral("X"), [&] {
        AddRate("足疗师", "0.3", "0.4", true);
        Press("BitBtn1", tcszForm);
    });
    // The technician is of the type whose rate was just saved, and is inserted before Prepare so
    // that the choice can list him.
    seed::Technician("07")
        .Name("小王")
        .Kind("足疗师")
        .State("闲")
        .From("00:00:00")
        .To("23:59:59")
        .Serving("*")
        .Insert(Db());
    xzjsForm->Prepare(QStringLiteral("8"), QStringLiteral("足疗类"), QStringLiteral("X"),
                      QStringLiteral("足疗"), QStringLiteral("KD1"), QStringLiteral("预设单价"), 1,
                      88);
    ASSERT_TRUE(zorvmsDMForm->ADOQ_xzfws.Locate(QStringLiteral("编号"), QStringLiteral("07")));
    // RadioButton2 books by request (点单), so the expected rate is the second commission, 0.4, and
    // not the rotation rate 0.3. The kind 2 travels with it and marks 0.4 as a ratio.
    Child<QRadioButton>(xzjsForm, QStringLiteral("RadioButton2"))->setChecked(true);
    xzjsForm->BitBtn1Click();
    // Without a confirmed booking there would be no row of [员工提成] to compare.
    ASSERT_TRUE(xzjsForm->Confirmed);
    EXPECT_EQ(Texts(QStringLiteral("select [技师编号]||'|'||[提成类型]||'|'||[提成比例]||'|'||"
                                   "[提成类别] from [员工提成]")),
              QStringList{"07|点单|0.4|2"});
}

}  // namespace
