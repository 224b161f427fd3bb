// Tests of the member register: adding, changing and deleting members, the list's filters,
// the rights of its buttons, and the member's photo.
#include "members/hyxx.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/login.h"
#include "members/hygl.h"
#include "members/members_support.h"
#include "members/photo.h"
#include "platform/security/password.h"

namespace {

using testsupport::MembersTest;

// Sets up two levels and no members, and drives the member dialog through the members window as a
// user would. Each test adds the members it needs.
class MemberRegister : public MembersTest {
protected:
    void SetUp() override {
        MembersTest::SetUp();
        // The order counts: the first level is the one a new member starts with, 银卡 with 50
        // points, and index 1 of the level box is 金卡 with 200.
        AddLevel(QStringLiteral("银卡"), 50);
        AddLevel(QStringLiteral("金卡"), 200);
        // Opened only after the levels exist. Tests that add members afterwards must refresh the
        // list or open the window again before they select one.
        OpenMembersWindow();
    }
    // Finds a field of the member dialog by its object name. The form object outlives its showing,
    // so the fields can still be read after the dialog has closed.
    QLineEdit* Edit(const char* name) {
        return Child<QLineEdit>(hyxxForm, QString::fromLatin1(name));
    }
    QComboBox* Combo(const char* name) {
        return Child<QComboBox>(hyxxForm, QString::fromLatin1(name));
    }
    QCheckBox* Box(const char* name) {
        return Child<QCheckBox>(hyxxForm, QString::fromLatin1(name));
    }
    void Save() { Child<QPushButton>(hyxxForm, QStringLiteral("BitBtn3"))->click(); }

