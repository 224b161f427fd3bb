// Test fixture of the members' windows: a program folder with a fresh database, the data
// module, the members' forms, a fixed clock, and scripted message boxes and modal shows.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/shell.h"

class QWidget;

namespace testsupport {

class MembersFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The fixed "now" of every test.
    static QDateTime Clock() { return QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0)); }

    // Runs the next modal show through the callback (its return value is the dialog's
    // result); a show with no callback queued is rejected at once.
    void OnModal(std::function<int(QDialog*)> callback) { modals_.push_back(std::move(callback)); }
    // The answer to the next question (OK when none is queued).
    void Answer(bool ok) { answers_.push_back(ok); }

    std::vector<ui::MessageRecord> messages;
    std::vector<QString> shownDialogs;  // objectName of each modal show
    QString LastMessage() const { return messages.empty() ? QString() : messages.back().text; }

    // Statements on the test's database.
    void Exec(const QString& sql, const std::vector<QVariant>& values = {});
    QVariant Scalar(const QString& sql, const std::vector<QVariant>& values = {});
    int Count(const QString& table, const QString& where = {});

    // A member row with the given number, name, kind, balance and stored password.
    void AddMember(const QString& number, const QString& name, const QString& kind,
                   double balance = 0, const QString& password = {});
    // A non-super operator who has the right rows given (function name, allowed).
    void LogInAs(const QString& operatorName,
                 const std::vector<std::pair<QString, bool>>& rights = {});

    template <class W>
    W* Find(QWidget* form, const char* name) {
        W* w = form->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QTemporaryDir dir;

private:
    std::deque<std::function<int(QDialog*)>> modals_;
    std::deque<bool> answers_;
};

}  // namespace testsupport
