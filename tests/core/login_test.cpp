// Login and the rights check: who passes which guarded function, a good login and every
// way a login fails.
#include "core/login.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "core/schema.h"
#include "core/splash.h"
#include "core/zorvmsDM.h"
#include "platform/db/connection.h"
#include "platform/security/password.h"
#include "support/fixture.h"

namespace {

using testsupport::AppFixture;

class RightsTest : public AppFixture {};

TEST_F(RightsTest, SuperUserPassesEvenWithoutAnyRightsRows) {
    Exec(QStringLiteral("delete from [工作人员操作权限]"));
    // The check takes the operator from this global, so these tests set it directly and need no
    // login form.
    CurrentOperator = kSuperUser;
    for (const char* f : {"顾客开单", "操作权限", "数据清理", "不存在的功能"})
        EXPECT_TRUE(CheckOperatorRight(QString::fromUtf8(f))) << f;
    EXPECT_TRUE(messages.empty());
}

// A new operator's rights rows stand unticked, so these functions are refused without further
// setup. The first three refusals follow one pattern, the function name followed by 操作; the other
// five have wording of their own, such as 操作权限设置 for 操作权限.
TEST_F(RightsTest, RefusalNamesTheFunctionOrGivesItsOwnText) {
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CurrentOperator = QStringLiteral("小王");
    struct Case {
        const char* function;
        const char* refusal;
    };
    const Case cases[] = {
        {"顾客开单", "对不起，您无权进行顾客开单操作！"},
        {"宾客结帐", "对不起，您无权进行宾客结帐操作！"},
        {"数据清理", "对不起，您无权进行数据清理操作！"},
        {"预订管理", "对不起，您无权进行预订管理！"},
        {"代金券管理", "对不起，您无权进行代金券管理！"},
        {"系统设置", "对不起，您无权进行系统设置！"},
        {"技师管理", "对不起，您无权进行技师管理！"},
        {"操作权限", "对不起，您无权进行操作权限设置！"},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(CheckOperatorRight(QString::fromUtf8(c.function))) << c.function;
        ASSERT_EQ(messages.size(), 1u) << c.function;
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(messages[0].caption, QStringLiteral("提示信息"));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    }
    // A launcher with wording of its own passes it in.
    messages.clear();
    // The second argument takes the place of the built-in wording, which for this function lacks
    // the word 操作, as the table above shows.
    EXPECT_FALSE(CheckOperatorRight(QStringLiteral("预订管理"),
                                    QStringLiteral("对不起，您无权进行预订管理操作！")));
    EXPECT_EQ(LastMessage().text, QStringLiteral("对不起，您无权进行预订管理操作！"));
}

TEST_F(RightsTest, TickedRightOrNoRowPasses) {
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    SetRight(QStringLiteral("小王"), QStringLiteral("宾客结帐"), true);
    // A missing row is not the same as an unticked one: 数据备份 loses its row and passes, while 数据恢复
    // keeps its unticked row and is refused. That refusal is the one message counted at the end.
    Exec(QStringLiteral("delete from [工作人员操作权限] where [系统功能名称]='数据备份'"));
    CurrentOperator = QStringLiteral("小王");
    EXPECT_TRUE(CheckOperatorRight(QStringLiteral("宾客结帐")));
    EXPECT_TRUE(CheckOperatorRight(QStringLiteral("数据备份")));  // no row: allowed
    EXPECT_FALSE(CheckOperatorRight(QStringLiteral("数据恢复")));
    EXPECT_EQ(messages.size(), 1u);
}

class LoginTest : public AppFixture {
protected:
    // The order matters. The login form reads the operators when it is created, so 小王 must be in
    // the table before CreateForms, and the splash must exist before a login that is expected to
    // free it.
    void SetUp() override {
        AppFixture::SetUp();
        AddOperator(QStringLiteral("小王"), QStringLiteral("1234"));
        splashForm = new TsplashForm;
        splashForm->show();
        CreateForms();
        combo = Child<QComboBox>(LoginForm, "ComboBox1");
        password = Child<QLineEdit>(LoginForm, "Edit1");
        LoginForm->show();
    }
    // The change handler is called directly after the index is set, so CurrentOperator follows the
    // choice without relying on a signal of the combo box. The name must be listed: findText gives
    // -1 for an unknown one, which leaves nothing chosen.
    void Choose(const QString& name) {
        combo->setCurrentIndex(combo->findText(name));
        LoginForm->ComboBox1Change();
    }
    // Both widgets are looked up inside LoginForm and belong to it; the fixture must not delete
    // them.
    QComboBox* combo = nullptr;
    QLineEdit* password = nullptr;
};

TEST_F(LoginTest, ListsTheOperatorsInTableOrderWithTheFirstChosen) {
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), kSuperUser);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("小王"));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(CurrentOperator, kSuperUser);
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(LoginForm->windowTitle(), QStringLiteral("欢迎使用澜岳桑拿洗浴管理系统"));

    Choose(QStringLiteral("小王"));
    EXPECT_EQ(CurrentOperator, QStringLiteral("小王"));

    // An operator added later is listed from the next start on.
    AddOperator(QStringLiteral("小李"), QStringLiteral("1"));
    EXPECT_EQ(combo->findText(QStringLiteral("小李")), -1);
}

