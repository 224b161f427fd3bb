// Test fixture of the checkout: every form created, and helpers that seed tags, open bills,
// lines, members and settings straight into the database and open the checkout form.
#pragma once

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "checkout/syjz.h"
#include "core/login.h"
#include "open_bills.h"
#include "platform/db/money.h"
#include "platform/security/password.h"
#include "support/fixture.h"
#include "support/seed.h"

namespace testsupport {

class CheckoutFixture : public OpenBillsFixture {
protected:
    CheckoutFixture() : OpenBillsFixture(QStringLiteral("普通区")) {}
    void SetUp() override {
        AppFixture::SetUp();
        CreateForms();
    }

    void AddLine(const QString& billNo, const QString& tag, const QString& item, double price,
                 double quantity = 1, bool settled = false) {
        seed::Line(billNo, tag, item)
            .Price(price)
            .Ratio(1)
            .Quantity(quantity)
            .Amount(money::Round(price * quantity))
            .At("2024-03-10 09:00:00")
            .Waiter("*")
            .Clerk("超级用户")
            .Mode("*")
            .Settled(settled)
            .Insert(Db());
    }
    // Sets columns of the checkout settings row ("[启用全场打折]=1,[全场打折比率]=0.8").
    void Settings(const QString& assignments) {
        if (!assignments.isEmpty()) Exec(QStringLiteral("update [消费设置] set ") + assignments);
    }
    void AddLevel(const QString& level, double goods, double room, bool limited = false,
                  int limit = 0) {
        Exec(QStringLiteral("insert into [会员等级] ([会员等级],[初始积分],[商品打折],[房间费打折],"
                            "[限制使用],[限制次数]) values(?1,0,?2,?3,?4,?5)"),
             {level, goods, room, limited, limit});
    }
    struct Member {
        QString no = QStringLiteral("8001");
        QString name = QStringLiteral("张三");
        QString kind = QStringLiteral("折扣卡");
        double balance = 0;
        bool storedValueDiscount = false;
        QString level = QStringLiteral("金卡");
        qint64 points = 0;
        QString password = QString();  // stored as given (hash it for a hashed password)
        QString status = QStringLiteral("可用");
        bool permanent = true;
        QString expiry = QStringLiteral("2024-12-31");
    };
    void AddMember(const Member& m) {
        seed::Member(m.no)
            .Name(m.name)
            .Kind(m.kind)
            .Balance(m.balance)
            .StoredValueDiscount(m.storedValueDiscount)
            .Level(m.level)
            .Points(m.points)
            .Password(m.password)
            .State(m.status)
            .Permanent(m.permanent)
            .Expiry(m.expiry)
            .Insert(Db());
    }

    // Runs a launcher; the checkout form is "shown" and left open for the test.
    void Checkout(const QString& tag, bool wholeBill = true) {
        OnModal([](QDialog*) { return int(QDialog::Accepted); });
        if (wholeBill)
            OpenCheckout(tag);
        else
            OpenSplitCheckout(tag);
    }
    // Types a card number into the member field and leaves it.
    void EnterMember(const QString& number) {
        Edit(QStringLiteral("Edit1"))->setText(number);
        syjzForm->Edit1Exit();
    }

    static QString Text(const QString& label) { return Child<QLabel>(syjzForm, label)->text(); }
    static QLineEdit* Edit(const QString& name) { return Child<QLineEdit>(syjzForm, name); }
    static QDoubleSpinBox* Money(const QString& name) {
        return Child<QDoubleSpinBox>(syjzForm, name);
    }
    static QCheckBox* Box(const QString& name) { return Child<QCheckBox>(syjzForm, name); }
    static QTableView* Grid() { return Child<QTableView>(syjzForm, QStringLiteral("DBGrid1")); }

    // The work table's ratio and amount of each line, in table order.
    std::vector<std::pair<double, double>> WorkLines() {
        std::vector<std::pair<double, double>> rows;
        for (const CheckoutLine& line : ReadCheckoutLines())
            rows.emplace_back(line.ratio, line.amount);
        return rows;
    }
};

}  // namespace testsupport
