// Test support of the members' windows: the shared fixture with every form created, and
// members, levels and records arranged in the database.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include "core/zorvmsDM.h"
#include "platform/db/value.h"
#include "support/fixture.h"
#include "support/seed.h"

namespace testsupport {

class MembersTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        CreateForms();
    }

    // A member row; the other columns get fixed values that tests compare against.
    void AddMember(const QString& number, const QString& name, const QString& kind,
                   double balance = 0, const QString& password = QStringLiteral(""),
                   const QString& level = QStringLiteral("普通")) {
        seed::Member(number)
            .Name(name)
            .Sex("女")
            .Kind(kind)
            .Balance(balance)
            .Level(level)
            .Points(10)
            .EarnsPoints(true)
            .Spent(500)
            .Password(password)
            .Birthday("1980-05-06")
            .Phone("139")
            .Registered("2023-01-02")
            .State("可用")
            .Permanent(true)
            .Expiry("2025-01-02")
            .Note("")
            .Photo("")
            .Insert(Db());
    }
    void AddLevel(const QString& level, int initialPoints) {
        Exec(QStringLiteral("insert into [会员等级] ([会员等级],[初始积分],[商品打折],[房间费打折],"
                            "[限制使用],[限制次数]) values (?1,?2,1,1,0,0)"),
             {level, initialPoints});
    }
    QVariant Member(const QString& number, const QString& column) {
        return Scalar(QStringLiteral("select [%1] from [会员信息] where [会员编号]=?1").arg(column),
                      {number});
    }
    double Balance(const QString& number) {
        return db::AsFloat(Member(number, QStringLiteral("储值卡余额")));
    }
    int Count(const QString& table, const QString& where = {}) {
        QString sql = QStringLiteral("select count(*) from [%1]").arg(table);
        if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
        return Scalar(sql).toInt();
    }
    // The members window as the main window opens it (its own modal show returns at once).
    void OpenMembersWindow();
    // Makes the member with that number the member list's current row.
    void SelectMember(const QString& number);

    // The texts of the member list's visible rows in one column.
    QStringList Column(db::Dataset& ds, const QString& field);
};

}  // namespace testsupport
