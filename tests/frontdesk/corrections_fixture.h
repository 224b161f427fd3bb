// Fixture of the line corrections and the open-bill maintenance: tag 8's sheet opened through
// its tile, lines with their commission rows seeded on any bill and tag, and the figures the
// tests read back (a tag's bill row, a line, the commission rows).
#pragma once

#include <functional>
#include <initializer_list>

#include "frontdesk/fixture.h"
#include "frontdesk/zjxf.h"

namespace testsupport {

class CorrectionsFixture : public FrontDeskFixture {
protected:
    // A line of the tag's bill as the sheet books it (clerk "超级用户", booked now).
    qint64 AddLine(const QString& bill, const QString& tag, const QString& item, double price,
                   double quantity, const QString& waiter = QStringLiteral("*"),
                   const QString& mode = QStringLiteral("预设单价")) {
        return seed::Line(bill, tag, item)
            .Price(price)
            .Ratio(1)
            .Quantity(quantity)
            .Amount(quantity * price)
            .At(now)
            .Waiter(waiter)
            .Clerk("超级用户")
            .Mode(mode)
            .Insert(Db());
    }
    // The commission row of a line, as the technician choice writes it.
    void AddCommission(qint64 lineId, const QString& bill, const QString& tag, const QString& item,
                       double quantity, double price,
                       const QString& technician = QStringLiteral("小张")) {
        Exec(QStringLiteral("insert into [员工提成] ([技师编号],[技师姓名],[服务项目],[提成类型],"
                            "[提成比例],[提成类别],[数量],[消费金额],[打折比例],[手牌号],[帐单号],"
                            "[服务时间],[标记编号]) values ('001',?1,?2,'轮单',0.3,1,?3,?4,1,?5,"
                            "?6,'2024-03-10 10:00:00',?7)"),
             {technician, item, quantity, price, tag, bill, lineId});
    }
    // An occupied tag of the men's hall with its open bill row.
    void AddOccupiedTag(const QString& tag, const QString& bill, double deposit = 0) {
        AddTag(tag, QStringLiteral("普通区"), QStringLiteral("男"), QStringLiteral("占用"));
        seed::Bill(bill, tag)
            .Deposit(deposit)
            .Total(0)
            .Day(now.date())
            .Arrived(now)
            .State("正在消费")
            .CheckoutNo("*")
            .Insert(Db());
    }
    // The total of the open bill row of a bill and tag.
    double Total(const QString& bill, const QString& tag) {
        return db::AsFloat(Scalar(QStringLiteral("select [消费金额] from [顾客开单] where "
                                                 "[帐单号]=?1 and [手牌号]=?2 and [结帐标志]=0"),
                                  {bill, tag}));
    }
    // Recomputed totals of every open row, as the sheet leaves them after a booking.
    void SetTotalsFromLines() {
        Exec(QStringLiteral(
            "update [顾客开单] set [消费金额]=(select coalesce(sum([消费金额]),0) "
            "from [顾客消费] l where l.[帐单号]=[顾客开单].[帐单号] and "
            "l.[手牌号]=[顾客开单].[手牌号] and l.[结帐标志]=0) where [结帐标志]=0"));
    }
    // The commission quantities of the lines, in the order given.
    QStringList CommissionQuantities(std::initializer_list<qint64> lineIds) {
        QStringList out;
        for (const qint64 id : lineIds)
            out << db::AsString(
                Scalar(QStringLiteral("select [数量] from [员工提成] where [标记编号]=?1"), {id}));
        return out;
    }

    // A launcher refusing: on the tile (empty: none selected), for the operator, one message.
    struct Refusal {
        const char* tile;
        const char* operatorName;
        const char* message;
        ui::MsgStyle style;
    };
    void ExpectRefusals(Launcher which, std::initializer_list<Refusal> cases) {
        for (const Refusal& c : cases) {
            messages.clear();
            CurrentOperator = QString::fromUtf8(c.operatorName);
            mainForm->board().ClearSelectedTag();
            if (*c.tile) SelectTile(QString::fromLatin1(c.tile));
            Trigger(which);
            EXPECT_EQ(MessageTexts(), QStringList(QString::fromUtf8(c.message))) << c.tile;
            EXPECT_EQ(LastMessage().style, c.style) << c.tile;
        }
        CurrentOperator = kSuperUser;
        EXPECT_TRUE(shownDialogs.isEmpty());
    }

    // Opens tag's sheet through its tile, runs the steps on it and leaves it with "退出".
    void OnSheet(const QString& tag, const std::function<void()>& steps) {
        SelectTile(tag);
        OnModal([steps](QDialog* d) {
            EXPECT_EQ(d, zjxfForm);
            steps();
            zjxfForm->BitBtn6Click();
            return int(QDialog::Rejected);
        });
        Trigger(Launcher::AddConsumption);
    }
    // Puts the sheet's lines grid on the line.
    static void SelectLine(qint64 lineId) {
        ASSERT_TRUE(zorvmsDMForm->ADOQ_gkxf.Locate(QStringLiteral("编号"), lineId)) << lineId;
    }
    // Clicks a button of the sheet on the line; the dialog step runs on the dialog it shows.
    void OnLine(qint64 lineId, void (TzjxfForm::*button)(),
                const std::function<void(QDialog*)>& dialogStep = {}) {
        SelectLine(lineId);
        if (dialogStep)
            OnModal([dialogStep](QDialog* d) {
                d->setResult(QDialog::Rejected);
                dialogStep(d);
                return d->result();
            });
        (zjxfForm->*button)();
    }
};

}  // namespace testsupport
