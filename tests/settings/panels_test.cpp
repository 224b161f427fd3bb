// Tests of the three settings panels of the system settings window: technician switches,
// member settings and checkout settings: loading, the boxes that exclude one another, the
// number fields' reading and what each save writes or refuses.
#include <QtTest/QTest>

#include "settings_fixture.h"

namespace {

using testsupport::SettingsFixture;

// The tests set boxes and fields by widget name, press a panel's save button and compare the
// message shown with the settings table behind it: BitBtn18 saves 技师状态, BitBtn28 会员设置 and BitBtn38
// 消费设置. Where a test needs other starting values it writes them before OpenSettings, because the
// panels are filled from the database when the window opens.
class SettingsPanels : public SettingsFixture {
protected:
    // Reads without a condition, as each settings table holds a single row. Table and column are
    // put into the SQL text because identifiers cannot be bound as parameters.
    QVariant Setting(const char* table, const char* column) {
        return Scalar(QStringLiteral("select [%1] from [%2]")
                          .arg(QString::fromUtf8(column), QString::fromUtf8(table)));
    }
    // The member panel with every box and field as given.
    void SetMemberPanel(bool points, const char* perPoint, const char* ratio = "1",
                        const char* days = "0") {
        // Only the points box varies; the boxes for ratio and reminder are switched on in each
        // call, so that their fields are in force. The fields can be set even while disabled,
        // which the cases with points off rely on.
        Box(xtszForm, "CheckBox3")->setChecked(points);
        Edit(xtszForm, "Edit2")->setText(QString::fromUtf8(perPoint));
        Box(xtszForm, "CheckBox4")->setChecked(true);
        Edit(xtszForm, "Edit3")->setText(QString::fromUtf8(ratio));
        Box(xtszForm, "CheckBox5")->setChecked(true);
        Edit(xtszForm, "Edit9")->setText(QString::fromUtf8(days));
    }
    const QString kSaved = QStringLiteral("设置保存成功！");
    // The line break belongs to the message, and the tests compare the whole text.
    const QString kBadRatio =
        QStringLiteral("不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！");
    const QString kNotANumber = QStringLiteral("输入的不是有效的数字，请重新输入！");
};

TEST_F(SettingsPanels, LoadingShowsShortNumbersAndEnablesTheFieldsOfTheBoxesThatAreOn) {
    // Points and reminder are on and the ratio is off, so of the three fields Edit3 alone must
    // come up disabled, yet still show its stored 1.2.
    Exec(
        QStringLiteral("update [会员设置] set [启用积分]=1,[消费积分]=10,[启用比例]=0,"
                       "[折对比例]=1.2,[启用提醒]=1,[生日提醒]=3"));
    // Two schemes on (rows kept from before): only the first gets its fields.
    Exec(
        QStringLiteral("update [消费设置] set [启用全场打折]=0,[启用消费打折]=1,"
                       "[消费打折]=0.85,[启用消费优惠]=1,[优惠金额]=20"));
    OpenSettings(SettingsPage::Members);
    EXPECT_EQ(Edit(xtszForm, "Edit2")->text(), QStringLiteral("10"));
    EXPECT_EQ(Edit(xtszForm, "Edit3")->text(), QStringLiteral("1.2"));
    EXPECT_EQ(Edit(xtszForm, "Edit9")->text(), QStringLiteral("3"));
    EXPECT_TRUE(Edit(xtszForm, "Edit2")->isEnabled());
    EXPECT_FALSE(Edit(xtszForm, "Edit3")->isEnabled());
    EXPECT_TRUE(Edit(xtszForm, "Edit9")->isEnabled());
    EXPECT_EQ(Edit(xtszForm, "Edit6")->text(), QStringLiteral("0.85"));
    // Edit5 and Edit6 belong to the second scheme. Edit7 and Edit8 belong to the third and stay
    // disabled although its column is 1 as well.
    for (const char* on : {"Edit5", "Edit6"}) EXPECT_TRUE(Edit(xtszForm, on)->isEnabled()) << on;
    for (const char* off : {"Edit4", "Edit7", "Edit8"})
        EXPECT_FALSE(Edit(xtszForm, off)->isEnabled()) << off;
    // A box the operator checks enables its field; the text stays when it is cleared.
    Box(xtszForm, "CheckBox4")->click();
    EXPECT_TRUE(Edit(xtszForm, "Edit3")->isEnabled());
    Box(xtszForm, "CheckBox3")->click();
    EXPECT_FALSE(Edit(xtszForm, "Edit2")->isEnabled());
    // The stored 10 is still there, so switching points on again does not mean typing it again.
    EXPECT_EQ(Edit(xtszForm, "Edit2")->text(), QStringLiteral("10"));
}

TEST_F(SettingsPanels, PointsOnRefuseAnAmountPerPointThatIsEmptyOrZero) {
    Exec(QStringLiteral("update [会员设置] set [消费积分]=5"));
    OpenSettings(SettingsPage::Members);
    // With points on, each text that reads as zero is refused: "0", "00", an empty field and a
    // lone ".". With points off, "0" and an empty field are both accepted and stored as 0. After a
    // refusal the column must still hold the 5 from before.
    const struct {
        bool points;
        const char* perPoint;
        bool saved;
        double stored;
    } cases[] = {{true, "0", false, 5}, {true, "00", false, 5}, {true, "", false, 5},
                 {true, ".", false, 5}, {false, "0", true, 0},  {false, "", true, 0},
                 {true, "20", true, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perPoint);
        SetMemberPanel(c.points, c.perPoint);
        messages.clear();
        Press("BitBtn28");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(
            messages[0].text,
            c.saved ? kSaved : QStringLiteral("如果启用会员积分制，则消费基数不能为空或零！"));
        // Success and refusal both use the Warning style, so only the text tells them apart.
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
        EXPECT_EQ(Setting("会员设置", "消费积分").toDouble(), c.stored);
        // Back to 5 for the next round. Without this, the 0 stored by the case {false, "0"} would
        // let the following {false, ""} pass even if its save wrote nothing.
        Exec(QStringLiteral("update [会员设置] set [消费积分]=5"));
    }
}

TEST_F(SettingsPanels, AnEmptiedRatioAndDaysStoreOneAndZeroAndReopenSo) {
    // 1.2 and 7 differ from the expected 1 and 0, so those can only come from the save.
    Exec(QStringLiteral("update [会员设置] set [折对比例]=1.2,[生日提醒]=7"));
    OpenSettings(SettingsPage::Members);
    // Points are off here because an empty amount per point would otherwise stop the save before
    // the ratio and the days are stored.
    SetMemberPanel(false, "", "", "");
    Press("BitBtn28");
    EXPECT_EQ(LastMessage().text, kSaved);
    EXPECT_EQ(Setting("会员设置", "折对比例").toDouble(), 1);
    EXPECT_EQ(Setting("会员设置", "生日提醒").toInt(), 0);
    // An emptied ratio is stored as 1 but does not switch its box off.
    EXPECT_EQ(Setting("会员设置", "启用比例").toInt(), 1);
    // Closed and opened again so that the fields are filled from the stored row and not left over
    // from the edit.
    xtszForm->reject();
    OpenSettings(SettingsPage::Members);
    EXPECT_EQ(Edit(xtszForm, "Edit3")->text(), QStringLiteral("1"));
    EXPECT_EQ(Edit(xtszForm, "Edit9")->text(), QStringLiteral("0"));
}

TEST_F(SettingsPanels, TextThatIsNoNumberStopsTheSaveAndWritesNothing) {
    OpenSettings(SettingsPage::Members);
    // Typing: the field keeps only what its rule can take.
    Box(xtszForm, "CheckBox4")->setChecked(true);
    Box(xtszForm, "CheckBox5")->setChecked(true);
    QLineEdit* days = Edit(xtszForm, "Edit9");
    days->clear();
    // Key by key, so each character meets the field's input rule: "a" and the point are dropped
    // from this whole-number field, which leaves "15".
    QTest::keyClicks(days, QStringLiteral("1a.5"));
    EXPECT_EQ(days->text(), QStringLiteral("15"));
    QLineEdit* ratio = Edit(xtszForm, "Edit3");
    ratio->clear();
    // A ratio may hold one decimal point; the second is dropped and the digit after it kept, so
    // "1.2.5" becomes "1.25".
    QTest::keyClicks(ratio, QStringLiteral("1.2.5"));
    EXPECT_EQ(ratio->text(), QStringLiteral("1.25"));

    // Put in whole (as pasted): refused by the reading, nothing written.
    const struct {
        const char* field;
        const char* save;
        const char* text;
        const char* message;
    } cases[] = {
        {"Edit3", "BitBtn28", "1,5", "输入的不是有效的数字，请重新输入！"},
        {"Edit9", "BitBtn28", "1234567890", "生日提前天数不能大于999999999！"},
        {"Edit5", "BitBtn38", "1,000", "输入的不是有效的数字，请重新输入！"},
        {"Edit8", "BitBtn38", "-3", "输入的不是有效的数字，请重新输入！"},
    };
    // The four columns are those behind the four fields of the table, so a partly written row
    // would change this text.
    const QString before =
        Texts(QStringLiteral("select [折对比例]||'|'||[生日提醒] from [会员设置]"))
            .join(QString()) +
        Texts(QStringLiteral("select [消费打折金额]||'|'||[优惠金额] from [消费设置]"))
            .join(QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Edit(xtszForm, c.field)->setText(QString::fromUtf8(c.text));
        messages.clear();
        Press(c.save);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
        // A valid value goes back in, so that the next save meets one bad field only. Otherwise
        // the "1,5" left in Edit3 could be reported in place of the too long number in Edit9, as
        // both share a save button.
        Edit(xtszForm, c.field)->setText(QStringLiteral("1"));
    }
    EXPECT_EQ(Texts(QStringLiteral("select [折对比例]||'|'||[生日提醒] from [会员设置]"))
                      .join(QString()) +
                  Texts(QStringLiteral("select [消费打折金额]||'|'||[优惠金额] from [消费设置]"))
                      .join(QString()),
              before);
}

TEST_F(SettingsPanels, ASchemeRatioAboveOneIsRefusedOnlyWhileItsSchemeIsOn) {
    OpenSettings(SettingsPage::Checkout);
    // Each scheme's box, its ratio field and the column that field is saved to.
    const struct {
        const char* box;
        const char* field;
        const char* column;
    } schemes[] = {{"CheckBox8", "Edit4", "全场打折比率"}, {"CheckBox9", "Edit6", "消费打折"}};
    for (const auto& s : schemes) {
        SCOPED_TRACE(s.field);
        Box(xtszForm, s.box)->setChecked(true);
        Edit(xtszForm, s.field)->setText(QStringLiteral("1.2"));
        messages.clear();
        Press("BitBtn38");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, kBadRatio);
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
        // The stored ratio was 1 and still is: the refused save wrote nothing.
        EXPECT_EQ(Setting("消费设置", s.column).toDouble(), 1);

        // The same 1.2 is now stored as it stands, because the upper limit of 1 is checked only
        // for a scheme that is on. With its box off, the first scheme's 1.2 then does not disturb
        // the second round.
        Box(xtszForm, s.box)->setChecked(false);
        Press("BitBtn38");
        EXPECT_EQ(LastMessage().text, kSaved);
        EXPECT_EQ(Setting("消费设置", s.column).toDouble(), 1.2);
    }
    // Emptied: ratios mean no discount, amounts nothing; a typed 0 stays.
    Box(xtszForm, "CheckBox8")->setChecked(true);
    for (const char* field : {"Edit4", "Edit5", "Edit6", "Edit7", "Edit8"})
        Edit(xtszForm, field)->clear();
    Press("BitBtn38");
    EXPECT_EQ(LastMessage().text, kSaved);
    // The first and third columns are ratios and fall back to 1; the other three are amounts and
    // fall back to 0. The first scheme is on, so its emptied ratio also has to pass the limit
    // check as 1.
    EXPECT_EQ(
        Texts(QStringLiteral("select [全场打折比率]||'|'||[消费打折金额]||'|'||[消费打折]||'|'||"
                             "[消费优惠金额]||'|'||[优惠金额] from [消费设置]")),
        QStringList{QStringLiteral("1.0|0.0|1.0|0.0|0.0")});
    // An empty ratio means 1, but a typed 0 is a value of its own and passes the check, which only
    // looks for ratios above 1.
    Edit(xtszForm, "Edit4")->setText(QStringLiteral("0"));
    Press("BitBtn38");
    EXPECT_EQ(Setting("消费设置", "全场打折比率").toDouble(), 0);
}

