// Tests of the company-information dialog: it shows the stored row, saves it trimmed, refuses
// an empty name and keeps the name the login read.
#include "core/userinfo.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/login.h"
#include "core/main.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "support/fixture.h"

namespace {

// Runs the company-information dialog against a known row and compares the five edit fields, the
// stored row and the places that display the company name. The edits are numbered 1 to 5 in the
// order of the table's columns, so one list of values serves for both the screen and the database.
// The forms must be created before a test touches them, which SetUp does.
class CompanyInfoTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        CreateForms();
        Exec(QStringLiteral(
            "update [用户信息] set [用户名称]='老店',[联系电话]='1',[电子邮箱]='a@b',"
            "[公司网址]='w',[联系地址]='街'"));
    }
    QLineEdit* Edit(int n) const {
        return Child<QLineEdit>(userinfoForm, QStringLiteral("Edit%1").arg(n));
    }
    QStringList Stored() {
        db::Dataset row(&Db(), QStringLiteral("select * from [用户信息]"));
        row.Open();
        QStringList values;
        for (int i = 0; i < row.FieldCount(); ++i) values << row.Fields(i).AsString();
        return values;
    }
};

TEST_F(CompanyInfoTest, ShowsTheRowAndSavesItTrimmed) {
    // The handler has to be registered first, because OpenCompanyInfo blocks while the dialog is
    // open and the handler acts as the user in the meantime.
    OnModal([&](QDialog* d) {
        EXPECT_EQ(d, userinfoForm);
        QStringList shown;
        for (int n = 1; n <= 5; ++n) shown << Edit(n)->text();
        EXPECT_EQ(shown, (QStringList{"老店", "1", "a@b", "w", "街"}));
        // The third entry is empty on purpose: fields other than the name may be cleared.
        const char* typed[] = {"  新店 ", " 0755-1 ", "", " www.x ", " 路 1 号  "};
        for (int n = 1; n <= 5; ++n) Edit(n)->setText(QString::fromUtf8(typed[n - 1]));
        userinfoForm->BitBtn1Click();
        return d->result();
    });
    OpenCompanyInfo();
    EXPECT_EQ(Stored(), (QStringList{"新店", "0755-1", "", "www.x", "路 1 号"}));
    EXPECT_EQ(userinfoForm->CompanyName, QStringLiteral("新店"));
    EXPECT_EQ(mainForm->windowTitle(),
              QStringLiteral("澜岳桑拿洗浴管理系统5.4版     用户名称：新店"));
    EXPECT_EQ(mainForm->StatusPanelText(2), QStringLiteral(" 本软件使用单位：新店"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(CompanyInfoTest, RefusesAnEmptyNameAndCancelWritesNothing) {
    userinfoForm->FormShow();
    // No login runs in this test, so the name is set by hand to show that a refused save leaves it
    // alone.
    userinfoForm->CompanyName = QStringLiteral("老店");
    // Spaces alone count as empty because the name is trimmed before it is checked.
    Edit(1)->setText(QStringLiteral("   "));
    // A valid change beside the bad name shows that the refusal saves nothing at all, not just no
    // name.
    Edit(2)->setText(QStringLiteral("2"));
    userinfoForm->BitBtn1Click();
    EXPECT_EQ(LastMessage().text, QStringLiteral("公司名称不能为空！"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
    userinfoForm->BitBtn2Click();
    EXPECT_EQ(Stored(), (QStringList{"老店", "1", "a@b", "w", "街"}));
    EXPECT_EQ(userinfoForm->CompanyName, QStringLiteral("老店"));
}

TEST_F(CompanyInfoTest, TheLoginHandsOverTheName) {
    LoginSuccess login;
    login.companyName = QStringLiteral("老店");
    emit LoginForm->LoginSucceeded(login);
    EXPECT_EQ(userinfoForm->CompanyName, QStringLiteral("老店"));
}

}  // namespace
