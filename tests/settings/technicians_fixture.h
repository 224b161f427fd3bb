// Test support of the technicians' windows: every form created on a fresh database, with
// technicians, schedule rows, shifts and types arranged, and the next modal dialog run shown
// and active so that the focus can be seen.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <functional>

#include "frontdesk/fixture.h"
#include "platform/db/run.h"

namespace testsupport {

class TechniciansFixture : public FrontDeskFixture {
protected:
    void SetUp() override {
        FrontDeskFixture::SetUp();
        CreateForms();
    }

    // A technician with every column given; his schedule row when scheduled.
    void AddTechnician(const QString& number, const QString& name, const QString& state,
                       const QString& shift = {}, const QString& from = QStringLiteral("00:00:00"),
                       const QString& to = QStringLiteral("23:59:59"),
                       const QString& serving = QStringLiteral(""), bool scheduled = true) {
        seed::Technician(number)
            .Name(name)
            .Sex("男")
            .Kind("足疗师")
            .State(state)
            .Shift(shift)
            .From(from)
            .To(to)
            .Serving(serving)
            .Insert(Db());
        Exec(QStringLiteral("update [技师] set [联系方式]='139',[身份证号]='110',[描述]='老员工' "
                            "where [编号]=?1"),
             {number});
        if (scheduled)
            Exec(QStringLiteral("insert into [技师排班] ([技师编号],[服务班次],[起始时间],"
                                "[终止时间],[排班时间]) values (?1,?2,?3,?4,'2024-03-01')"),
                 {number, shift, from, to});
    }
    void AddShift(const QString& name, const QString& from, const QString& to,
                  bool notRotating = false) {
        Exec(QStringLiteral("insert into [班次] values (?1,?2,?3,?4)"),
             {name, from, to, notRotating});
    }
    void AddType(const QString& number, const QString& name) {
        Exec(QStringLiteral("insert into [技师类型] values (?1,?2)"), {number, name});
    }

    // Runs the steps in the next modal dialog, shown and active; the show returns the
    // dialog's result.
    void InDialog(std::function<void(QDialog*)> steps) {
        OnModal([steps](QDialog* d) {
            d->setResult(QDialog::Rejected);  // as a modal show starts
            d->show();
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            steps(d);
            const int result = d->result();
            d->hide();
            return result;
        });
    }
    // A dialog's control by name.
    template <class T>
    static T* C(QWidget* form, const char* name) {
        return Child<T>(form, QString::fromLatin1(name));
    }
    static void Press(QWidget* form, const char* button) { C<QPushButton>(form, button)->click(); }
};

}  // namespace testsupport
