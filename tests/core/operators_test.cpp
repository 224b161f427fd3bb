// Operators and their rights: the new-operator dialog, the rights window and the password
// change.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "core/changemm.h"
#include "core/czysz.h"
#include "core/gzrysingle.h"
#include "core/login.h"
#include "core/schema.h"
#include "core/zorvmsDM.h"
#include "platform/db/connection.h"
#include "platform/security/password.h"
#include "support/fixture.h"

namespace {

using testsupport::AppFixture;

// Drives the operator dialogs against the fixture's database and compares what the user sees with
// what is stored. A test types into the fields, calls the form's click handler, then checks the
// recorded messages, the fields left behind and the rows in the operator and rights tables. The
// derived fixtures start from this one: one opens the rights window with two operators listed, the
// other makes an operator current before his password is changed. Modal dialogs are answered from
// a handler registered beforehand, and write failures are injected through the database object.
// The global current operator decides whose rights and password count.
class OperatorsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        CreateForms();
    }
    // The table name is spliced into the text because an identifier cannot be a bound parameter;
    // the operator's name is bound. Works for both the operator table and the rights table, since
    // each has the column [操作人员].
    int Rows(const QString& table, const QString& name) {
        return Scalar(QStringLiteral("select count(*) from [%1] where [操作人员]=?1").arg(table),
                      {name})
            .toInt();
    }
    QString StoredPassword(const QString& name) {
        return Scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=?1"),
                      {name})
            .toString();
    }
    // Finds fields by object name, so n = 2 gives "Edit2". The new-operator and password dialogs
    // both name their three fields this way, which lets Fill and Texts serve either form.
    QLineEdit* Edit(QWidget* form, int n) {
        return Child<QLineEdit>(form, QStringLiteral("Edit%1").arg(n));
    }
    void Fill(QWidget* form, const QString& a, const QString& b, const QString& c) {
        Edit(form, 1)->setText(a);
        Edit(form, 2)->setText(b);
        Edit(form, 3)->setText(c);
    }
    // The three fields' texts, joined by "|".
    QString Texts(QWidget* form) {
        return Edit(form, 1)->text() + "|" + Edit(form, 2)->text() + "|" + Edit(form, 3)->text();
    }
    // Read from the database at the moment of the call, so expectations follow the catalogue
    // instead of fixing a number of rights.
    int CatalogueSize() {
        return Scalar(QStringLiteral("select count(*) from [操作权限集合表]")).toInt();
    }
};

// Several rows hold two faults at once, so the message shows which check comes first. In row 2 the
// password is blank and also differs from the repeat, yet the blank is reported; in row 3 the
// reserved name wins over the passwords "1" and "2".
TEST_F(OperatorsTest, NewOperatorRefusalsInTheirOrder) {
    struct Case {
        const char* name;
        const char* password;
        const char* repeated;
        const char* message;
        const char* focus;      // the field at fault
        // What is cleared depends on the refusal: a blank entry leaves all three fields as typed,
        // the reserved name empties all three, and a mismatch empties both passwords but keeps the
        // name, surrounding blanks included.
        const char* leftAfter;  // the three fields' texts afterwards, joined by "|"
    };
    const Case cases[] = {
        {"  ", "1", "1", "操作人员不能为空！", "Edit1", "  |1|1"},
        {"小王", " ", "", "操作密码不能为空！", "Edit2", "小王| |"},
        {"超级用户", "1", "2", "请输入不同的操作人员！", "Edit1", "||"},
        {" 小王 ", "12", "13", "两次密码不同,请重新输入！", "Edit2", " 小王 ||"},
    };
    gzrysingleForm->show();
    for (const Case& c : cases) {
        // Each case must produce exactly one message, so those of the case before are dropped
        // first.
        messages.clear();
        Fill(gzrysingleForm, QString::fromUtf8(c.name), QString::fromUtf8(c.password),
             QString::fromUtf8(c.repeated));
        gzrysingleForm->BitBtn1Click();
        ASSERT_EQ(messages.size(), 1u) << c.message;
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
        EXPECT_EQ(gzrysingleForm->focusWidget(), gzrysingleForm->findChild<QWidget*>(c.focus))
            << c.message;
        EXPECT_EQ(Texts(gzrysingleForm), QString::fromUtf8(c.leftAfter));
    }
    // The one row is the super user, so none of the four refusals stored an operator.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [操作人员]")).toInt(), 1);
}