    // Opens the add dialog and runs the steps inside it.
    void Add(const std::function<void()>& steps) {
        // The handler is only stored here and runs when the click below shows the dialog. It keeps
        // its own copy of the steps.
        OnModal([steps](QDialog* d) {
            // The same form object serves each showing, so an Accepted left by an earlier save
            // would otherwise look like a success of this one.
            d->setResult(QDialog::Rejected);  // as a modal show starts
            steps();
            // Hands back what the steps brought about: Accepted after a successful save, otherwise
            // the Rejected set above.
            return d->result();
        });
        hyglForm->SpeedButton1Click();
    }
    // Opens the dialog to change a member and runs the steps inside it. The change button works on
    // the current row, so the member must already be in the open list.
    void Modify(const QString& number, const std::function<void()>& steps) {
        SelectMember(number);
        OnModal([steps](QDialog* d) {
            d->setResult(QDialog::Rejected);  // as a modal show starts
            steps();
            return d->result();
        });
        hyglForm->SpeedButton2Click();
    }
};

// Fills in only the number and the name, so that the other columns show what the dialog supplies
// by itself. The blanks around both texts must be gone in the stored row, which is looked up as
// "A001".
TEST_F(MemberRegister, AddingWithTheDefaultsWritesTheDefaultMember) {
    Add([&] {
        EXPECT_EQ(Edit("Edit4")->text(), QStringLiteral("50"));  // the first level's points
        // A new member starts with a discount card, which takes no password, and as a permanent
        // member, who needs no expiry date. Both fields are therefore closed.
        EXPECT_FALSE(Edit("Edit5")->isEnabled());
        EXPECT_FALSE(Edit("DateEdit2")->isEnabled());
        Edit("Edit1")->setText(QStringLiteral("  A001 "));
        Edit("Edit2")->setText(QStringLiteral(" 张三 "));
        Save();
    });
    ASSERT_EQ(Count(QStringLiteral("会员信息")), 1);
    // A permanent member still gets an expiry date, one year after the day of registration:
    // 2024-03-10 becomes 2025-03-10.
    const struct {
        const char* column;
        QVariant value;
    } expected[] = {
        {"会员姓名", QStringLiteral("张三")},
        {"性别", QStringLiteral("男")},
        {"会员卡类型", QStringLiteral("折扣卡")},
        {"储值卡余额", 0.0},
        {"储值卡打折", 0},
        {"会员等级", QStringLiteral("银卡")},
        {"当前积分", 50},
        {"消费积分", 0},
        {"累计消费金额", 0.0},
        {"密码", QStringLiteral("")},
        {"生日", QStringLiteral("1970-01-01")},
        {"登记日期", QStringLiteral("2024-03-10")},
        {"当前状态", QStringLiteral("可用")},
        {"永久会员", 1},
        {"有效日期", QStringLiteral("2025-03-10")},
        {"照片", QStringLiteral("")},
    };
    // Values are compared as text, so 0 and 0.0 both read "0", and a null column passes for an
    // empty one.
    for (const auto& e : expected)
        EXPECT_EQ(Member(QStringLiteral("A001"), QString::fromUtf8(e.column)).toString(),
                  e.value.toString())
            << e.column;
    // The list shows the new member; the dialog has closed.
    EXPECT_EQ(Column(zorvmsDMForm->ADODS_hyxx, QStringLiteral("会员编号")),
              QStringList{QStringLiteral("A001")});
    EXPECT_EQ(hyxxForm->result(), QDialog::Accepted);
}

// Each case also carries faults that are checked later. The first has a blank number, two
// different passwords and a month 13, and only the blank number may be reported. Moving a check in
// the dialog therefore fails a case here.
TEST_F(MemberRegister, SavingRefusesEachFaultInOrderAndWritesNothing) {
    // The member that the third case collides with. "a001" must count as the same number as
    // "A001", so the comparison ignores case.
    AddMember(QStringLiteral("A001"), QStringLiteral("李四"), QStringLiteral("折扣卡"));
    const struct {
        const char* number;
        const char* password;
        const char* confirmation;
        const char* birthday;
        const char* expiry;
        const char* message;
        ui::MsgStyle style;
        const char* focus;
    } cases[] = {
        {"  ", "a", "b", "1970-13-01", "", "会员编号不能为空！", ui::MsgStyle::Error, "Edit1"},
        {"B002", "a", "b", "1970-13-01", "", "两次输入的密码不一致，请重新输入！",
         ui::MsgStyle::Warning, "Edit5"},
        {"a001", "", "", "1970-13-01", "", "该会员编号已存在！", ui::MsgStyle::Warning, "Edit1"},
        {"B002", "", "", "1970-13-01", "", "出生日期不是有效的日期，请重新输入！",
         ui::MsgStyle::Warning, "DateEdit1"},
        {"B002", "", "", "1970-01-01", "2025-02-30", "卡有效期不是有效的日期，请重新输入！",
         ui::MsgStyle::Warning, nullptr},
    };
    for (const auto& c : cases) {
        messages.clear();
        Add([&] {
            Edit("Edit1")->setText(QString::fromUtf8(c.number));
            // Index 1 is the stored-value card, which opens the password fields; the mismatch in
            // the second case needs them.
            Combo("ComboBox3")->setCurrentIndex(1);
            hyxxForm->ComboBox3Change();
            Edit("Edit5")->setText(QString::fromUtf8(c.password));
            Edit("Edit6")->setText(QString::fromUtf8(c.confirmation));
            Edit("DateEdit1")->setText(QString::fromUtf8(c.birthday));
            // An empty expiry means that the case leaves the date the dialog put there.
            if (*c.expiry) Edit("DateEdit2")->setText(QString::fromUtf8(c.expiry));
            Save();
            // Holds for the second case only: after a mismatch both password fields are emptied,
            // so that both have to be typed again. The last case has no focus field, hence the
            // guard against a null pointer.
            if (c.style == ui::MsgStyle::Warning && QByteArray(c.focus ? c.focus : "") == "Edit5") {
                EXPECT_TRUE(Edit("Edit5")->text().isEmpty());
                EXPECT_TRUE(Edit("Edit6")->text().isEmpty());
            }
            // A refused save must leave the dialog open for correction.
            EXPECT_NE(hyxxForm->result(), QDialog::Accepted) << c.message;
        });
        ASSERT_EQ(messages.size(), 1u) << c.message;
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, c.style) << c.message;
        // The one row is the member added at the start; a refused save adds none.
        EXPECT_EQ(Count(QStringLiteral("会员信息")), 1) << c.message;
    }
}