TEST_F(SettingsPanels, PressingSchemeThreeClearsSchemeOneByMouseAndByKey) {
    // A check box reacts only to clicks on its indicator and label. The default click goes to the
    // middle of the widget, which can lie beyond a short label, so the mouse press aims near the
    // left edge instead.
    const std::function<void(QCheckBox*)> presses[] = {
        [](QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5)); },
        [](QCheckBox* b) { QTest::keyClick(b, Qt::Key_Space); },
    };
    for (const auto& press : presses) {
        // Sets the start again for each round, since the save at the end of a round stores the
        // opposite: scheme one off and scheme three on.
        Exec(
            QStringLiteral("update [消费设置] set [启用全场打折]=1,[全场打折比率]=0.8,"
                           "[启用消费优惠]=0"));
        OpenSettings(SettingsPage::Checkout);
        // Without scheme one on at the start, the checks below would prove nothing.
        ASSERT_TRUE(Edit(xtszForm, "Edit4")->isEnabled());
        press(Box(xtszForm, "CheckBox12"));
        EXPECT_TRUE(Box(xtszForm, "CheckBox12")->isChecked());
        EXPECT_FALSE(Box(xtszForm, "CheckBox8")->isChecked());
        EXPECT_FALSE(Edit(xtszForm, "Edit4")->isEnabled());
        EXPECT_TRUE(Edit(xtszForm, "Edit7")->isEnabled());
        EXPECT_TRUE(Edit(xtszForm, "Edit8")->isEnabled());
        // The exclusion has to reach the table as well: the one press changes two switches, and
        // both are stored.
        Press("BitBtn38");
        EXPECT_EQ(Setting("消费设置", "启用全场打折").toInt(), 0);
        EXPECT_EQ(Setting("消费设置", "启用消费优惠").toInt(), 1);
        // Closes the window so that the next round loads the row as reset.
        xtszForm->reject();
    }
}