TEST_F(OperatorsTest, FieldWithTheFocusIsAquaWithBlueText) {
    gzrysingleForm->show();
    gzrysingleForm->activateWindow();
    // Keyboard focus follows the active window, so the colours can be checked only once activation
    // has really happened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(gzrysingleForm));
    for (int focused : {1, 2, 3}) {
        Edit(gzrysingleForm, focused)->setFocus();
        for (int n : {1, 2, 3}) {
            const QPalette p = Edit(gzrysingleForm, n)->palette();
            // Compares two truth values: the focused field must be cyan and the other two must not
            // be, whatever their base colour is. The text colour below is checked exactly, black
            // where there is no focus.
            EXPECT_EQ(p.color(QPalette::Base) == QColor(Qt::cyan), n == focused) << focused << n;
            EXPECT_EQ(p.color(QPalette::Text), n == focused ? QColor(Qt::blue) : QColor(Qt::black));
        }
    }
}

TEST_F(OperatorsTest, NewOperatorGetsEveryRightSwitchedOff) {
    // The password has blanks around it and the repeat has none, so this is accepted only if the
    // entries are trimmed before they are compared.
    Fill(gzrysingleForm, QStringLiteral(" 小王 "), QStringLiteral(" 12 "), QStringLiteral("12"));
    gzrysingleForm->BitBtn1Click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(gzrysingleForm->result(), QDialog::Accepted);
    // Looking the row up under the name without blanks also shows that the name was trimmed before
    // it was stored.
    const QString stored = StoredPassword(QStringLiteral("小王"));
    EXPECT_TRUE(IsHashed(stored));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("12"), stored));
    // The hash must be made from the trimmed text: "12" verifies and " 12 " does not.
    EXPECT_FALSE(VerifyPassword(QStringLiteral(" 12 "), stored));
    // One rights row per catalogue row. The two queries after this one check that each is off and
    // that group and name agree with the catalogue.
    EXPECT_EQ(Rows(QStringLiteral("工作人员操作权限"), QStringLiteral("小王")), CatalogueSize());
    EXPECT_EQ(
        Scalar(QStringLiteral("select count(*) from [工作人员操作权限] where [操作人员]='小王' "
                              "and [操作权限]<>0"))
            .toInt(),
        0);
    // Catalogue group and name are copied.
    EXPECT_EQ(
        Scalar(QStringLiteral("select count(*) from [工作人员操作权限] r, [操作权限集合表] c where "
                              "r.[操作人员]='小王' and r.[系统功能名称]=c.[系统功能名称] and "
                              "r.[系统功能类别]=c.[系统功能类别]"))
            .toInt(),
        CatalogueSize());
    // A fresh operator is refused every guarded function.
    CurrentOperator = QStringLiteral("小王");
    // The right is looked up for CurrentOperator, which is why it is set just before.
    EXPECT_FALSE(CheckOperatorRight(QStringLiteral("顾客开单")));
    EXPECT_FALSE(CheckOperatorRight(QStringLiteral("数据清理")));
    // The dialog object is used again for the next operator, so a typed password must not stay in
    // it.
    EXPECT_TRUE(Edit(gzrysingleForm, 2)->text().isEmpty());
}

// A missing rights row counts as permission. A new operator is therefore held back by the rows
// stored with the value 0, and with an empty catalogue no such rows are made and the check lets
// him through.
TEST_F(OperatorsTest, NewOperatorWithoutCatalogueRowsIsAllowedEverything) {
    Exec(QStringLiteral("delete from [操作权限集合表]"));
    Fill(gzrysingleForm, QStringLiteral("小王"), QStringLiteral("1"), QStringLiteral("1"));
    gzrysingleForm->BitBtn1Click();
    EXPECT_EQ(Rows(QStringLiteral("操作人员"), QStringLiteral("小王")), 1);
    EXPECT_EQ(Rows(QStringLiteral("工作人员操作权限"), QStringLiteral("小王")), 0);
    CurrentOperator = QStringLiteral("小王");
    EXPECT_TRUE(CheckOperatorRight(QStringLiteral("顾客开单")));
}

