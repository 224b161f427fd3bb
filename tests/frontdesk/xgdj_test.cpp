// Tests of the check-in change: the further deposit added to the stored one, the note
// replaced as typed, and the launcher's refusals.
#include "frontdesk/xgdj.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "frontdesk/corrections_fixture.h"
#include "platform/ui/number.h"

namespace {

class RegistrationChangeTest : public testsupport::CorrectionsFixture {
protected:
    static ui::CurrencyEdit* Money(const char* name) {
        return Child<ui::CurrencyEdit>(xgdjForm, QString::fromLatin1(name));
    }
    // Types the further deposit as the operator does.
    static void TypeFurther(const QString& keys) {
        ui::CurrencyEdit* box = Money("CurrencyEdit2");
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, keys);
    }
    static QLineEdit* Note() { return Child<QLineEdit>(xgdjForm, QStringLiteral("Edit1")); }
    QStringList Row() {
        return Rows(QStringLiteral("select [押金金额],[备注] from [顾客开单] where [手牌号]='8'"));
    }
};

TEST_F(RegistrationChangeTest, TheFurtherDepositIsAddedAndTheNoteReplaced) {
    SeedOccupiedTag();
    Exec(QStringLiteral("update [顾客开单] set [押金金额]=100,[备注]='VIP' where [手牌号]='8'"));
    CreateForms();
    const struct {
        double stored;  // the deposit stored before
        const char* further;
        const char* note;
        const char* row;
    } cases[] = {
        {100, "50", "", "150|"},                // an emptied note is stored empty
        {100.004, "50", " 加床 ", "150|加床"},  // the deposit in cents, the note trimmed
        {150, "", "", "150|"},                  // no further deposit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Exec(QStringLiteral("update [顾客开单] set [押金金额]=?1 where [手牌号]='8'"), {c.stored});
        messages.clear();
        SelectTile("8");
        OnModal([&](QDialog* d) {
            EXPECT_EQ(d, xgdjForm);
            EXPECT_EQ(Child<QLabel>(xgdjForm, QStringLiteral("Label1"))->text(), "8");
            EXPECT_FALSE(Money("CurrencyEdit1")->isEnabled());
            EXPECT_DOUBLE_EQ(Money("CurrencyEdit2")->value(), 0);
            TypeFurther(QString::fromLatin1(c.further));
            Note()->setText(QString::fromUtf8(c.note));
            d->setResult(QDialog::Rejected);
            xgdjForm->BitBtn1Click();
            return d->result();
        });
        Trigger(Launcher::RegistrationChange);
        EXPECT_EQ(MessageTexts(), QStringList("修改信息成功！"));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
        EXPECT_EQ(xgdjForm->result(), QDialog::Accepted);
        EXPECT_EQ(Row(), QStringList(QString::fromUtf8(c.row)));
    }
    // The form shows the stored deposit and note.
    SelectTile("8");
    OnModal([&](QDialog*) {
        EXPECT_DOUBLE_EQ(Money("CurrencyEdit1")->value(), 150);
        EXPECT_EQ(Note()->text(), QStringLiteral(""));
        xgdjForm->BitBtn2Click();
        return xgdjForm->result();
    });
    Trigger(Launcher::RegistrationChange);
}

TEST_F(RegistrationChangeTest, TheLauncherAndTheFormRefuseWhatCannotBeChanged) {
    SeedOccupiedTag();
    // Tag 10 is marked occupied but has no open bill row.
    AddTag("10", QStringLiteral("普通区"), QStringLiteral("男"), QStringLiteral("占用"));
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CreateForms();
    const QStringList before = Snapshot();
    ExpectRefusals(
        Launcher::RegistrationChange,
        {
            {"8", "小王", "对不起，您无权进行修改登记操作！", ui::MsgStyle::Error},
            {"", "超级用户", "请选择手牌后修改登记！", ui::MsgStyle::Warning},
            {"9", "超级用户", "不能对处于非占用状态的手牌进行此项操作！", ui::MsgStyle::Warning},
            {"10", "超级用户", "不能对处于非占用状态的手牌进行此项操作！", ui::MsgStyle::Warning},
        });

    // A further deposit that is no number, and one that makes the deposit too large.
    SelectTile("8");
    OnModal([&](QDialog*) {
        for (const char* typed : {"1,5", "99999999.99"}) {
            messages.clear();
            if (QString::fromLatin1(typed) == QStringLiteral("99999999.99"))
                Exec(QStringLiteral("update [顾客开单] set [押金金额]=1 where [手牌号]='8'"));
            TypeFurther(QString::fromLatin1(typed));
            xgdjForm->BitBtn1Click();
            EXPECT_EQ(messages.size(), 1u) << typed;
            EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning) << typed;
            EXPECT_NE(LastMessage().text, QStringLiteral("修改信息成功！")) << typed;
            Exec(QStringLiteral("update [顾客开单] set [押金金额]=0 where [手牌号]='8'"));
        }
        xgdjForm->BitBtn2Click();
        return xgdjForm->result();
    });
    Trigger(Launcher::RegistrationChange);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