TEST_F(LoginTest, WithAnOperatorPreselectedThePasswordTakesTheFocusAndTheFirstKeys) {
    LoginForm->activateWindow();
    // Without an active window there may be no focus widget, and the key events below would have
    // no target. Choose is not called here, because the preselected first operator is what the
    // test is about.
    ASSERT_TRUE(QTest::qWaitForWindowActive(LoginForm));
    EXPECT_EQ(QApplication::focusWidget(), password);
    // Typed at once, the password logs in.
    QTest::keyClicks(QApplication::focusWidget(), InitialAdminPassword());
    // The spy is attached before Return is pressed: the signal is sent while the key event is
    // handled and could not be recorded afterwards.
    QSignalSpy succeeded(LoginForm, &TLoginForm::LoginSucceeded);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(succeeded.count(), 1) << MessageTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LoginTest, GoodLoginHandsTheCaptionsToTheMainWindowAndFreesTheSplash) {
    // The company name and the reminder settings change after SetUp has created the forms, so the
    // expected captions appear only if the login reads the tables at the click and not at
    // creation.
    Exec(QStringLiteral("update [用户信息] set [用户名称]='碧水云天'"));
    Exec(QStringLiteral("update [会员设置] set [启用提醒]=1, [生日提醒]=3"));
    QSignalSpy shown(LoginForm, &TLoginForm::LoginSucceeded);
    QSignalSpy birthdays(LoginForm, &TLoginForm::BirthdayReminderDue);
    Choose(QStringLiteral("小王"));
    password->setText(QStringLiteral("1234"));
    Child<QPushButton>(LoginForm, "BitBtn1")->click();

    EXPECT_TRUE(messages.empty());
    // This count guards the next lines, which read the first recorded signal and would go out of
    // range if there were none.
    ASSERT_EQ(shown.count(), 1);
    const auto s = shown.at(0).at(0).value<LoginSuccess>();
    EXPECT_EQ(s.mainCaption, QStringLiteral("澜岳桑拿洗浴管理系统5.4版     用户名称：碧水云天"));
    EXPECT_EQ(s.operatorPanel, QStringLiteral(" 操作人员：小王"));
    EXPECT_EQ(s.companyPanel, QStringLiteral(" 本软件使用单位：碧水云天"));
    EXPECT_EQ(s.companyName, QStringLiteral("碧水云天"));
    ASSERT_EQ(birthdays.count(), 1);
    EXPECT_EQ(birthdays.at(0).at(0).toInt(), 3);
    // A good login deletes the splash and also sets the global pointer to null; a refused login
    // leaves both as they were.
    EXPECT_EQ(splashForm, nullptr);
    EXPECT_FALSE(LoginForm->isVisible());
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_EQ(CurrentOperator, QStringLiteral("小王"));
}