TEST_F(OperatorsTest, FailedAddLeavesNeitherOperatorNorRights) {
    // Places the failure at an early write, at the next one and well into the copying of the
    // rights, so that a partly finished add is covered too.
    for (int failAt : {1, 2, 20}) {
        Fill(gzrysingleForm, QStringLiteral("小王"), QStringLiteral("1"), QStringLiteral("1"));
        Db().FailAfterWrites(failAt);
        // Presses the real button, so the handler runs through its signal connection; the database
        // failure has to arrive as a single error message and not escape from the click.
        Child<QPushButton>(gzrysingleForm, "BitBtn1")->click();
        // Zero switches the injected failure off again, so it does not carry over into the checks
        // or the next round.
        Db().FailAfterWrites(0);
        ASSERT_EQ(messages.size(), 1u) << failAt;
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
        messages.clear();
        // The operator and his rights stand or fall together. An operator left without rights rows
        // would be allowed everything, as the test above shows.
        EXPECT_EQ(Rows(QStringLiteral("操作人员"), QStringLiteral("小王")), 0) << failAt;
        EXPECT_EQ(Rows(QStringLiteral("工作人员操作权限"), QStringLiteral("小王")), 0) << failAt;
    }
}

// Opens the rights window with 小王 in row 0 and 小李 in row 1. Both are added before FormShow,
// because that call fills the grids the tests work on.
class RightsWindowTest : public OperatorsTest {
protected:
    void SetUp() override {
        OperatorsTest::SetUp();
        AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
        AddOperator(QStringLiteral("小李"), QStringLiteral("2"));
        czszForm->FormShow();
        operators = Child<QTableView>(czszForm, "DBGrid1");
        rights = Child<QTableView>(czszForm, "DBGrid2");
    }
    // Clicks the check box of a function in the rights grid.
    void Tick(const QString& function) {
        auto* m = rights->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 2).data().toString() == function) {
                // Column 2 holds the function's name and column 3 its check box. The search ends
                // right after the click.
                czszForm->DBGrid2CellClick(m->index(r, 3));
                return;
            }
        // FAIL returns from this helper only, so the calling test carries on and its later checks
        // may fail as well.
        FAIL() << "no right " << function.toStdString();
    }
    void ChooseOperator(int row) { czszForm->DBGrid1CellClick(operators->model()->index(row, 0)); }
    // Reads the saved value from the database and not from the grid, which is how the tests tell a
    // pending tick from a stored one.
    bool Stored(const QString& name, const QString& function) {
        return Scalar(
                   QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=?1 "
                                  "and [系统功能名称]=?2"),
                   {name, function})
                   .toInt() != 0;
    }
    QTableView* operators = nullptr;
    QTableView* rights = nullptr;
};

