/*
 * Gives each test its own copy of a template database, a clock it can set, and scripts in place of
 * message boxes and modal dialogs. SetUp installs the scripts before it opens the data module, and
 * TearDown stops the program before it removes them. Questions and dialogs take their outcomes
 * from two queues in the order they were filled: an empty queue fails the test at once, and
 * leftovers fail it in TearDown. The SQL helpers use the data module's connection, so they work
 * only after SetUp has opened it.
 */
#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include "core/login.h"
#include "core/schema.h"
#include "core/startup.h"
#include "core/zorvmsDM.h"
#include "platform/db/connection.h"
#include "platform/security/password.h"
#include "platform/ui/inputmethod.h"
#include "support/previews.h"
#include "support/rows.h"

namespace testsupport {

namespace {

// One database is built per test process and copied for each test: building hashes the
// super user's password, which is slow on purpose.
QString TemplateDatabase() {
    // Must come before path, whose initializer runs once and writes into this folder. Being
    // static, the folder stays until the process ends, so later tests can still copy from it.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("zorv.vqd"));
        CreateDatabase(p, DatabaseKey(), InitialAdminPassword());
        return p;
    }();
    return path;
}

}  // namespace

void AppFixture::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("data")));
    // QFile::copy creates no folders, so the data folder has to be made first.
    ASSERT_TRUE(QFile::copy(TemplateDatabase(), TzorvmsDMForm::DatabaseFilePath(Folder())));
    ui::SetProgramFile(ProgramFile());

    now = QDateTime(QDate(2024, 3, 10), QTime(10, 0, 0));
    ui::SetClock([this] { return now; });
    ui::SetMessageScript([this](const ui::MessageRecord& m) {
        messages.push_back(m);
        // Only questions use up a queued answer; other messages are recorded and count as
        // accepted.
        if (m.style != ui::MsgStyle::Question) return true;
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected question: " << m.text.toStdString();
            return false;
        }
        const bool ok = answers_.front();
        answers_.pop_front();
        return ok;
    });
    ui::SetModalScript([this](QDialog* d) {
        shownDialogs << QString::fromLatin1(d->metaObject()->className());
        if (modals_.empty()) {
            ADD_FAILURE() << "unexpected modal dialog " << d->metaObject()->className();
            return int(QDialog::Rejected);
        }
        // Taken off the queue before it runs, so a handler that opens a second dialog gets the
        // next handler for it and not itself again.
        auto handler = std::move(modals_.front());
        modals_.pop_front();
        return handler(d);
    });

    // The desktop offers no input method unless a test says otherwise.
    ui::SetInputMethodBackend(
        {[] { return QStringList(); }, [] { return QString(); }, [](const QString&) {}});

    zorvmsDMForm = new TzorvmsDMForm;
    zorvmsDMForm->OpenDatabase(Folder());
    CurrentOperator = kSuperUser;
}

void AppFixture::TearDown() {
    // These checks do not stop the function, so the clean-up below runs even when something was
    // left over.
    EXPECT_TRUE(answers_.empty()) << "answers left unused: " << answers_.size();
    EXPECT_TRUE(modals_.empty()) << "modal handlers left unused: " << modals_.size();
    DeletePreviews();
    StopProgram();
    CurrentOperator.clear();
    ui::SetMessageScript({});
    ui::SetModalScript({});
    ui::SetClock({});
    ui::SetProgramFile({});
    ui::SetInputMethodBackend({});
}

QString AppFixture::ProgramFile() const {
    return QDir(Folder()).filePath(QStringLiteral("zorvms"));
}

db::Connection& AppFixture::Db() { return zorvmsDMForm->mainADOC; }

void AppFixture::CreateForms() { ::CreateForms(); }

QStringList AppFixture::MessageTexts() const {
    QStringList texts;
    for (const auto& m : messages) texts << m.text;
    return texts;
}

ui::MessageRecord AppFixture::LastMessage() const {
    if (messages.empty()) {
        ADD_FAILURE() << "no message was shown";
        return {};
    }
    return messages.back();
}

QVariant AppFixture::Scalar(const QString& sql, const std::vector<QVariant>& values) {
    return Db().Scalar(sql, values);
}

int AppFixture::Exec(const QString& sql, const std::vector<QVariant>& values) {
    return Db().Exec(sql, values);
}

void AppFixture::AddOperator(const QString& name, const QString& password) {
    Exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(?1,?2)"),
         {name, HashPassword(password)});
    // The select yields one row for each function in the catalogue, all with the right set to 0.
    Exec(QStringLiteral("insert into [工作人员操作权限] "
                        "([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                        "select ?1,[系统功能类别],[系统功能名称],0 from [操作权限集合表]"),
         {name});
}

void AppFixture::SetRight(const QString& name, const QString& function, bool allowed) {
    const int changed = Exec(QStringLiteral("update [工作人员操作权限] set [操作权限]=?1 "
                                            "where [操作人员]=?2 and [系统功能名称]=?3"),
                             {allowed, name, function});
    // SQLite counts matched rows even when the value stays the same, so zero means the operator
    // has no such row and the insert cannot duplicate one.
    if (changed == 0)
        Exec(QStringLiteral("insert into [工作人员操作权限] "
                            "([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                            "values(?2,'',?3,?1)"),
             {allowed, name, function});
}

// An attempt with three writes fails at n = 1, 2 and 3, succeeds at n = 4 and gives 3.
int AppFixture::FailEachWrite(const std::function<bool()>& attempt,
                              const std::function<void()>& check) {
    // One snapshot serves all rounds, because each failed attempt must leave the rows exactly as
    // they were.
    const QString before = DumpRows(Db());
    int failures = 0;
    for (int n = 1; n < 60; ++n) {
        SCOPED_TRACE(n);
        messages.clear();
        Db().FailAfterWrites(n);
        const bool done = attempt();
        // Switched off before anything else runs, so that a failure not yet used up cannot hit
        // check() or the rest of the test.
        Db().FailAfterWrites(0);
        if (done) break;
        ++failures;
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
        EXPECT_TRUE(LastMessage().text.contains(QStringLiteral("injected")));
        EXPECT_EQ(DumpRows(Db()), before);
        if (check) check();
    }
    return failures;
}

}  // namespace testsupport
