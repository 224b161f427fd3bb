/*
 * Gives each test a temporary program folder with its own database and takes it down again
 * afterwards. SetUp opens the data module there, puts scripts in place of the clock and the
 * dialogs, and then creates the forms; TearDown starts with the forms and ends with the global
 * settings. The SQL helpers use the data module's connection, so they work only between the two.
 */
#include "members/members_fixture.h"

#include <QDir>

#include "core/schema.h"
#include "core/zorvmsDM.h"
#include "members/hycz.h"
#include "members/hygl.h"
#include "members/hyxx.h"
#include "members/hyzz.h"
#include "members/photo.h"
#include "members/standin.h"
#include "members/xgmm.h"

namespace testsupport {

void MembersFixture::SetUp() {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
    ui::SetProgramFile(QDir(dir.path()).filePath(QStringLiteral("zorvms")));
    CreateDatabase(TzorvmsDMForm::DatabaseFilePath(dir.path()), DatabaseKey(),
                   QStringLiteral("1234"));
    zorvmsDMForm = new TzorvmsDMForm;
    zorvmsDMForm->OpenDatabase(dir.path());
    ui::SetClock([] { return Clock(); });
    ui::SetMessageScript([this](const ui::MessageRecord& m) {
        messages.push_back(m);
        // Only a question uses up a queued answer. Other messages are recorded and return true, so
        // they cannot shift the answers meant for later questions.
        if (m.style != ui::MsgStyle::Question || answers_.empty()) return true;
        const bool ok = answers_.front();
        answers_.pop_front();
        return ok;
    });
    ui::SetModalScript([this](QDialog* d) {
        shownDialogs.push_back(d->objectName());
        if (modals_.empty()) return int(QDialog::Rejected);
        // The callback leaves the queue before it runs, so a modal show opened inside it takes the
        // next entry.
        auto callback = std::move(modals_.front());
        modals_.pop_front();
        return callback(d);
    });
    CurrentOperator = kSuperUser;
    hyglForm = new ThyglForm;
    hyxxForm = new ThyxxForm;
    hyczForm = new ThyczForm;
    xgmmForm = new TxgmmForm;
    hyzzForm = new ThyzzForm;
    photoForm = new TphotoForm;
}

void MembersFixture::TearDown() {
    // The forms go in reverse order of creation, and the data module after them.
    delete photoForm;
    delete hyzzForm;
    delete xgmmForm;
    delete hyczForm;
    delete hyxxForm;
    delete hyglForm;
    photoForm = nullptr;
    hyzzForm = nullptr;
    xgmmForm = nullptr;
    hyczForm = nullptr;
    hyxxForm = nullptr;
    hyglForm = nullptr;
    delete zorvmsDMForm;
    zorvmsDMForm = nullptr;
    // The message and modal scripts capture this fixture, so they must be gone before it is
    // destroyed.
    ui::SetMessageScript({});
    ui::SetModalScript({});
    ui::SetClock({});
    ui::SetProgramFile({});
    CurrentOperator.clear();
}

void MembersFixture::Exec(const QString& sql, const std::vector<QVariant>& values) {
    zorvmsDMForm->mainADOC.Exec(sql, values);
}

QVariant MembersFixture::Scalar(const QString& sql, const std::vector<QVariant>& values) {
    return zorvmsDMForm->mainADOC.Scalar(sql, values);
}

int MembersFixture::Count(const QString& table, const QString& where) {
    // Table and condition enter the text as they are; the condition comes without the word
    // "where".
    QString sql = QStringLiteral("select count(*) from [%1]").arg(table);
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
    return Scalar(sql).toInt();
}

void MembersFixture::AddMember(const QString& number, const QString& name, const QString& kind,
                               double balance, const QString& password) {
    Exec(QStringLiteral(
             "insert into [会员信息] ([会员编号],[会员姓名],[性别],[会员卡类型],[储值卡余额],"
             "[储值卡打折],[会员等级],[当前积分],[消费积分],[累计消费金额],[密码],[生日],[电话],"
             "[登记日期],[当前状态],[永久会员],[有效日期],[备注],[照片]) values (?1,?2,'男',?3,"
             "?4,0,'普通',10,1,500,?5,'1980-05-06','139','2023-01-02','可用',1,'2025-01-02',"
             "'','')"),
         {number, name, kind, balance, password});
}

void MembersFixture::LogInAs(const QString& operatorName,
                             const std::vector<std::pair<QString, bool>>& rights) {
    CurrentOperator = operatorName;
    // A function not listed gets no row at all, which differs from a row with false.
    for (const auto& [function, allowed] : rights)
        Exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],"
                            "[系统功能名称],[操作权限]) values (?1,'会员管理',?2,?3)"),
             {operatorName, function, allowed});
}

}  // namespace testsupport