TEST_F(SettingsPanels, EachPairOfBoxesExcludesOnlyItsPartner) {
    OpenSettings(SettingsPage::Checkout);
    // Set by the program, these can all be on together, which gives the two key presses below
    // something to clear.
    for (const char* on : {"CheckBox6", "CheckBox11", "CheckBox13", "CheckBox14", "CheckBox15"})
        Box(xtszForm, on)->setChecked(true);
    // Space toggles a box as an operator would. CheckBox10 must clear CheckBox11, and CheckBox7
    // must clear CheckBox6.
    QTest::keyClick(Box(xtszForm, "CheckBox10"), Qt::Key_Space);
    QTest::keyClick(Box(xtszForm, "CheckBox7"), Qt::Key_Space);
    // CheckBox13, CheckBox14 and CheckBox15 are bystanders: they were on before the presses and
    // must still be on.
    const struct {
        const char* box;
        bool checked;
    } expected[] = {{"CheckBox10", true}, {"CheckBox11", false}, {"CheckBox13", true},
                    {"CheckBox14", true}, {"CheckBox7", true},   {"CheckBox6", false},
                    {"CheckBox15", true}};
    for (const auto& e : expected) EXPECT_EQ(Box(xtszForm, e.box)->isChecked(), e.checked) << e.box;
    // Set by the program, a box clears nothing: a save stores what the boxes show.
    Box(xtszForm, "CheckBox11")->setChecked(true);
    EXPECT_TRUE(Box(xtszForm, "CheckBox10")->isChecked());
}