// Follows the password fields through changes of the card type, then saves one card with a
// password and one without.
TEST_F(MemberRegister, AStoredValueCardGetsAHashedPasswordAndAnEmptyOneMeansNone) {
    Add([&] {
        Edit("Edit1")->setText(QStringLiteral("C1"));
        Combo("ComboBox3")->setCurrentIndex(1);
        hyxxForm->ComboBox3Change();
        EXPECT_TRUE(Box("CheckBox1")->isChecked());
        EXPECT_TRUE(Edit("Edit5")->isEnabled());
        EXPECT_TRUE(Box("CheckBox3")->isEnabled());
        // Back to a discount card empties and disables the password fields.
        Edit("Edit5")->setText(QStringLiteral("x"));
        Combo("ComboBox3")->setCurrentIndex(0);
        hyxxForm->ComboBox3Change();
        EXPECT_TRUE(Edit("Edit5")->text().isEmpty());
        EXPECT_FALSE(Edit("Edit5")->isEnabled());
        Combo("ComboBox3")->setCurrentIndex(1);
        hyxxForm->ComboBox3Change();
        // The blanks stand in the first field only. The save succeeds and "6688" verifies
        // afterwards, so the password is trimmed before it is compared and hashed.
        Edit("Edit5")->setText(QStringLiteral(" 6688 "));
        Edit("Edit6")->setText(QStringLiteral("6688"));
        Save();
    });
    const QString stored = Member(QStringLiteral("C1"), QStringLiteral("密码")).toString();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, QStringLiteral("6688"));
    // The stored text is checked for the form of a hash and then verified against the password, so
    // the test depends on no particular hash value.
    EXPECT_TRUE(IsHashed(stored));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("6688"), stored));
    // The password fields keep nothing once the dialog has closed.
    EXPECT_TRUE(Edit("Edit5")->text().isEmpty());
    EXPECT_TRUE(Edit("Edit6")->text().isEmpty());

    // Saves a stored-value card with both password fields blank. The column must stay empty; a
    // hash of the empty text would make the card ask for a password nobody chose.
    Add([&] {
        Edit("Edit1")->setText(QStringLiteral("C2"));
        Combo("ComboBox3")->setCurrentIndex(1);
        hyxxForm->ComboBox3Change();
        Save();
    });
    EXPECT_EQ(Member(QStringLiteral("C2"), QStringLiteral("密码")).toString(), QString());
}

