// Tests of the billing types: the dialog's two fee rows, its fields while typing, its
// refusals, a saved type pricing an open line at the next tick, and the delete of a type in
// use.
#include "settings/jflx.h"

#include <QGroupBox>

#include "settings_fixture.h"

namespace {

using testsupport::SettingsFixture;

// Fixture that works the billing-type dialog through its widgets by name and checks the outcome in
// the [钟点计费] table or in the recorded messages. SetUp opens the checkout page, where BitBtn32
// opens the dialog for a new type, BitBtn33 for the current one and BitBtn34 deletes the current
// one.
class BillingTypes : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        OpenSettings(SettingsPage::Checkout);
    }
    QLineEdit* Field(const char* name) { return Edit(jflxForm, name); }
    // Fills the add dialog: name, the two fee rows, unit, unit price and minimum unit.
    void Fill(const QString& name, const char* minutes1, double fee1, const char* minutes2,
              double fee2, const char* unit = "60", double price = 30, const char* slice = "15") {
        // The default minimum unit of 15 stays below the default unit of 60, so a test that passes
        // neither does not meet the refusal of a minimum above the unit.
        Field("Edit3")->setText(name);
        Field("Edit1")->setText(QString::fromLatin1(minutes1));
        Money(jflxForm, "CurrencyEdit1")->setValue(fee1);
        Field("Edit2")->setText(QString::fromLatin1(minutes2));
        Money(jflxForm, "CurrencyEdit2")->setValue(fee2);
        Field("Edit4")->setText(QString::fromLatin1(unit));
        Money(jflxForm, "CurrencyEdit3")->setValue(price);
        Field("Edit5")->setText(QString::fromLatin1(slice));
    }
    // T1|F1|T2|F2 of a stored type.
    QString Fees(const QString& name) {
        // The fees are real numbers and keep their decimal point in the joined text, while the
        // minutes come out as whole numbers: 120|50.0|60|0.0.
        return Scalar(QStringLiteral("select [进店后多久开始计费(分钟)]||'|'||[费用1]||'|'||"
                                     "[开单时间2]||'|'||[费用2] from [钟点计费] where "
                                     "[包厢计费类型]=?1"),
                      {name})
            .toString();
    }
    // BitBtn33 takes the dataset's current row, so this has to run before it is pressed.
    void SelectType(const QString& name) {
        Select(zorvmsDMForm->ADODS_zdjf, QStringLiteral("包厢计费类型"), name);
    }
    void Save() { Press("BitBtn1", jflxForm); }
};

// Types A and B hold the same two rows typed in opposite order and must end up stored alike. The
// dialog is then reopened to see that it loads the stored order and not the typed one: A is typed
// as 60/0, 120/50 and comes back as 120/50, 60/0.
TEST_F(BillingTypes, TheFeeRowWithMoreMinutesIsStoredFirstAndReopensFirst) {
    const struct {
        const char* name;
        const char* minutes1;
        double fee1;
        const char* minutes2;
        double fee2;
        const char* stored;
    } cases[] = {
        {"A", "60", 0, "120", 50, "120|50.0|60|0.0"},
        {"B", "120", 50, "60", 0, "120|50.0|60|0.0"},
        // Equal minutes: the second row is the first fee.
        {"C", "30", 10, "30", 20, "30|20.0|30|10.0"},
    };
    // The types pile up in the table from pass to pass, so the names must differ or the second add
    // would be refused as a duplicate.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        InDialog("BitBtn32", [&] {
            Fill(name, c.minutes1, c.fee1, c.minutes2, c.fee2);
            Save();
        });
        EXPECT_EQ(Fees(name), QString::fromLatin1(c.stored));
        SelectType(name);
        InDialog("BitBtn33", [&] {
            // The name identifies the stored type, so a modify does not let it be edited.
            EXPECT_FALSE(Field("Edit3")->isEnabled());
            const QStringList shown = {
                Field("Edit1")->text(), QString::number(Money(jflxForm, "CurrencyEdit1")->value()),
                Field("Edit2")->text(), QString::number(Money(jflxForm, "CurrencyEdit2")->value())};
            // QString::number writes 50.0 as 50, so the .0 is taken out of the expected text.
            // remove() changes the string in place, hence the copy that is not const.
            QString stored = QString::fromLatin1(c.stored);
            EXPECT_EQ(shown.join(u'|'), stored.remove(QStringLiteral(".0")));
        });
    }
}

