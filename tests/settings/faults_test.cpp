// The settings window's writes of more than one statement are whole or nothing: a failure at
// any of their statements leaves the database and the board as they were, reported by the
// standard error report, and the same operation then goes through.
#include "platform/db/connection.h"
#include "settings/plspfj.h"
#include "settings/tcsz.h"
#include "settings/yhfa.h"
#include "settings_fixture.h"
#include "support/rows.h"

namespace {

using testsupport::SettingsFixture;

class SettingsFaults : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        AddRoomType(QStringLiteral("普通"), QStringLiteral("男"));
        AddRoomType(QStringLiteral("足疗"), QStringLiteral("无"));
        for (const char* no : {"1", "2", "3"})
            AddTag(QString::fromLatin1(no), QStringLiteral("普通"), QStringLiteral("男"));
        Exec(QStringLiteral("update [技师状态] set [启用状态]=1"));
        seed::Technician("01").State("忙").Serving("1").Insert(Db());
        RebuildBoard();
        OpenSettings();
    }

    // Every row of the database, and the whole board with its counters.
    QString Snapshot() {
        QStringList out{testsupport::DumpRows(Db())};
        for (const QString& page : Pages()) out << page + u':' + Tiles(page).join(u' ');
        out << Counters().join(u' ');
        return out.join(u'\n');
    }

    // Runs the operation with a failure at its first, second, ... statement until it goes
    // through; returns the number of failures.
    int FailEachStatement(const std::function<void()>& operation) {
        const QString before = Snapshot();
        for (int n = 1; n < 20; ++n) {
            SCOPED_TRACE(n);
            messages.clear();
            Db().FailAfterWrites(n);
            operation();
            Db().FailAfterWrites(0);
            const bool failed = std::any_of(messages.begin(), messages.end(), [](const auto& m) {
                return m.text.contains(QStringLiteral("injected"));
            });
            if (!failed) return n - 1;
            EXPECT_EQ(messages.back().style, ui::MsgStyle::Error);
            EXPECT_EQ(Snapshot(), before);
            EXPECT_FALSE(Db().InTransaction());
        }
        ADD_FAILURE() << "the operation never went through";
        return -1;
    }
};

TEST_F(SettingsFaults, ARoomTypeDeleteWithThreeTags) {
    const int failures = FailEachStatement([&] {
        Select(zorvmsDMForm->ADODS_fjlx, QStringLiteral("项目名称"), QStringLiteral("普通"));
        AnswerOk();
        Press("BitBtn4");
    });
    EXPECT_EQ(failures, 2);  // the tags, the type
    EXPECT_EQ(Count(QStringLiteral("手牌房间")), 0);
    EXPECT_EQ(Pages(), QStringList{QStringLiteral("足疗")});
}

TEST_F(SettingsFaults, ABatchOfFive) {
    const int failures = FailEachStatement([&] {
        InDialog("BitBtn7", [&] {
            Edit(plspfjForm, "Edit1")->setText(QStringLiteral("8"));
            Edit(plspfjForm, "Edit2")->setText(QStringLiteral("12"));
            Combo(plspfjForm, "ComboBox1")->setCurrentText(QStringLiteral("足疗"));
            Press("BitBtn1", plspfjForm);
            // A failed batch leaves the dialog open to try again.
            if (!messages.empty()) {
                EXPECT_NE(plspfjForm->result(), QDialog::Accepted);
            }
        });
    });
    EXPECT_EQ(failures, 5);
    EXPECT_EQ(Tiles(QStringLiteral("足疗")).size(), 5);
}

TEST_F(SettingsFaults, TheSwitchesSavedWithEveryTechnicianFreed) {
    Box(xtszForm, "CheckBox1")->setChecked(false);
    const int failures = FailEachStatement([&] { Press("BitBtn18"); });
    EXPECT_EQ(failures, 2);  // the switches, the technicians
    EXPECT_EQ(LastMessage().text, QStringLiteral("设置保存成功！"));
    EXPECT_EQ(Texts(QStringLiteral("select [当前状态] from [技师]")), QStringList{"闲"});
}

