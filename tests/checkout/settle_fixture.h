// Test fixture for settling: every form created, open bills, goods, members and technicians
// arranged straight in the database, and a checkout run on the real checkout form.
#pragma once

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <utility>
#include <vector>

#include "checkout/syjz.h"
#include "core/board.h"
#include "core/zorvmsDM.h"
#include "open_bills.h"
#include "platform/report/mypreview.h"
#include "support/fixture.h"
#include "support/seed.h"

namespace testsupport {

class SettleFixture : public OpenBillsFixture {
protected:
    SettleFixture() : OpenBillsFixture(QStringLiteral("普通")) {}
    void SetUp() override {
        AppFixture::SetUp();
        seed::RoomType("普通").Nature("男").Insert(Db());
        CreateForms();
    }

    // The picture of a tag's tile on the board, after RebuildBoard() has shown the tags.
    static int Tile(const QString& tag) {
        for (BoardView* view : BoardViews())
            for (int i = 0; i < view->count(); ++i)
                if (view->item(i)->text() == tag) return board::PictureOfTile(view->item(i));
        return board::kNoPicture;
    }

    // A consumption line; returns its number.
    qint64 AddLine(const QString& bill, const QString& tag, const QString& item, double price,
                   double quantity = 1, const QString& technician = QStringLiteral("*")) {
        return seed::Line(bill, tag, item)
            .Price(price)
            .Ratio(1)
            .Quantity(quantity)
            .Amount(price * quantity)
            .At("2024-03-10 09:00:00")
            .Waiter(technician)
            .Clerk("小李")
            .Mode("预设单价")
            .Insert(Db());
    }
    void AddGoods(const QString& code, const QString& name, bool stocked, double stock = 0,
                  double sold = 0) {
        seed::Goods(code)
            .Category("酒水")
            .Name(name)
            .Unit("瓶")
            .Price(0)
            .Cost(0)
            .Mode("预设单价")
            .Stocked(stocked)
            .Stock(stock)
            .AlarmStock(0)
            .Sold(sold)
            .ExchangePoints(0)
            .Insert(Db());
    }
    void SetWarehouseStock(const QString& code, double quantity) {
        Exec(QStringLiteral("insert into [商品库存] ([项目编码],[仓库名称],[数量]) "
                            "values(?1,'主仓库',?2)"),
             {code, quantity});
    }
    // A member who may use the card today, with no level and no password.
    void AddMember(const QString& no, const QString& name, const QString& kind, double balance,
                   qint64 points = 0, bool earnsPoints = true, double spent = 0) {
        seed::Member(no)
            .Name(name)
            .Kind(kind)
            .Balance(balance)
            .Level("")
            .Points(points)
            .EarnsPoints(earnsPoints)
            .Spent(spent)
            .Password("")
            .State("可用")
            .Permanent(true)
            .Expiry("2030-01-01")
            .Insert(Db());
    }
    // A busy technician serving a line, with the line's commission row.
    void AddTechnician(const QString& no, qint64 lineId) {
        seed::Technician(no).Name("技师" + no).State("忙").Serving("A1").Insert(Db());
        Exec(QStringLiteral("insert into [员工提成] ([技师编号],[技师姓名],[标记编号]) "
                            "values(?1,'技师'||?1,?2)"),
             {no, lineId});
    }
    void SetPoints(bool on, double amountPerPoint) {
        Exec(QStringLiteral("update [会员设置] set [启用积分]=?1,[消费积分]=?2"),
             {on, amountPerPoint});
    }

    // Opens the checkout of the tag (whole bill or this tag only) on the checkout form and
    // runs the body while the form is shown; returns whether the form was closed as settled.
    bool Checkout(const QString& tag, const std::function<void()>& body, bool wholeBill = true) {
        bool settled = false;
        OnModal([&](QDialog* d) {
            d->setResult(QDialog::Rejected);
            body();
            settled = d->result() == QDialog::Accepted;
            return d->result();
        });
        if (wholeBill)
            OpenCheckout(tag);
        else
            OpenSplitCheckout(tag);
        return settled;
    }

    // The checkout form's controls.
    static QLineEdit* Edit(const char* name) {
        return Child<QLineEdit>(syjzForm, QString::fromLatin1(name));
    }
    static QDoubleSpinBox* Money(const char* name) {
        return Child<QDoubleSpinBox>(syjzForm, QString::fromLatin1(name));
    }
    static QCheckBox* Box(const char* name) {
        return Child<QCheckBox>(syjzForm, QString::fromLatin1(name));
    }
    static QString Text(const char* name) {
        return Child<QLabel>(syjzForm, QString::fromLatin1(name))->text();
    }
    static void Click(QWidget* form, const char* name) {
        Child<QPushButton>(form, QString::fromLatin1(name))->click();
    }
    // Enters a member card at the till.
    static void EnterMember(const QString& no) {
        Edit("Edit1")->setText(no);
        syjzForm->Edit1Exit();
    }
    // "直接结帐", the confirmation answered OK.
    void Settle() {
        AnswerOk();
        Click(syjzForm, "BitBtn1");
    }

    // One row of a table as text, columns joined by "|".
    QString Row(const QString& select, const std::vector<QVariant>& values = {}) {
        db::Dataset q(&Db(), select);
        for (size_t i = 0; i < values.size(); ++i)
            q.SetParam(QStringLiteral("p%1").arg(i + 1), values[i]);
        q.Open();
        if (q.IsEmpty()) return QStringLiteral("<none>");
        QStringList cells;
        for (int c = 0; c < q.FieldCount(); ++c) cells << q.Fields(c).AsString();
        return cells.join(QLatin1Char('|'));
    }
};

}  // namespace testsupport