TEST_F(BillingTypes, MinutesAndUnitsStayAtLeastOneAndTheUnitGroupNamesTheLaterMinute) {
    InDialog("BitBtn32", [&] {
        auto* group = Child<QGroupBox>(jflxForm, QStringLiteral("GroupBox2"));
        EXPECT_EQ(group->title(), QStringLiteral("开单点单1分钟后的计费方式"));
        EXPECT_TRUE(Child<QRadioButton>(jflxForm, QStringLiteral("RadioButton2"))->isChecked());
        for (const char* name : {"Edit1", "Edit2", "Edit4", "Edit5"}) {
            for (const char* zero : {"", "0", "00"}) {
                // The field is read straight after setText, so the correction has to happen on the
                // change itself and not when the field is left or saved.
                Field(name)->setText(QString::fromLatin1(zero));
                EXPECT_EQ(Field(name)->text(), QStringLiteral("1")) << name << " " << zero;
            }
        }
        Field("Edit1")->setText(QStringLiteral("60"));
        Field("Edit2")->setText(QStringLiteral("90"));
        // With 60 and 90 typed the title takes the larger, 90. While both fields stood at 1 it
        // named minute 1.
        EXPECT_EQ(group->title(), QStringLiteral("开单点单90分钟后的计费方式"));
    });
}

