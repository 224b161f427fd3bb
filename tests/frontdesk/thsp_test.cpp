// Tests of the tag swap: the open bill row, the open lines and their commission rows move to
// the new tag, the two tags swap states and pictures, a settled visit stays where it was, and
// the launcher's and the form's refusals.
#include "frontdesk/thsp.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "frontdesk/corrections_fixture.h"

namespace {

class TagSwapTest : public testsupport::CorrectionsFixture {
protected:
    static inline const QString kOpen = QStringLiteral("KD202403100012");
    static inline const QString kSettled = QStringLiteral("KD202403090001");

    // Tag 12 of the men's hall occupied, with a settled visit of yesterday; rooms 30 and 31 of
    // another room type available.
    void SeedHouse() {
        AddRoomType(QStringLiteral("普通区"), QStringLiteral("男"), 0, 20);
        AddRoomType(QStringLiteral("豪华包间"), QStringLiteral("无"), 0, 0);
        AddOccupiedTag("12", kOpen, 100);
        AddTag("13", QStringLiteral("普通区"), QStringLiteral("男"), QStringLiteral("预订"));
        AddTag("30", QStringLiteral("豪华包间"), QStringLiteral("无"), QStringLiteral("可供"));
        AddTag("31", QStringLiteral("豪华包间"), QStringLiteral("无"), QStringLiteral("可供"));
        AddLine(kOpen, "12", "门票", 20, 1);
        massage_ = AddLine(kOpen, "12", "足疗", 88, 1, "小张");
        AddCommission(massage_, kOpen, "12", "足疗", 1, 88);
        seed::Bill(kSettled, "12")
            .Total(38)
            .Settled(true)
            .CheckoutNo("ZD202403090001")
            .Insert(Db());
        const qint64 old = seed::Line(kSettled, "12", "足疗").Amount(38).Settled(true).Insert(Db());
        AddCommission(old, kSettled, "12", "足疗", 1, 38);
        SetTotalsFromLines();
    }
    static QComboBox* Target() { return Child<QComboBox>(thspForm, QStringLiteral("ComboBox1")); }
    // Runs the steps on the swap form opened on the tile.
    void OnSwap(const QString& tag, const std::function<void()>& steps) {
        SelectTile(tag);
        OnModal([steps](QDialog* d) {
            EXPECT_EQ(d, thspForm);
            d->setResult(QDialog::Rejected);
            steps();
            return d->result();
        });
        Trigger(Launcher::TagSwap);
    }
    static void Choose(const QString& tag) { Target()->setCurrentIndex(Target()->findText(tag)); }
    qint64 massage_ = 0;
};

TEST_F(TagSwapTest, TheOpenBillMovesToTheNewTagAndTheTagsSwapStates) {
    SeedHouse();
    CreateForms();
    ASSERT_EQ(Picture("12"), board::kOccupied);
    OnSwap("12", [&] {
        EXPECT_EQ(Child<QLabel>(thspForm, QStringLiteral("Label3"))->text(), "12");
        QStringList offered;
        for (int i = 0; i < Target()->count(); ++i) offered << Target()->itemText(i);
        EXPECT_EQ(offered, QStringList({"30", "31"}));
        EXPECT_EQ(Target()->currentText(), QString());
        Choose("30");
        thspForm->BitBtn1Click();
        EXPECT_EQ(thspForm->result(), QDialog::Accepted);
    });
    EXPECT_TRUE(messages.empty()) << MessageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select [帐单号],[手牌号],[押金金额],[消费金额],[结帐标志] from "
                                  "[顾客开单] order by [帐单号]")),
              QStringList({"KD202403090001|12|<null>|38|1", "KD202403100012|30|100|108|0"}));
    EXPECT_EQ(Rows(QStringLiteral("select [帐单号],[手牌号],[消费项目],[项目单价],[消费金额] "
                                  "from [顾客消费] order by [编号]")),
              QStringList({"KD202403100012|30|门票|20|20", "KD202403100012|30|足疗|88|88",
                           "KD202403090001|12|足疗|<null>|38"}));
    EXPECT_EQ(Rows(QStringLiteral("select [帐单号],[手牌号] from [员工提成] order by [帐单号]")),
              QStringList({"KD202403090001|12", "KD202403100012|30"}));
    EXPECT_EQ(QStringList({State("12"), State("30")}), QStringList({"可供", "占用"}));
    EXPECT_EQ(Picture("12"), board::kAvailable);
    EXPECT_EQ(Picture("30"), board::kOccupied);
}

TEST_F(TagSwapTest, TheLauncherAndTheFormRefuseWhatCannotBeSwapped) {
    SeedHouse();
    // Tag 14 is marked occupied but has no open bill row.
    AddTag("14", QStringLiteral("普通区"), QStringLiteral("男"), QStringLiteral("占用"));
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CreateForms();
    const QStringList before = Snapshot();
    ExpectRefusals(
        Launcher::TagSwap,
        {
            {"12", "小王", "对不起，您无权进行更换手牌操作！", ui::MsgStyle::Error},
            {"", "超级用户", "请选择手牌后进行调整！", ui::MsgStyle::Warning},
            {"30", "超级用户", "不能对处于非占用状态的手牌进行此项操作！", ui::MsgStyle::Warning},
            {"13", "超级用户", "不能对处于非占用状态的手牌进行此项操作！", ui::MsgStyle::Warning},
        });

    OnSwap("12", [&] {
        messages.clear();
        thspForm->BitBtn1Click();
        EXPECT_EQ(MessageTexts(), QStringList("调整手牌不能为空！"));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
        // Only available tags are offered; the tag itself is refused all the same.
        messages.clear();
        Target()->addItem(QStringLiteral("12"));
        Choose("12");
        thspForm->BitBtn1Click();
        EXPECT_EQ(MessageTexts(), QStringList("调整手牌不能和原来手牌相同！"));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
        EXPECT_NE(thspForm->result(), QDialog::Accepted);
    });
    // Without an open row nothing happens, and nothing is said.
    OnSwap("14", [&] {
        messages.clear();
        Choose("30");
        thspForm->BitBtn1Click();
        EXPECT_TRUE(messages.empty());
        EXPECT_NE(thspForm->result(), QDialog::Accepted);
    });
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Picture("30"), board::kAvailable);
}

}  // namespace