// Opens an existing stored-value member, changes the fields that may change and tries to change
// the closed ones too. The checks after the save go through both groups.
TEST_F(MemberRegister, ModifyingChangesTheDetailsAndLeavesTheFixedFieldsAlone) {
    const QString hash = HashPassword(QStringLiteral("pw"));
    AddMember(QStringLiteral("M1"), QStringLiteral("王五"), QStringLiteral("储值卡"), 88.5, hash);
    // The row was written straight to the database, so the open list does not know it until it is
    // read again.
    zorvmsDMForm->ADODS_hyxx.Refresh();
    Modify(QStringLiteral("M1"), [&] {
        EXPECT_EQ(Edit("Edit1")->text(), QStringLiteral("M1"));
        EXPECT_FALSE(Edit("Edit1")->isEnabled());
        EXPECT_FALSE(Edit("Edit4")->isEnabled());
        EXPECT_FALSE(Combo("ComboBox4")->isEnabled());
        EXPECT_FALSE(Box("CheckBox1")->isEnabled());
        EXPECT_FALSE(Box("CheckBox2")->isChecked());  // a permanent card
        EXPECT_EQ(Edit("DateEdit1")->text(), QStringLiteral("1980-05-06"));
        Edit("Edit2")->setText(QStringLiteral("王五一"));
        Edit("Edit3")->setText(QStringLiteral("138"));
        Combo("ComboBox3")->setCurrentIndex(0);
        hyxxForm->ComboBox3Change();
        // A ticked box means that the card expires. It is stored the other way round, as 永久会员 = 0,
        // and the date beside it goes into 有效日期.
        Box("CheckBox2")->setChecked(true);
        Edit("DateEdit2")->setText(QStringLiteral("2026-06-30"));
        // Whatever the disabled fields are made to show, they are not written.
        Edit("Edit1")->setText(QStringLiteral("M9"));
        Edit("Edit4")->setText(QStringLiteral("999"));
        Combo("ComboBox4")->setCurrentIndex(1);
        Edit("Edit5")->setText(QStringLiteral("new"));
        Edit("Edit6")->setText(QStringLiteral("new"));
        Edit("Edit1")->setText(QStringLiteral("M1"));
        Save();
    });
    const QString m = QStringLiteral("M1");
    EXPECT_EQ(Member(m, QStringLiteral("会员姓名")).toString(), QStringLiteral("王五一"));
    EXPECT_EQ(Member(m, QStringLiteral("电话")).toString(), QStringLiteral("138"));
    EXPECT_EQ(Member(m, QStringLiteral("会员卡类型")).toString(), QStringLiteral("折扣卡"));
    EXPECT_EQ(Member(m, QStringLiteral("永久会员")).toInt(), 0);
    EXPECT_EQ(Member(m, QStringLiteral("有效日期")).toString(), QStringLiteral("2026-06-30"));
    // The level stays the one AddMember gave, although the box was moved to index 1, and the
    // points stay 10 instead of the 999 put into the field.
    EXPECT_EQ(Member(m, QStringLiteral("会员等级")).toString(), QStringLiteral("普通"));
    EXPECT_EQ(Member(m, QStringLiteral("当前积分")).toInt(), 10);
    // The old hash must survive unchanged although both password fields held "new". A password is
    // not changed through this dialog.
    EXPECT_EQ(Member(m, QStringLiteral("密码")).toString(), hash);
    EXPECT_DOUBLE_EQ(Balance(m), 88.5);  // a card made a discount card keeps its balance
    EXPECT_DOUBLE_EQ(Member(m, QStringLiteral("累计消费金额")).toDouble(), 500);
    EXPECT_EQ(Member(m, QStringLiteral("登记日期")).toString(), QStringLiteral("2023-01-02"));
}

// Tests the path from the grid's signal to the dialog. The signal is sent by the grid itself, so a
// lost connection fails here even if the handler still works.
TEST_F(MemberRegister, DoubleClickingAMemberInTheListOpensHimForChange) {
    AddMember(QStringLiteral("M1"), QStringLiteral("王五"), QStringLiteral("折扣卡"));
    AddMember(QStringLiteral("M2"), QStringLiteral("赵六"), QStringLiteral("储值卡"));
    // Opened again so that the list holds the two members just added.
    OpenMembersWindow();
    auto* grid = Child<QTableView>(hyglForm, QStringLiteral("DBGrid1"));
    // The column is looked up by name, so the check holds when the order of the columns changes.
    EXPECT_TRUE(grid->isColumnHidden(zorvmsDMForm->ADODS_hyxx.FieldIndex(QStringLiteral("密码"))));
    // Rows count from 0, so row 1 is M2, the stored-value member. The dialog must follow the
    // grid's current row.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    OnModal([&](QDialog* d) {
        EXPECT_EQ(Edit("Edit1")->text(), QStringLiteral("M2"));
        EXPECT_TRUE(Box("CheckBox3")->isEnabled());
        return d->result();
    });
    emit grid->doubleClicked(grid->currentIndex());
}

// The keys are sent one by one, as typing does, because setText would bypass an input check of the
// field. The letter in "1a2" is dropped and the digits around it stay.
TEST_F(MemberRegister, PointsTakeDigitsOnlyAndALevelBringsItsInitialPoints) {
    Add([&] {
        QLineEdit* points = Edit("Edit4");
        points->clear();
        QTest::keyClicks(points, QStringLiteral("1a2"));
        EXPECT_EQ(points->text(), QStringLiteral("12"));
        // Choosing 金卡 replaces the typed 12 with that level's 200 points.
        Combo("ComboBox4")->setCurrentIndex(1);
        hyxxForm->ComboBox4Change();
        EXPECT_EQ(points->text(), QStringLiteral("200"));
    });
}

