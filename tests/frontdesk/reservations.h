// Fixture of the reservation tests: the program's forms on a fresh database with a room type
// of tags in every state, helpers that reserve rooms straight into the table, pick a room in
// the entry form, and read back the reservations and the board.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "core/login.h"
#include "frontdesk/fixture.h"
#include "frontdesk/yddjlr.h"
#include "frontdesk/ydgl.h"

namespace testsupport {

class ReservationFixture : public FrontDeskFixture {
protected:
    // "贵宾房" (nature "无") with tags 5 "可供", 6 "占用", 7 "停用", 9 "可供" and 12 "预订"; the
    // clock at 2024-03-10 10:00:00.
    void SeedRooms() {
        AddRoomType(QStringLiteral("贵宾房"), QStringLiteral("无"), 0, 0);
        const char* tags[][2] = {
            {"5", "可供"}, {"6", "占用"}, {"7", "停用"}, {"9", "可供"}, {"12", "预订"}};
        for (const auto& t : tags)
            AddTag(QString::fromUtf8(t[0]), QStringLiteral("贵宾房"), QStringLiteral("无"),
                   QString::fromUtf8(t[1]));
    }
    QDateTime At(const char* time, int days = 0) const {
        return QDateTime(now.date().addDays(days), QTime::fromString(QString::fromLatin1(time)));
    }
    // A reservation of a room, written as the entry writes it.
    qint64 Reserve(const QString& room, const QString& guest, const QDateTime& arrival,
                   const QDateTime& departure, const QString& state = QStringLiteral("预订中"),
                   const QDateTime& hold = {}) {
        return seed::Reservation(room)
            .State(state)
            .Type("贵宾房")
            .Member("无")
            .Guest(guest)
            .Phone("13900000000")
            .Company("无")
            .OrderNo("无")
            .Arrival(arrival)
            .Departure(departure)
            .Hold(hold.isValid() ? hold : arrival.addSecs(3600))
            .Booked(now.addDays(-1))
            .Note("无")
            .Insert(Db());
    }
    // Every reservation in table order: state, type, room, member, guest, phone, company,
    // order number, arrival, departure, hold, booked at, memo.
    QStringList Reservations() {
        return Rows(QStringLiteral(
            "select [预订状态],[房间类型],[房间编号],[会员编号],[宾客姓名],[联系电话],[公司名称],"
            "[预订单号],[预抵时间],[预离时间],[保留时间],[预订时间],[备注] from [预订包间] "
            "order by [编号]"));
    }

    // A control of the entry form.
    template <class T>
    static T* E(const char* name) {
        return Child<T>(yddjlrForm, QString::fromLatin1(name));
    }
    // Picks a room type and a room in the entry's lists as the operator does.
    static void PickRoom(const QString& caption, const QString& room) {
        QComboBox* types = E<QComboBox>("ComboBox1");
        types->setCurrentIndex(types->findText(caption));
        yddjlrForm->ComboBox1Change();
        QComboBox* rooms = E<QComboBox>("ComboBox2");
        rooms->setCurrentIndex(rooms->findText(room));
        yddjlrForm->ComboBox2Change();
    }
    static void SetTimes(const char* dateField, const char* timeField, const QString& date,
                         const QString& time) {
        E<QLineEdit>(dateField)->setText(date);
        E<QLineEdit>(timeField)->setText(time);
    }
    // The rows a grid shows, cells joined by "|".
    static QStringList Shown(QTableView* grid) {
        QStringList rows;
        const QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                if (!grid->isColumnHidden(c)) cells << m->index(r, c).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    static QStringList Items(QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items;
    }

    // Logs in an operator whose rights are all off except those given.
    void LoginWithout(const QStringList& refused) {
        AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
        for (const QString& right :
             {QStringLiteral("顾客开单"), QStringLiteral("预订管理"), QStringLiteral("手牌状态")})
            SetRight(QStringLiteral("小王"), right, !refused.contains(right));
        CurrentOperator = QStringLiteral("小王");
    }

    // Runs the steps on the form when it is shown modally next; the form's result is returned.
    void OnForm(QDialog* form, std::function<void()> steps) {
        OnModal([form, steps](QDialog* d) {
            EXPECT_EQ(d, form);
            d->setResult(0);
            steps();
            return d->result();
        });
    }
    void OnEntry(std::function<void()> steps) { OnForm(yddjlrForm, std::move(steps)); }
    void OnList(std::function<void()> steps) { OnForm(ydglForm, std::move(steps)); }
};

}  // namespace testsupport
