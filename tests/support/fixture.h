// The shared test fixture: a temporary program folder with a fresh database, the data module
// open on it, a fixed clock, and scripts in place of message boxes and modal dialogs. Report
// previews still open when a test ends are deleted with it.
//
//   class MyTest : public testsupport::AppFixture {};
//   TEST_F(MyTest, Something) {
//       CreateForms();                       // every form, in start-up order
//       AnswerOk();                          // the next question is answered OK
//       OnModal([&](QDialog* d) { ...; return QDialog::Accepted; });
//       ...
//       EXPECT_EQ(LastMessage().text, "...");
//   }
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/ui/shell.h"
#include "support/controls.h"
#include "support/qt_print.h"

namespace db {
class Connection;
}

namespace testsupport {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder (data/zorv.vqd inside) and the program file the test runs as.
    QString Folder() const { return dir_.path(); }
    QString ProgramFile() const;
    // The data module's connection.
    db::Connection& Db();

    // Creates every form of the program in start-up order.
    void CreateForms();

    // The clock every form reads; starts at 2024-03-10 10:00:00.
    QDateTime now;

    // Every message shown, in order.
    std::vector<ui::MessageRecord> messages;
    // Queues the answer to the next question (a question with none queued fails the test).
    void AnswerOk() { answers_.push_back(true); }
    void AnswerCancel() { answers_.push_back(false); }
    QStringList MessageTexts() const;
    // The last message (fails the test when there is none).
    ui::MessageRecord LastMessage() const;

    // Queues what the next modal show does instead of blocking: a callback that gets the
    // dialog and returns its result. A modal show with none queued fails the test.
    void OnModal(std::function<int(QDialog*)> handler) { modals_.push_back(std::move(handler)); }
    // Class names of the dialogs shown modally, in order.
    QStringList shownDialogs;

    // A named control of a form; throws (failing the test) when it is missing.
    template <class T>
    static T* Child(QWidget* form, const QString& name) {
        return testsupport::Child<T>(form, name);
    }

    // Statements straight on the database, for arranging and checking rows.
    QVariant Scalar(const QString& sql, const std::vector<QVariant>& values = {});
    int Exec(const QString& sql, const std::vector<QVariant>& values = {});

    // Adds an operator with the password (stored hashed) and a rights row, off, for every
    // function of the rights catalogue, as the new-operator dialog does.
    void AddOperator(const QString& name, const QString& password);
    // Sets one right of an operator (writes a row when he has none).
    void SetRight(const QString& name, const QString& function, bool allowed);

    // Runs attempt with a failure forced at its 1st, 2nd, ... data-changing statement until it
    // succeeds (returns true); after each failure the error is shown, every row of every table
    // is as before and check() (when given) runs. Returns the number of failed runs.
    int FailEachWrite(const std::function<bool()>& attempt,
                      const std::function<void()>& check = {});

private:
    QTemporaryDir dir_;
    std::deque<bool> answers_;
    std::deque<std::function<int(QDialog*)>> modals_;
};

}  // namespace testsupport