// The limit is 999999999, nine digits, and 1000000000 is the first value beyond it. The 20-digit
// number does not fit a signed 64-bit integer either, and must still be reported as too large, not
// as text that is no number.
TEST_F(MemberRegister, PointsBeyondWhatACardHoldsAreRefusedAndNothingIsSaved) {
    const struct {
        const char* points;
        // Both ways matter. If the field cut typed digits to a length, 123456789 would be saved
        // with no message; text put in whole can hold characters that typing would not let
        // through, such as the comma in "1,000".
        bool typed;  // typed key by key, or put into the field whole
        const char* message;
    } cases[] = {
        {"12345678901234567890", true, "当前积分不能大于999999999！"},
        {"12345678901234567890", false, "当前积分不能大于999999999！"},
        {"1000000000", false, "当前积分不能大于999999999！"},
        {"1,000", false, "当前积分“1,000”不是有效的数字：只能输入数字！"},
    };
    for (const auto& c : cases) {
        messages.clear();
        Add([&] {
            Edit("Edit1")->setText(QStringLiteral("A001"));
            QLineEdit* points = Edit("Edit4");
            points->clear();
            if (c.typed)
                QTest::keyClicks(points, QString::fromLatin1(c.points));
            else
                points->setText(QString::fromLatin1(c.points));
            Save();
            EXPECT_NE(hyxxForm->result(), QDialog::Accepted) << c.points;
        });
        // Compares the whole list of messages, so a second message after the first would fail as
        // well.
        EXPECT_EQ(MessageTexts(), QStringList(QString::fromUtf8(c.message))) << c.points;
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
        EXPECT_EQ(Count(QStringLiteral("会员信息")), 0) << c.points;
    }
    // The largest a card holds is saved as it stands.
    messages.clear();
    // The other side of the limit: the highest value allowed is saved without a message.
    Add([&] {
        Edit("Edit1")->setText(QStringLiteral("A001"));
        Edit("Edit4")->setText(QStringLiteral("999999999"));
        Save();
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Scalar(QStringLiteral("select [当前积分] from [会员信息]")).toLongLong(), 999999999);
}

// Deleting a member takes his recharges, redemptions, transfers, bills and his own row, all or
// nothing. The bill lines carry no member number and stay.
TEST_F(MemberRegister, DeletingRemovesTheMembersRecordsAndKeepsHisBillLines) {
    // M1 and M2 get one row in each table, with the member number serving as the bill number too.
    // M2 is there to show that the deletes keep to the chosen member.
    for (const char* who : {"M1", "M2"}) {
        const QString m = QString::fromLatin1(who);
        AddMember(m, m, QStringLiteral("储值卡"), 10);
        Exec(QStringLiteral("insert into [会员充值] ([会员编号]) values (?1)"), {m});
        Exec(QStringLiteral("insert into [兑换商品记录] ([会员编号]) values (?1)"), {m});
        Exec(QStringLiteral("insert into [会员转帐] ([会员编号]) values (?1)"), {m});
        Exec(QStringLiteral("insert into [结帐单] ([帐单号],[会员编号]) values (?1,?1)"), {m});
        Exec(QStringLiteral("insert into [结帐清单] ([帐单号]) values (?1)"), {m});
    }
    zorvmsDMForm->ADODS_hyxx.Refresh();
    // The five tables that lose rows. 结帐清单 is left out because its lines are kept; it is counted
    // separately at the end.
    const QStringList tables = {QStringLiteral("会员充值"), QStringLiteral("兑换商品记录"),
                                QStringLiteral("会员转帐"), QStringLiteral("结帐单"),
                                QStringLiteral("会员信息")};
    // Counts one member's rows in each table, in the order of the list above, so a failed
    // comparison shows by its position which table differs.
    auto counts = [&](const char* who) {
        std::vector<int> n;
        for (const QString& t : tables)
            n.push_back(Count(t, QStringLiteral("[会员编号]='%1'").arg(QLatin1String(who))));
        return n;
    };

    // Cancel, then a failure at each of the five deletes: nothing goes.
    SelectMember(QStringLiteral("M1"));
    // The answer must be set before the click, because the question comes up while the handler
    // runs.
    AnswerCancel();
    hyglForm->SpeedButton3Click();
    EXPECT_EQ(counts("M1"), std::vector<int>(5, 1));
    // For n = 3, say, the deletes before the failing one have already run, and their rows must be
    // back afterwards. That holds only if the five deletes share one transaction.
    for (int n = 1; n <= 5; ++n) {
        // Selected anew in each pass, so that the test does not depend on which row is current
        // after a failed delete.
        SelectMember(QStringLiteral("M1"));
        AnswerOk();
        Db().FailAfterWrites(n);
        Child<QPushButton>(hyglForm, QStringLiteral("SpeedButton3"))->click();
        // Switches the failure off again before the checks and the next pass.
        Db().FailAfterWrites(0);
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error) << n;
        EXPECT_EQ(counts("M1"), std::vector<int>(5, 1)) << n;
        EXPECT_EQ(zorvmsDMForm->ADODS_hyxx.RecordCount(), 2) << n;
    }

    SelectMember(QStringLiteral("M1"));
    AnswerOk();
    hyglForm->SpeedButton3Click();
    // The confirmation is still the last message, so a successful delete reports nothing further.
    EXPECT_EQ(LastMessage().text, QStringLiteral("删除后将不能恢复，真的要删除？"));
    EXPECT_EQ(counts("M1"), std::vector<int>(5, 0));
    EXPECT_EQ(counts("M2"), std::vector<int>(5, 1));
    // One line for M1's deleted bill and one for M2's.
    EXPECT_EQ(Count(QStringLiteral("结帐清单")), 2);
    EXPECT_EQ(Column(zorvmsDMForm->ADODS_hyxx, QStringLiteral("会员编号")),
              QStringList{QStringLiteral("M2")});
}

