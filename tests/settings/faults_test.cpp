// The settings window's writes of more than one statement are whole or nothing: a failure at
// any of their statements leaves the database and the board as they were, reported by the
// standard error report, and the same operation then goes through.
#include "platform/db/connection.h"
#include "settings/plspfj.h"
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

}  // namespace