// The goods page's writes: three service items with two technician types, a category of
// five items, a scheme of three items.
class CatalogueFaults : public SettingsFaults {
protected:
    void SetUp() override {
        SettingsFaults::SetUp();
        Exec(QStringLiteral("insert into [技师类型] values ('1','足疗师'),('2','按摩师')"));
        Exec(QStringLiteral("insert into [商品类别] values ('足疗类','需要'),('小吃','不需要')"));
        for (const char* code : {"X", "Y", "Z"})
            seed::Goods(code).Category("足疗类").Name(code).Price(88).Insert(Db());
        for (int i = 1; i <= 5; ++i)
            seed::Goods(QStringLiteral("30%1").arg(i)).Category("小吃").Name("小吃").Insert(Db());
        Exec(
            QStringLiteral("insert into [提成设置] values ('足疗类','X','足疗师',1,2,1),"
                           "('旧类','Y','按摩师',3,4,1)"));
        OpenSettings(SettingsPage::Goods);
    }
};

TEST_F(CatalogueFaults, ACategoryWideCommissionSave) {
    Select(zorvmsDMForm->ADODS_spxx, QStringLiteral("项目编码"), QStringLiteral("X"));
    InDialog("BitBtn17", [&] {
        for (const char* type : {"足疗师", "按摩师"}) {
            Combo(tcszForm, "ComboBox1")->setCurrentText(QString::fromUtf8(type));
            Edit(tcszForm, "Edit1")->setText(QStringLiteral("10"));
            Press("SpeedButton1", tcszForm);
        }
        const int failures = FailEachStatement([&] {
            Press("BitBtn1", tcszForm);
            // A failed save leaves the dialog open with its rows.
            if (!messages.empty()) {
                EXPECT_NE(tcszForm->result(), QDialog::Accepted);
                EXPECT_EQ(zorvmsDMForm->ADODS_tmptcsz.RecordCount(), 2);
            }
        });
        EXPECT_EQ(failures, 2);  // the deletes, the inserts
    });
    EXPECT_EQ(Count(QStringLiteral("提成设置")), 6);
}

TEST_F(CatalogueFaults, ACategoryDeleteWithFiveItems) {
    const int failures = FailEachStatement([&] {
        Select(zorvmsDMForm->ADODS_splb, QStringLiteral("商品类别"), QStringLiteral("小吃"));
        AnswerOk();
        Press("BitBtn12");
    });
    EXPECT_EQ(failures, 2);  // the items, the category
    EXPECT_EQ(Count(QStringLiteral("商品信息"), QStringLiteral("[项目类别]='小吃'")), 0);
    EXPECT_EQ(Count(QStringLiteral("商品类别"), QStringLiteral("[商品类别]='小吃'")), 0);
}

TEST_F(CatalogueFaults, ASchemeSaveWithThreeItems) {
    Press("SpeedButton1");
    InDialog("BitBtn5", [&] {
        for (const char* code : {"X", "Y", "Z"}) {
            Select(zorvmsDMForm->ADODS_xfyhsp, QStringLiteral("项目编码"), QString::fromUtf8(code));
            Edit(yhfaForm, "Edit3")->setText(QStringLiteral("0.8"));
            Press("BitBtn1", yhfaForm);
        }
        Edit(yhfaForm, "Edit2")->setText(QStringLiteral("满百"));
        Money(yhfaForm, "CurrencyEdit1")->setValue(100);
        const int failures = FailEachStatement([&] {
            Press("BitBtn2", yhfaForm);
            if (!messages.empty()) {
                EXPECT_NE(yhfaForm->result(), QDialog::Accepted);
                EXPECT_EQ(zorvmsDMForm->ADODS_tmpyhmx.RecordCount(), 3);
            }
        });
        EXPECT_EQ(failures, 2);  // the scheme, its items
    });
    EXPECT_EQ(Count(QStringLiteral("优惠明细"), QStringLiteral("[方案名称]='满百'")), 3);
    EXPECT_EQ(Column(zorvmsDMForm->ADODS_yhfa, QStringLiteral("方案名称")), QStringList{"满百"});
}

}  // namespace
