// Fixture of the points exchange's tests and picture: two members, goods offered for points
// (stocked or not), the dialog opened from the members window, and the records and stock read
// back.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "members/hygl.h"
#include "members/members_support.h"
#include "members/xzdhsp.h"

namespace testsupport {

class Exchange : public MembersTest {
protected:
    void SetUp() override {
        MembersTest::SetUp();
        AddMember(QStringLiteral("M1"), QStringLiteral("张三"), QStringLiteral("折扣卡"));
        AddMember(QStringLiteral("M2"), QStringLiteral("李四"), QStringLiteral("储值卡"));
        SetPoints(QStringLiteral("M1"), 100);
        // 101 stocked without a main-warehouse row, 107 stocked with one, 102 and 105 not
        // stocked, 103 named like 101, 104 not offered.
        seed::Goods("101").Name("毛巾").Stocked(true).Exchangeable(true).ExchangePoints(30).Insert(
            Db());
        seed::Goods("102").Name("拖鞋").Stock(4).Exchangeable(true).ExchangePoints(50).Insert(Db());
        seed::Goods("103").Name("毛巾").Exchangeable(true).ExchangePoints(5).Insert(Db());
        seed::Goods("104").Name("啤酒").Stocked(true).ExchangePoints(1).Insert(Db());
        seed::Goods("105").Name("果汁").Exchangeable(true).ExchangePoints(70).Insert(Db());
        seed::Goods("107")
            .Name("浴巾")
            .Stocked(true)
            .Stock(5)
            .Exchangeable(true)
            .ExchangePoints(20)
            .Insert(Db());
        seed::WarehouseStock("107", "主仓库", 5).Insert(Db());
        seed::WarehouseStock("107", "二仓", 9).Insert(Db());
        OpenMembersWindow();
        SelectMember(QStringLiteral("M1"));
    }

    void SetPoints(const QString& member, qint64 points) {
        Exec(QStringLiteral("update [会员信息] set [当前积分]=?1 where [会员编号]=?2"),
             {points, member});
    }
    qint64 Points(const QString& member) {
        return Member(member, QStringLiteral("当前积分")).toLongLong();
    }
    QLineEdit* Quantity() { return Child<QLineEdit>(xzdhspForm, QStringLiteral("Edit1")); }
    void Click(const char* button) {
        Child<QPushButton>(xzdhspForm, QString::fromLatin1(button))->click();
    }
    // Puts the quantity of the goods item with that code into the basket.
    void Add(const QString& code, const QString& quantity) {
        ASSERT_TRUE(zorvmsDMForm->ADODS_dhspqd.Locate(QStringLiteral("项目编码"), code));
        Quantity()->setText(quantity);
        Click("BitBtn1");
    }
    // Opens the dialog for the current member from the members window and runs the body in it.
    void InDialog(const std::function<void()>& body) {
        OnModal([=](QDialog* d) {
            d->setResult(QDialog::Rejected);  // as a modal show starts
            body();
            return d->result();
        });
        hyglForm->SpeedButton6Click();
    }
    // "保存" answered OK.
    void Save() {
        AnswerOk();
        Click("BitBtn3");
    }
    // The records as "code|quantity|points|left", in table order.
    QStringList Records() {
        QStringList out;
        db::Dataset q(&Db(),
                      QStringLiteral("select [会员编号],[会员姓名],[兑换时间],[项目编码],"
                                     "[兑换数量],[兑换分数],[剩余积分] from [兑换商品记录]"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            EXPECT_EQ(q.Fields(2).AsString(), QStringLiteral("2024-03-10 10:00:00"));
            out << QStringList{q.Fields(0).AsString(), q.Fields(1).AsString(),
                               q.Fields(3).AsString(), q.Fields(4).AsString(),
                               q.Fields(5).AsString(), q.Fields(6).AsString()}
                       .join(QLatin1Char('|'));
        }
        return out;
    }
    // Stock of an item: "[当前库存]" then its warehouse rows "warehouse=quantity".
    QStringList Stock(const QString& code) {
        QStringList out{db::AsString(Scalar(
            QStringLiteral("select [当前库存] from [商品信息] where [项目编码]=?1"), {code}))};
        db::Dataset q(&Db(), QStringLiteral("select [仓库名称],[数量] from [商品库存] where "
                                            "[项目编码]=:xmbm"));
        q.SetParam(QStringLiteral("xmbm"), code);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            out << q.Fields(0).AsString() + QLatin1Char('=') + q.Fields(1).AsString();
        return out;
    }
};

}  // namespace testsupport