TEST_F(SettingsPanels, ClearingTheStateSwitchFreesEveryTechnician) {
    // Auto scheduling starts at 0, so the 1 found at the end comes from ticking CheckBox17 below.
    Exec(QStringLiteral("update [技师状态] set [启用状态]=1,[自动排班]=0,[连续服务]=1"));
    seed::Technician("01").State("忙").Serving("8").Insert(Db());
    seed::Technician("02").State("停工").Serving("9").Insert(Db());
    OpenSettings(SettingsPage::Technicians);
    EXPECT_TRUE(Box(xtszForm, "CheckBox1")->isChecked());
    EXPECT_TRUE(Box(xtszForm, "CheckBox2")->isChecked());
    // With the switch on nobody is touched.
    Box(xtszForm, "CheckBox17")->setChecked(true);
    Press("BitBtn18");
    EXPECT_EQ(LastMessage().text, kSaved);
    // State and customer are joined, so "忙8" is a technician who is busy with 8; both rows are as
    // they were put in.
    EXPECT_EQ(Texts(QStringLiteral("select [当前状态]||[当前服务对象] from [技师]")),
              (QStringList{QStringLiteral("忙8"), QStringLiteral("停工9")}));
    // Clearing this box is what makes the next save reset the technicians.
    Box(xtszForm, "CheckBox1")->setChecked(false);
    Press("BitBtn18");
    EXPECT_EQ(LastMessage().text, kSaved);
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
    // The state switch went from 1 to 0, auto scheduling from 0 to 1, and continuous service kept
    // its 1.
    EXPECT_EQ(Texts(QStringLiteral("select [启用状态]||[自动排班]||[连续服务] from [技师状态]")),
              QStringList{QStringLiteral("011")});
    // 停工 becomes 闲 too, not just 忙. The '|' makes the emptied customer visible, and since a NULL
    // would turn the joined text into NULL, the customer is stored as empty text.
    EXPECT_EQ(Texts(QStringLiteral("select [当前状态]||'|'||[当前服务对象] from [技师]")),
              (QStringList{QStringLiteral("闲|"), QStringLiteral("闲|")}));
}

TEST_F(SettingsPanels, ASaveWhoseRowIsMissingReportsThatNothingWasSaved) {
    seed::Technician("01").State("忙").Serving("8").Insert(Db());
    // An update on an empty table is no SQL error, it just changes no row, so each save has to
    // notice the missing row by itself. Opening the window has to work without the rows too.
    for (const char* table : {"技师状态", "会员设置", "消费设置"})
        Exec(QStringLiteral("delete from [%1]").arg(QString::fromUtf8(table)));
    OpenSettings();
    for (const char* save : {"BitBtn18", "BitBtn28", "BitBtn38"}) {
        SCOPED_TRACE(save);
        messages.clear();
        Press(save);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("设置记录不存在，保存失败！"));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    }
    // The technicians were not freed by the switches' failed save.
    EXPECT_EQ(Texts(QStringLiteral("select [当前状态] from [技师]")), QStringList{"忙"});
}

}  // namespace
