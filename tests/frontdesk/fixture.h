// Front-desk test fixture: the whole program's forms on a fresh database, with helpers that
// seed room types, tags, goods and technicians, select a tile on the main window's board, and
// take a snapshot of every table the front desk writes.
#pragma once

#include <QListWidget>
#include <QWidget>

#include "core/board.h"
#include "core/login.h"
#include "core/main.h"
#include "core/zorvmsDM.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "platform/report/mypreview.h"
#include "support/fixture.h"
#include "support/seed.h"

namespace testsupport {

class FrontDeskFixture : public AppFixture {
protected:
    void AddBillingType(const QString& name, double unitPrice) {
        Exec(QStringLiteral(
                 "insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[单位价格(元)],"
                 "[计费时间片(分钟)],[进店后多久开始计费(分钟)],[最高消费],"
                 "[不足计费单位的计费方法]) values (?1,60,?2,15,0,0,'按一个计费单位计费')"),
             {name, unitPrice});
    }
    void AddRoomType(const QString& name, const QString& nature, double initialFee,
                     double ticketPrice, const QString& billingType = {}) {
        seed::RoomType(name)
            .Nature(nature)
            .Capacity(1)
            .InitialFee(initialFee)
            .Ticket(ticketPrice)
            .Billing(billingType)
            .Insert(Db());
    }
    void AddTag(const QString& number, const QString& name, const QString& nature,
                const QString& state) {
        seed::Tag(number)
            .Type(name)
            .Nature(nature)
            .State(state)
            .Area("")
            .Guest("")
            .People(0)
            .Insert(Db());
    }
    void SetBathPrice(double price) {
        Exec(QStringLiteral("update [商品信息] set [预设单价]=?1 where [项目编码]='001'"), {price});
    }
    void AddCategory(const QString& name, bool needsTechnician) {
        Exec(QStringLiteral("insert into [商品类别] values (?1,?2)"),
             {name, needsTechnician ? QStringLiteral("需要") : QStringLiteral("不需要")});
    }
    void AddGoods(const QString& code, const QString& category, const QString& name, double price,
                  const QString& billingMode = QStringLiteral("预设单价")) {
        seed::Goods(code)
            .Category(category)
            .Name(name)
            .Unit("")
            .Price(price)
            .Cost(0)
            .Mode(billingMode)
            .Stock(0)
            .AlarmStock(0)
            .Sold(0)
            .ExchangePoints(0)
            .Insert(Db());
    }
    // An open visit of a tag, as the open order leaves it.
    void AddOpenBill(const QString& billNo, const QString& tagNo, double total = 0) {
        seed::Bill(billNo, tagNo)
            .Deposit(0)
            .Total(total)
            .Day(now.date())
            .Arrived(now)
            .State("正在消费")
            .CheckoutNo("*")
            .Insert(Db());
    }

    // A men's hall whose tag 8 is occupied on bill KD202403100001 (a ticket line of 20), and
    // goods: drinks that need no technician, and services that do.
    void SeedOccupiedTag() {
        AddRoomType(QStringLiteral("普通区"), QStringLiteral("男"), 0, 20);
        AddTag(QStringLiteral("8"), QStringLiteral("普通区"), QStringLiteral("男"),
               QStringLiteral("占用"));
        AddTag(QStringLiteral("9"), QStringLiteral("普通区"), QStringLiteral("男"),
               QStringLiteral("可供"));
        AddOpenBill(kBill, QStringLiteral("8"), 20);
        seed::Line(kBill, "8", "门票")
            .Price(20)
            .Ratio(1)
            .Quantity(1)
            .Amount(20)
            .At(now)
            .Waiter("*")
            .Clerk("超级用户")
            .Mode("")
            .Insert(Db());
        AddCategory(QStringLiteral("酒水"), false);
        AddGoods(QStringLiteral("101"), QStringLiteral("酒水"), QStringLiteral("Coke"), 5);
        AddGoods(QStringLiteral("102"), QStringLiteral("酒水"), QStringLiteral("Hot Tea"), 12.5);
        AddGoods(QStringLiteral("103"), QStringLiteral("酒水"), QStringLiteral("糖"), 0.125);
        AddGoods(QStringLiteral("201"), QStringLiteral("服务类"), QStringLiteral("足疗"), 88);
        AddGoods(QStringLiteral("202"), QStringLiteral("服务类"), QStringLiteral("钟点按摩"), 60,
                 QStringLiteral("按摩计时"));
    }
    static inline const QString kBill = QStringLiteral("KD202403100001");

    // The tile of a tag on the main window's board: selected as a click on it does.
    void SelectTile(const QString& tagNo) {
        for (BoardView* view : mainForm->board().BoardViews())
            for (int i = 0; i < view->count(); ++i)
                if (view->item(i)->text() == tagNo) {
                    view->setCurrentItem(view->item(i));
                    mainForm->NewListViewClick(view);
                    return;
                }
        ADD_FAILURE() << "no tile " << tagNo.toStdString();
    }
    void DoubleClickTile(const QString& tagNo) {
        SelectTile(tagNo);
        for (BoardView* view : mainForm->board().BoardViews())
            if (view->SelectedCaption() == tagNo) mainForm->NewListViewDblClick(view);
    }
    // The picture of the first tile of the tag; kNoPicture when there is none.
    static int Picture(const QString& tagNo) {
        for (BoardView* view : mainForm->board().BoardViews())
            for (int i = 0; i < view->count(); ++i)
                if (view->item(i)->text() == tagNo) return board::PictureOfTile(view->item(i));
        return board::kNoPicture;
    }
    void Trigger(Launcher which) { mainForm->LauncherAction(which)->trigger(); }

    QString State(const QString& tagNo) {
        return db::AsString(
            Scalar(QStringLiteral("select [状态] from [手牌房间] where [编号]=?1"), {tagNo}));
    }
    int Count(const QString& table, const QString& where = QStringLiteral("1=1")) {
        return int(db::AsInteger(
            Scalar(QStringLiteral("select count(*) from [%1] where %2").arg(table, where))));
    }
    // The rows of a select, one text per row, fields joined by "|".
    QStringList Rows(const QString& select) {
        db::Dataset ds(&Db(), select);
        ds.Open();
        QStringList rows;
        for (; !ds.Eof(); ds.Next()) {
            QStringList fields;
            for (int i = 0; i < ds.FieldCount(); ++i)
                fields << (ds.Fields(i).IsNull() ? QStringLiteral("<null>")
                                                 : ds.Fields(i).AsString());
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Every row of every table the front desk writes.
    QStringList Snapshot() {
        QStringList all;
        for (const char* table :
             {"顾客开单", "顾客消费", "手牌房间", "开房提醒", "开单手牌", "新增消费", "员工提成",
              "技师", "技师提醒", "预订包间", "选择预订宾客"}) {
            const QString t = QString::fromUtf8(table);
            for (const QString& row : Rows(QStringLiteral("select * from [%1]").arg(t)))
                all << t + QLatin1Char(':') + row;
        }
        return all;
    }
};

}  // namespace testsupport