// The cases cover a part of a name, a level, and both together. "张三" alone finds 张三 and 张三丰; with
// 金卡 it finds 张三 only.
TEST_F(MemberRegister, TheListFiltersByNameAndLevel) {
    // The apostrophe must reach the filter as a plain character. Put unescaped into a quoted
    // filter text it would end the text early.
    AddMember(QStringLiteral("1"), QStringLiteral("O'Brien"), QStringLiteral("折扣卡"), 0, {},
              QStringLiteral("金卡"));
    AddMember(QStringLiteral("2"), QStringLiteral("张三"), QStringLiteral("折扣卡"), 0, {},
              QStringLiteral("金卡"));
    AddMember(QStringLiteral("3"), QStringLiteral("张三丰"), QStringLiteral("折扣卡"), 0, {},
              QStringLiteral("银卡"));
    OpenMembersWindow();
    QLineEdit* name = Child<QLineEdit>(hyglForm, QStringLiteral("Edit1"));
    QComboBox* level = Child<QComboBox>(hyglForm, QStringLiteral("ComboBox1"));
    // The entry for all levels comes first and sets no limit; the other entries are the levels by
    // name.
    EXPECT_EQ(level->currentText(), QStringLiteral("所有等级"));
    const struct {
        const char* name;
        const char* level;
        QStringList numbers;
    } cases[] = {
        {"'", "所有等级", {"1"}}, {" 张三 ", "所有等级", {"2", "3"}}, {"张三", "金卡", {"2"}},
        {"", "银卡", {"3"}},      {"", "所有等级", {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        name->setText(QString::fromUtf8(c.name));
        level->setCurrentText(QString::fromUtf8(c.level));
        hyglForm->SpeedButton8Click();
        EXPECT_EQ(Column(zorvmsDMForm->ADODS_hyxx, QStringLiteral("会员编号")), c.numbers)
            << c.name;
    }
    // Closing the window switches the filters off.
    name->setText(QStringLiteral("张三"));
    hyglForm->SpeedButton8Click();
    hyglForm->reject();
    EXPECT_FALSE(zorvmsDMForm->ADODS_hyxx.Active());
    EXPECT_FALSE(zorvmsDMForm->ADODS_hyxx.Filtered());
}

// Runs each handler as an operator without the rights. Exactly one message must come, naming the
// function, and no question, dialog or change may follow.
TEST_F(MemberRegister, EachGuardedButtonChecksItsRightFirst) {
    // With an empty list most of these buttons would return silently, so a member has to be there
    // for the refusal to show.
    AddMember(QStringLiteral("M1"), QStringLiteral("王五"), QStringLiteral("储值卡"), 10);
    zorvmsDMForm->ADODS_hyxx.Refresh();
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    // Switches the operator directly, without the login dialog.
    CurrentOperator = QStringLiteral("小王");
    const struct {
        void (ThyglForm::*handler)();
        const char* function;
    } buttons[] = {
        {&ThyglForm::SpeedButton1Click, "添加会员"}, {&ThyglForm::SpeedButton2Click, "修改会员"},
        {&ThyglForm::DBGrid1DblClick, "修改会员"},   {&ThyglForm::SpeedButton3Click, "删除会员"},
        {&ThyglForm::SpeedButton4Click, "会员充值"}, {&ThyglForm::SpeedButton5Click, "会员转帐"},
        {&ThyglForm::SpeedButton7Click, "改密码"},
    };
    for (const auto& b : buttons) {
        messages.clear();
        (hyglForm->*b.handler)();
        ASSERT_EQ(messages.size(), 1u) << b.function;
        EXPECT_EQ(messages[0].text,
                  QStringLiteral("对不起，您无权进行%1操作！").arg(QString::fromUtf8(b.function)));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    }
    // The one entry is the members window from SetUp.
    EXPECT_EQ(shownDialogs, QStringList{QStringLiteral("ThyglForm")});
    EXPECT_EQ(Count(QStringLiteral("会员信息")), 1);
}

// Covers the buttons that need a current member, so the one for adding is left out. Even the
// question before a delete must not appear.
TEST_F(MemberRegister, ButtonsOnTheCurrentMemberDoNothingOnAnEmptyList) {
    for (auto handler : {&ThyglForm::SpeedButton2Click, &ThyglForm::SpeedButton3Click,
                         &ThyglForm::SpeedButton4Click, &ThyglForm::SpeedButton5Click,
                         &ThyglForm::SpeedButton7Click})
        (hyglForm->*handler)();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(shownDialogs, QStringList{QStringLiteral("ThyglForm")});
}

// Photos ------------------------------------------------------------------------------------

class MemberPhoto : public MemberRegister {
protected:
    // The file is closed when the function returns, so its data is complete before the caller uses
    // the path.
    QString Write(const QString& name, const QByteArray& data) {
        const QString path = Folder() + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }
    // Encodes a plain blue image in memory. The default size of 40 x 30 is what the enlarged view
    // is checked against.
    static QByteArray Picture(const char* format, QSize size = {40, 30}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }
    // Takes the bytes of a picture built into the program as a real JPEG; the tests write them to
    // disk, whole or cut short.
    static QByteArray Jpeg() {
        QFile f(QStringLiteral(":/splash.jpg"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// Feeds the loader files whose names and contents disagree, damaged files and paths that are no
// files. The JPEG named .png must load, so the content decides and not the extension.
TEST_F(MemberPhoto, OnlyAReadablePictureFileIsLoaded) {
    const QString big = Folder() + QStringLiteral("/big.png");
    {
        // The inner block closes the file before the loader opens it.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Picture("PNG"));
        // One byte over the limit, behind a valid PNG. Its size is then the reason for the
        // refusal, and the message must say so.
        ASSERT_TRUE(f.resize(kMaxPhotoFileBytes + 1));
    }
    const QByteArray jpeg = Jpeg();
    const struct {
        const char* what;
        QString path;
        bool loads;
        const char* message;
    } cases[] = {
        {"png", Write(QStringLiteral("a.png"), Picture("PNG")), true, ""},
        {"jpeg", Write(QStringLiteral("b.jpg"), jpeg), true, ""},
        {"jpeg named png", Write(QStringLiteral("c.png"), jpeg), true, ""},
        {"cut jpeg", Write(QStringLiteral("d.jpg"), jpeg.left(300)), false, "该照片文件无法读取！"},
        {"not a picture", Write(QStringLiteral("e.jpg"), QByteArray(500, 'x')), false,
         "该照片文件无法读取！"},
        {"empty", Write(QStringLiteral("f.png"), QByteArray()), false, "该照片文件无法读取！"},
        {"folder", Folder(), false, "该照片文件无法读取！"},
        {"missing", Folder() + QStringLiteral("/none.png"), false, "该照片文件无法读取！"},
        {"resource", QStringLiteral(":/splash.jpg"), false, "该照片文件无法读取！"},
        {"too large", big, false, "照片文件不能大于20MB！"},
    };
    for (const auto& c : cases) {
        // Fresh in each pass, so a text from the case before cannot pass for this one's. After a
        // successful load it must still be empty.
        QString message;
        const QImage image = LoadPhotoFile(c.path, &message);
        EXPECT_EQ(!image.isNull(), c.loads) << c.what;
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.what;
    }
}

TEST_F(MemberPhoto, AChosenPictureIsShownAndSavedByItsPath) {
    const QString good = Write(QStringLiteral("good.png"), Picture("PNG"));
    const QString bad = Write(QStringLiteral("bad.jpg"), QByteArray("\xff\xd8\xff garbage", 12));
    // Sets a handler for the file dialog while the member dialog's own handler is still running,
    // then starts the choice from the photo menu. The file dialog is thus handled inside the
    // member dialog.
    auto choose = [this](const QString& path) {
        OnModal([path](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            EXPECT_NE(fd, nullptr);
            fd->selectFile(path);
            return int(QDialog::Accepted);
        });
        hyxxForm->N1Click();
    };
    Add([&] {
        Edit("Edit1")->setText(QStringLiteral("P1"));
        choose(good);
        EXPECT_EQ(hyxxForm->PhotoPath, good);
        EXPECT_FALSE(hyxxForm->Picture().isNull());
        // A damaged file is refused with a message and the chosen picture stays.
        choose(bad);
        EXPECT_EQ(LastMessage().text, QStringLiteral("该照片文件无法读取！"));
        EXPECT_EQ(hyxxForm->PhotoPath, good);
        // The enlarged photo keeps the picture's size.
        OnModal([](QDialog* d) {
            // 40 x 30 is the size Picture() gives the file, so the view neither scales the photo
            // nor adds a border.
            EXPECT_EQ(d->size(), QSize(40, 30));
            return int(QDialog::Rejected);
        });
        hyxxForm->Image1DblClick();
        Save();
    });
    // The column holds the path and not the picture, so the photo depends on the file staying
    // where it is.
    EXPECT_EQ(Member(QStringLiteral("P1"), QStringLiteral("照片")).toString(), good);
}

// A stored path whose file has gone must not disturb work on the member: the dialog opens without
// a message, and saving keeps the path, so the photo returns if the file does.
TEST_F(MemberPhoto, AMovedPictureLeavesThePanelEmptyAndKeepsItsPath) {
    const QString gone = Folder() + QStringLiteral("/moved.png");
    AddMember(QStringLiteral("M1"), QStringLiteral("王五"), QStringLiteral("折扣卡"));
    // The path is written directly to the table, because the dialog would refuse a file that does
    // not exist. The list is read again below to pick it up.
    Exec(QStringLiteral("update [会员信息] set [照片]=?1"), {gone});
    zorvmsDMForm->ADODS_hyxx.Refresh();
    Modify(QStringLiteral("M1"), [&] {
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(hyxxForm->Picture().isNull());
        // Asking to see the photo is the point at which the missing file is reported.
        hyxxForm->N2Click();
        EXPECT_EQ(LastMessage().text, QStringLiteral("该会员照片不存在！"));
        Save();
    });
    EXPECT_EQ(Member(QStringLiteral("M1"), QStringLiteral("照片")).toString(), gone);
}

}  // namespace
