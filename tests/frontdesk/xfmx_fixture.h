// Fixture of the personal consumption window's tests and picture: a men's hall with three
// tags on one bill and their lines, and the window launched on a tag.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "frontdesk/fixture.h"
#include "frontdesk/xfmx.h"

namespace testsupport {

class GuestConsumptionTest : public testsupport::FrontDeskFixture {
protected:
    // A men's hall with 8, 9 and 10 on one bill and 11 available, a room type of no nature with
    // V1 occupied but no bill, and a ladies' hall with no occupied tag.
    void SetUp() override {
        FrontDeskFixture::SetUp();
        AddRoomType(QStringLiteral("普通区"), QStringLiteral("男"), 0, 20);
        AddRoomType(QStringLiteral("贵宾房"), QStringLiteral("无"), 0, 0);
        AddRoomType(QStringLiteral("女宾区"), QStringLiteral("女"), 0, 20);
        for (const char* t : {"9", "8", "10"}) {
            AddTag(QString::fromLatin1(t), QStringLiteral("普通区"), QStringLiteral("男"),
                   QStringLiteral("占用"));
            AddOpenBill(kBill, QString::fromLatin1(t));
        }
        AddTag(QStringLiteral("11"), QStringLiteral("普通区"), QStringLiteral("男"),
               QStringLiteral("可供"));
        AddTag(QStringLiteral("V1"), QStringLiteral("贵宾房"), QStringLiteral("无"),
               QStringLiteral("占用"));
        AddTag(QStringLiteral("20"), QStringLiteral("女宾区"), QStringLiteral("女"),
               QStringLiteral("可供"));
        AddLine("8", "门票", 20, 1);
        AddLine("8", "可乐", 5, 2);
        AddLine("9", "足疗", 88, 1);
    }
    void AddLine(const char* tag, const char* item, double price, double quantity,
                 bool settled = false) {
        seed::Line(kBill, QString::fromLatin1(tag), QString::fromUtf8(item))
            .Price(price)
            .Ratio(1)
            .Quantity(quantity)
            .Amount(price * quantity)
            .At(now)
            .Waiter("*")
            .Clerk("超级用户")
            .Settled(settled)
            .Insert(Db());
    }
    QTreeWidget* Tree() { return Child<QTreeWidget>(xfmxForm, QStringLiteral("TreeView1")); }
    QString Text(const char* label) {
        return Child<QLabel>(xfmxForm, QString::fromLatin1(label))->text();
    }
    QLineEdit* Find() { return Child<QLineEdit>(xfmxForm, QStringLiteral("Edit1")); }
    QStringList Items() {
        db::Dataset& lines = zorvmsDMForm->ADOQ_xfmx;
        QStringList out;
        for (int r = 0; r < lines.RecordCount(); ++r)
            out << db::AsString(lines.ValueAt(r, 1)) + QLatin1Char('|') +
                       db::AsString(lines.ValueAt(r, 0));
        return out;
    }
    // The window launched on the tag; the body runs while it is shown.
    void InWindow(const QString& tag, const std::function<void()>& body) {
        OnModal([=](QDialog* d) {
            body();
            d->reject();
            return d->result();
        });
        LaunchGuestConsumption(tag);
    }
    void ClickNode(QTreeWidgetItem* node) {
        Tree()->setCurrentItem(node);
        emit Tree()->itemClicked(node, 0);
    }
};

}  // namespace testsupport