TEST_F(LoginTest, BirthdayReminderOnlyWhenSwitchedOn) {
    QSignalSpy birthdays(LoginForm, &TLoginForm::BirthdayReminderDue);
    Choose(kSuperUser);
    password->setText(InitialAdminPassword());
    LoginForm->BitBtn1Click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(birthdays.count(), 0);
}

// Each typed text misses 1234 by a small change, such as one digit more, one less or a blank at
// either end. The operator is chosen and the messages are cleared on each round, so every attempt
// is judged alone.
TEST_F(LoginTest, WrongPasswordIsRefusedAndTheFieldCleared) {
    // The typed password counts exactly as typed: blanks and case matter.
    for (const char* typed : {"", "12345", " 1234", "1234 ", "123"}) {
        messages.clear();
        Choose(QStringLiteral("小王"));
        password->setText(QString::fromUtf8(typed));
        LoginForm->BitBtn1Click();
        ASSERT_EQ(messages.size(), 1u) << typed;
        EXPECT_EQ(messages[0].text, QStringLiteral("您输入的密码不对，不能登录！"));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
        EXPECT_TRUE(password->text().isEmpty());
        EXPECT_NE(splashForm, nullptr);
    }
}

TEST_F(LoginTest, OperatorGoneSinceStartIsNotFound) {
    QSignalSpy shown(LoginForm, &TLoginForm::LoginSucceeded);
    Choose(QStringLiteral("小王"));
    // The row goes after the list was filled, so the name can still be chosen. The password typed
    // is the right one, which leaves the missing row as the cause of the refusal.
    Exec(QStringLiteral("delete from [操作人员] where [操作人员]='小王'"));
    password->setText(QStringLiteral("1234"));
    LoginForm->BitBtn1Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("查无此人！"));
    EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_EQ(shown.count(), 0);
}

TEST_F(LoginTest, PasswordKeptFromBeforeMatchesItsTextAndIsThenHashed) {
    // The column is overwritten with plain text, as an older entry would hold it. The login
    // compares the text, then replaces it with a hash in the table, and the same password has to
    // verify against that hash afterwards.
    Exec(QStringLiteral("update [操作人员] set [操作密码]='abc' where [操作人员]='小王'"));
    Choose(QStringLiteral("小王"));
    password->setText(QStringLiteral("abc"));
    LoginForm->BitBtn1Click();
    EXPECT_TRUE(messages.empty());
    const QString stored =
        Scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='小王'"))
            .toString();
    EXPECT_TRUE(IsHashed(stored));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("abc"), stored));
}

TEST_F(LoginTest, ClosingTheLoginFormClosesTheConnection) {
    Child<QPushButton>(LoginForm, "BitBtn2")->click();
    // The connection belongs to the data module, not to the form, so this shows that closing the
    // login form reaches beyond its own window.
    EXPECT_FALSE(zorvmsDMForm->mainADOC.IsOpen());
}

// The operator names are indexed, and their index order is not the order they were added in:
// the list still shows them as they stand in the table.
TEST_F(RightsTest, LoginListKeepsTableOrderAgainstTheNameIndex) {
    // The names mix scripts and letter case on purpose. 张三 stands between Anna and bob, so an
    // order that keeps Latin names together cannot give this sequence by chance.
    const QStringList added = {QStringLiteral("小王"), QStringLiteral("Anna"),
                               QStringLiteral("张三"), QStringLiteral("bob"),
                               QStringLiteral("Carl")};
    for (const QString& name : added) AddOperator(name, QStringLiteral("1"));
    // This fixture does not create the forms in SetUp, so the names can be added first and the
    // list is filled from the complete table.
    CreateForms();
    auto* combo = Child<QComboBox>(LoginForm, "ComboBox1");
    QStringList listed;
    for (int i = 0; i < combo->count(); ++i) listed << combo->itemText(i);
    EXPECT_EQ(listed, QStringList{kSuperUser} + added);
}

}  // namespace