TEST_F(BillingTypes, RefusalsKeepTheDialogOpenAndWriteNothing) {
    // This row is written past the dataset the page has open. The last check finds VIP in that
    // dataset, so the accepted save must have read the list again.
    Exec(QStringLiteral(
        "insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[计费时间片(分钟)]) "
        "values ('VIP',60,15)"));
    // A name of one blank counts as empty, a minimum of 45 is above a unit of 30, and vip collides
    // with the stored VIP because the comparison ignores case.
    const struct {
        const char* name;
        const char* unit;
        const char* slice;
        const char* message;
        ui::MsgStyle style;
    } cases[] = {
        {" ", "60", "15", "计费类型名称不能为空！", ui::MsgStyle::Error},
        {"新", "30", "45", "最小计费单位不能大于基本计费单位！", ui::MsgStyle::Warning},
        {"vip", "60", "15", "该计费类型名称已存在！", ui::MsgStyle::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        const int result = InDialog("BitBtn32", [&] {
            Fill(QString::fromUtf8(c.name), "10", 5, "1", 0, c.unit, 30, c.slice);
            Save();
        });
        // A refused save leaves the dialog unaccepted, so it ends as Rejected once the steps are
        // over.
        EXPECT_EQ(result, QDialog::Rejected);
        // ASSERT and not EXPECT, since the next lines read messages[0], which must exist.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, c.style);
        EXPECT_EQ(Count(QStringLiteral("钟点计费")), 1);
    }
    // A minimum unit equal to the unit is taken.
    EXPECT_EQ(InDialog("BitBtn32",
                       [&] {
                           Fill(QStringLiteral("新"), "10", 5, "1", 0, "30", 30, "30");
                           Save();
                       }),
              QDialog::Accepted);
    EXPECT_EQ(Count(QStringLiteral("钟点计费")), 2);
    EXPECT_EQ(Column(zorvmsDMForm->ADODS_zdjf, QStringLiteral("包厢计费类型")),
              (QStringList{QStringLiteral("VIP"), QStringLiteral("新")}));
}

TEST_F(BillingTypes, ATypeSavedThroughTheDialogPricesAnOpenLineAtTheNextTick) {
    InDialog("BitBtn32", [&] {
        Fill(QStringLiteral("包厢"), "10", 5, "1", 0, "60", 30, "15");
        // This replaces the default RadioButton2 and makes a started unit count by minimum units,
        // on which the 7.50 below depends.
        Child<QRadioButton>(jflxForm, QStringLiteral("RadioButton1"))->setChecked(true);
        Save();
    });
    EXPECT_EQ(Scalar(QStringLiteral("select [不足计费单位的计费方法] from [钟点计费]")).toString(),
              QStringLiteral("按最小计费单位计费"));
    // 85 minutes are 10 covered by the first fee, one full unit of 60 and 15 left over, exactly
    // one minimum unit, so no rounding enters the sum.
    const QDateTime opened = now.addSecs(-85 * 60);
    seed::Bill("KD1", "8").Arrived(opened).Settled(false).State("正在消费").Insert(Db());
    seed::Line("KD1", "8", "包厢费")
        .Price(30)
        .Ratio(1)
        .Quantity(1)
        .Amount(0)
        .At(opened)
        .Mode("包厢")
        .Settled(false)
        .Insert(Db());
    const auto amount = [&] {
        return Scalar(QStringLiteral("select [消费金额] from [顾客消费]")).toDouble();
    };
    // The handler is called directly, so the test does not wait for a real timer.
    mainForm->Timer1Timer();
    // 5 for the first 10 minutes, 30 for the next hour, a 15-minute slice of the next: 7.50.
    EXPECT_EQ(amount(), 42.5);

    // The line follows a changed type from the next tick on.
    SelectType(QStringLiteral("包厢"));
    InDialog("BitBtn33", [&] {
        Money(jflxForm, "CurrencyEdit3")->setValue(60);
        Save();
    });
    // Saving the type does not touch the line; its amount moves at the tick that follows.
    EXPECT_EQ(amount(), 42.5);
    mainForm->Timer1Timer();
    // At 60 per hour the same 85 minutes cost 5 + 60 + 15 = 80.
    EXPECT_EQ(amount(), 80);
}

TEST_F(BillingTypes, ATypeInUseIsNotDeleted) {
    Exec(QStringLiteral(
        "insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[计费时间片(分钟)]) "
        "values ('包厢',60,15)"));
    // The three places that can hold a type: a room type, an article and an unsettled consumption
    // line. They are tried one at a time.
    const std::function<void()> uses[] = {
        [&] { AddRoomType(QStringLiteral("VIP"), QStringLiteral("无"), QStringLiteral("包厢")); },
        [&] { seed::Goods("101").Name("棋牌室").Mode("包厢").Insert(Db()); },
        [&] { seed::Line("KD1", "8", "包厢费").Mode("包厢").Settled(false).Insert(Db()); },
    };
    for (const auto& use : uses) {
        use();
        // The type was inserted by SQL, so the dataset must read it before BitBtn34 has a current
        // row to refuse.
        zorvmsDMForm->ADODS_zdjf.Refresh();
        messages.clear();
        Press("BitBtn34");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("此计费类型正在使用，不能删除！"));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
        EXPECT_EQ(Count(QStringLiteral("钟点计费")), 1);
        // Clears the use just made, otherwise it would cause the refusal of the next pass too and
        // hide a missing check there. Clearing the three tables alike spares the loop from knowing
        // which one was written.
        for (const char* table : {"房间类型", "商品信息", "顾客消费"})
            Exec(QStringLiteral("update [%1] set [计费方式]='' where [计费方式]='包厢'")
                     .arg(QString::fromUtf8(table)));
    }
    // A settled line does not hold the type.
    seed::Line("KD0", "8", "包厢费").Mode("包厢").Settled(true).Insert(Db());
    // The answer must be set before the press, because the question comes up while the click is
    // being handled.
    AnswerOk();
    Press("BitBtn34");
    EXPECT_EQ(LastMessage().text, QStringLiteral("确定删除该类型信息吗？"));
    EXPECT_EQ(Count(QStringLiteral("钟点计费")), 0);
    EXPECT_TRUE(zorvmsDMForm->ADODS_zdjf.IsEmpty());
}

}  // namespace