TEST_F(RightsWindowTest, ListsOperatorsButTheSuperUserAndTheFirstOnesRights) {
    auto* m = operators->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("小王"));
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("小李"));
    // The rights grid is already filled for the first operator, with one row per catalogue entry,
    // before anyone is clicked.
    EXPECT_EQ(rights->model()->rowCount(), CatalogueSize());
    // Column 0 holds the operator's name. It is hidden from the user, but other tests read it to
    // see whose rights are shown.
    EXPECT_TRUE(rights->isColumnHidden(0));
    EXPECT_EQ(rights->columnWidth(1), 100);
    EXPECT_EQ(rights->columnWidth(2), 150);
    EXPECT_EQ(rights->columnWidth(3), 80);
    EXPECT_EQ(operators->columnWidth(0), 80);
    EXPECT_EQ(rights->model()->index(0, 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(czszForm->windowTitle(), QStringLiteral("操作人员权限设置"));
}

TEST_F(RightsWindowTest, TicksAreStoredWhenAnotherOperatorIsChosenOrTheWindowCloses) {
    Tick(QStringLiteral("宾客结帐"));
    Tick(QStringLiteral("顾客开单"));
    Tick(QStringLiteral("顾客开单"));  // ticked twice: back to off
    // Three ticks leave two entries, because pending changes are kept per function: the second
    // tick on 顾客开单 changes its entry and does not add another.
    EXPECT_EQ(czszForm->PendingRights().size(), 2u);
    EXPECT_FALSE(Stored(QStringLiteral("小王"), QStringLiteral("宾客结帐")))
        << "pending until saved";

    // Choosing another row first saves the pending ticks for the operator being left, then loads
    // the rights of the one chosen.
    ChooseOperator(1);
    EXPECT_TRUE(Stored(QStringLiteral("小王"), QStringLiteral("宾客结帐")));
    EXPECT_FALSE(Stored(QStringLiteral("小王"), QStringLiteral("顾客开单")));
    EXPECT_EQ(rights->model()->index(0, 0).data().toString(), QStringLiteral("小李"));

    Tick(QStringLiteral("数据备份"));
    czszForm->reject();  // the close box
    EXPECT_TRUE(Stored(QStringLiteral("小李"), QStringLiteral("数据备份")));
    // Ticks belong to the operator shown when they were made, so saving on close must not touch
    // the one shown earlier.
    EXPECT_FALSE(Stored(QStringLiteral("小王"), QStringLiteral("数据备份")));
    // Closing the window also closes both datasets behind its grids.
    EXPECT_FALSE(zorvmsDMForm->ADOQ_czqx.Active());
    EXPECT_FALSE(zorvmsDMForm->ADODS_gzry.Active());

    // The ticked right now lets him in.
    CurrentOperator = QStringLiteral("小王");
    EXPECT_TRUE(CheckOperatorRight(QStringLiteral("宾客结帐")));
}

TEST_F(RightsWindowTest, AddingShowsTheFirstOperatorAndKeepsTicksMadeBefore) {
    Tick(QStringLiteral("宾客结帐"));
    // Registered before the button is pressed, because the handler runs in place of the user while
    // the new-operator dialog is open. What it returns is the dialog's result.
    OnModal([&](QDialog* d) {
        EXPECT_EQ(d, gzrysingleForm);
        EXPECT_TRUE(Edit(d, 1)->text().isEmpty());
        Fill(d, QStringLiteral("小张"), QStringLiteral("3"), QStringLiteral("3"));
        gzrysingleForm->BitBtn1Click();
        return d->result();
    });
    czszForm->BitBtn1Click();
    // The tick was still pending when the dialog opened, and reloading the lists afterwards must
    // not lose it.
    EXPECT_TRUE(Stored(QStringLiteral("小王"), QStringLiteral("宾客结帐")));
    ASSERT_EQ(operators->model()->rowCount(), 3);
    EXPECT_EQ(operators->model()->index(2, 0).data().toString(), QStringLiteral("小张"));
    // The new operator is last in the list, yet the rights shown are those of row 0, not his.
    EXPECT_EQ(rights->model()->index(0, 0).data().toString(), QStringLiteral("小王"));
}

TEST_F(RightsWindowTest, DeleteAsksAndRemovesTheOperatorWithHisRights) {
    ChooseOperator(1);  // 小李
    Tick(QStringLiteral("宾客结帐"));
    // The answer is set before the click, since the question is asked and answered inside the
    // handler.
    AnswerCancel();
    czszForm->BitBtn2Click();
    EXPECT_EQ(LastMessage().text, QStringLiteral("确定删除该操作人员吗？"));
    EXPECT_EQ(LastMessage().caption, QStringLiteral("删除"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Question);
    EXPECT_EQ(Rows(QStringLiteral("操作人员"), QStringLiteral("小李")), 1);

    AnswerOk();
    czszForm->BitBtn2Click();
    EXPECT_EQ(Rows(QStringLiteral("操作人员"), QStringLiteral("小李")), 0);
    EXPECT_EQ(Rows(QStringLiteral("工作人员操作权限"), QStringLiteral("小李")), 0);
    // A tick was pending for 小李. It has to go with him, or a later save would try to write a right
    // for an operator who no longer exists.
    EXPECT_TRUE(czszForm->PendingRights().empty());
    ASSERT_EQ(operators->model()->rowCount(), 1);
    EXPECT_EQ(rights->model()->index(0, 0).data().toString(), QStringLiteral("小王"));
}

TEST_F(RightsWindowTest, CurrentOperatorCannotDeleteHimself) {
    CurrentOperator = QStringLiteral("小王");
    czszForm->BitBtn2Click();
    // A single message in the error style means that the refusal comes before the confirmation
    // question, which is never asked.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("不能删除当前操作人员！"));
    EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    EXPECT_EQ(Rows(QStringLiteral("操作人员"), QStringLiteral("小王")), 1);
}

TEST_F(RightsWindowTest, FailedDeleteLeavesOperatorAndRights) {
    AnswerOk();
    // Deleting touches both the operator and his rights. A failure on the way must undo whatever
    // was already removed, so both counts below are still complete.
    Db().FailAfterWrites(2);
    Child<QPushButton>(czszForm, "BitBtn2")->click();
    Db().FailAfterWrites(0);
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    EXPECT_EQ(Rows(QStringLiteral("操作人员"), QStringLiteral("小王")), 1);
    EXPECT_EQ(Rows(QStringLiteral("工作人员操作权限"), QStringLiteral("小王")), CatalogueSize());
}

TEST_F(RightsWindowTest, DeletingTheLastOperatorClosesTheWindow) {
    bool closed = false;
    QObject::connect(czszForm, &QDialog::finished, [&] { closed = true; });
    // Two answers are lined up, one for each of the two deletions that follow.
    AnswerOk();
    AnswerOk();
    czszForm->BitBtn2Click();
    EXPECT_FALSE(closed);
    czszForm->BitBtn2Click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(zorvmsDMForm->ADODS_gzry.Active());
    // No answer is prepared for this third press: with an empty list the handler must return
    // without asking. The one operator left in the table is the super user.
    czszForm->BitBtn2Click();  // nothing left: nothing happens
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [操作人员]")).toInt(), 1);
}

TEST_F(RightsWindowTest, WithNoOperatorTheWindowOpensEmpty) {
    // Closes the window that SetUp opened, so that OpenOperatorRights goes through a full opening
    // with the changed table.
    czszForm->reject();
    Exec(QStringLiteral("delete from [操作人员] where [操作人员]<>'超级用户'"));
    OnModal([&](QDialog* d) {
        // Checked inside the handler, while the window is open: both grids must cope with no rows
        // at all.
        EXPECT_EQ(operators->model()->rowCount(), 0);
        EXPECT_EQ(rights->model()->rowCount(), 0);
        return d->result();
    });
    OpenOperatorRights();
    EXPECT_EQ(shownDialogs, QStringList{QStringLiteral("TczszForm")});
}

TEST_F(RightsWindowTest, OpeningNeedsTheRight) {
    czszForm->reject();
    // 小王 was added with his rights switched off, so he is refused with a message and no dialog is
    // opened.
    CurrentOperator = QStringLiteral("小王");
    OpenOperatorRights();
    EXPECT_EQ(LastMessage().text, QStringLiteral("对不起，您无权进行操作权限设置！"));
    EXPECT_TRUE(shownDialogs.isEmpty());
}

class ChangePasswordTest : public OperatorsTest {
protected:
    void SetUp() override {
        OperatorsTest::SetUp();
        AddOperator(QStringLiteral("小王"), QStringLiteral("old"));
        CurrentOperator = QStringLiteral("小王");
    }
    // Opens the dialog as the menu does, types the three fields and presses "确定".
    void Change(const QString& old, const QString& fresh, const QString& again) {
        // Must be registered before OpenChangePassword, which runs it while the dialog is open.
        // The texts are captured by copy.
        OnModal([=, this](QDialog* d) {
            // The dialog is reused between cases and a refusal can leave "old" in this field, so
            // each opening has to clear it.
            EXPECT_TRUE(Edit(d, 1)->text().isEmpty());
            Fill(d, old, fresh, again);
            changemmForm->show();
            changemmForm->BitBtn1Click();
            return d->result();
        });
        OpenChangePassword();
    }
};

// The old password is checked first and exactly as typed, so " old" is refused although new
// passwords are trimmed. Only the field at fault is emptied for a wrong old password; a mismatch
// keeps the old one and empties both new entries.
TEST_F(ChangePasswordTest, RefusalsLeaveThePasswordAlone) {
    struct Case {
        const char* old;
        const char* fresh;
        const char* again;
        const char* message;
        const char* leftAfter;
    };
    const Case cases[] = {
        {"wrong", "new", "new", "原密码不正确，不能更改密码！", "|new|new"},
        {" old", "new", "new", "原密码不正确，不能更改密码！", "|new|new"},
        {"old", "  ", "", "操作密码不能为空！", "old|  |"},
        {"old", "new", "new2", "两次密码不同,请重新输入！", "old||"},
    };
    for (const Case& c : cases) {
        messages.clear();
        Change(QString::fromUtf8(c.old), QString::fromUtf8(c.fresh), QString::fromUtf8(c.again));
        ASSERT_EQ(messages.size(), 1u) << c.message;
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
        EXPECT_EQ(Texts(changemmForm), QString::fromUtf8(c.leftAfter));
        // Verifies against the stored hash after each refusal, so a case that changed the password
        // is named by its own round.
        EXPECT_TRUE(VerifyPassword(QStringLiteral("old"), StoredPassword(QStringLiteral("小王"))));
    }
}

TEST_F(ChangePasswordTest, NewPasswordIsStoredTrimmedAndHashedForTheCurrentOperatorOnly) {
    Change(QStringLiteral("old"), QStringLiteral(" new "), QStringLiteral("new"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(changemmForm->result(), QDialog::Accepted);
    const QString stored = StoredPassword(QStringLiteral("小王"));
    EXPECT_TRUE(IsHashed(stored));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("new"), stored));
    // The super user's password must still verify, which would catch an update that is not limited
    // to the current operator.
    EXPECT_TRUE(VerifyPassword(InitialAdminPassword(), StoredPassword(kSuperUser)));
    EXPECT_TRUE(Edit(changemmForm, 1)->text().isEmpty());
}

}  // namespace
