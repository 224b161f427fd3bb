// Fixture of the main window's tests and picture: a house of three room types and nine tags
// with an occupied tag's open bill, and the board's tiles, counters and info panel read back.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "core/main.h"
#include "core/zorvmsDM.h"
#include "support/fixture.h"
#include "support/seed.h"

namespace testsupport {

class MainWindowTest : public testsupport::AppFixture {
protected:
    static TzorvmsDMForm& dm() { return *zorvmsDMForm; }
    template <class T = QLabel>
    static T* C(TmainForm& f, const char* name) {
        return Child<T>(&f, QString::fromLatin1(name));
    }
    // Three room types in table order and nine tags, one with a state text outside the four.
    void SeedHouse() {
        seed::BillingType("包间A")
            .UnitMinutes(60)
            .UnitPrice(30)
            .SliceMinutes(15)
            .FreeMinutes(10)
            .Cap(0)
            .Remainder("按一个计费单位计费")
            .Fee1(0)
            .After2(0)
            .Fee2(0)
            .Insert(Db());
        const struct {
            const char* name;
            const char* nature;
            double fee;
            const char* billing;
        } types[] = {{"普通区", "男", 5, ""},
                     {"贵宾房", "无", 20.5, "包间A"},
                     {"女宾区", "女", 0, "已删除"}};
        for (const auto& t : types)
            seed::RoomType(t.name)
                .Nature(t.nature)
                .Capacity(1)
                .InitialFee(t.fee)
                .Ticket(0)
                .Billing(t.billing)
                .Insert(Db());
        const struct {
            const char* number;
            const char* name;
            const char* nature;
            const char* state;
        } tags[] = {{"8", "普通区", "男", "占用"},  {"08", "普通区", "男", "可供"},
                    {"10", "普通区", "男", "预订"}, {"11", "普通区", "男", "停用"},
                    {"V1", "贵宾房", "无", "占用"}, {"V2", "贵宾房", "无", "可供"},
                    {"V3", "贵宾房", "无", "维修"}, {"N1", "女宾区", "女", "停用"},
                    {"N2", "女宾区", "女", "可供"}};
        for (const auto& t : tags)
            seed::Tag(t.number)
                .Type(t.name)
                .Nature(t.nature)
                .State(t.state)
                .Area("")
                .Guest("")
                .People(0)
                .Insert(Db());
        // Tag 8 has been in for 125 minutes; an older, settled visit of 08 must not show.
        AddVisit("KD202403100001", "8", now.addSecs(-125 * 60), 100, 56.5, false);
        AddVisit("KD202403140009", "08", now.addDays(-1), 50, 30, true);
        AddLine("KD202403100001", "8", "浴资", 38);
        AddLine("KD202403100001", "8", "茶水", 18.5);
        AddLine("KD202403140009", "8", "茶水", 10);
    }
    void AddVisit(const char* bill, const char* tag, const QDateTime& arrival, double deposit,
                  double total, bool settled) {
        seed::Bill(bill, tag)
            .Deposit(deposit)
            .Total(total)
            .Day(arrival.date())
            .Arrived(arrival)
            .Settled(settled)
            .State("正在消费")
            .Insert(Db());
    }
    void AddLine(const char* bill, const char* tag, const char* item, double amount) {
        seed::Line(bill, tag, item)
            .Price(amount)
            .Ratio(1)
            .Quantity(1)
            .Amount(amount)
            .At(now)
            .Insert(Db());
    }

    // Captions of the tiles of a page, in order.
    static QStringList Tiles(const BoardView* view) {
        QStringList l;
        for (int i = 0; i < view->count(); ++i) l << view->item(i)->text();
        return l;
    }
    static QListWidgetItem* Tile(BoardView* view, const QString& tag) {
        for (int i = 0; i < view->count(); ++i)
            if (view->item(i)->text() == tag) return view->item(i);
        return nullptr;
    }
    static QStringList Counters(TmainForm& f) {
        return {f.Label22->text(), f.Label23->text(), f.Label24->text(), f.Label25->text(),
                f.Label26->text()};
    }
    static QStringList InfoPanel(TmainForm& f) {
        return {C(f, "Label4")->text(),  C(f, "Label17")->text(), C(f, "Label18")->text(),
                C(f, "Label19")->text(), C(f, "Label20")->text(), C(f, "Label21")->text(),
                f.Label27->text(),       C(f, "Panel10")->text()};
    }
    // Clicks a page of the shown window at a tile, or on its empty background.
    static void Click(TmainForm& f, BoardView* view, const QString& tag) {
        f.PageControl1->setCurrentWidget(view);
        QApplication::processEvents();
        QPoint at(view->viewport()->width() - 3, view->viewport()->height() - 3);
        if (!tag.isEmpty()) at = view->visualItemRect(Tile(view, tag)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
};

}  // namespace testsupport
