// Test helper: small tables of consumption lines and of receipt lines in a temporary
// database, datasets over them, and the test report layouts under tests/platform/report/.
#pragma once

#include <QDateTime>

#include "platform/db/dataset.h"
#include "support/tempdb.h"

namespace testsupport {

// Rows are numbered from 1: item "项目n", quantity n % 3 + 1, amount n × 1.25, booked n minutes
// after 2024-03-05 08:00:00, category "A" for the first half and "B" for the rest.
class ConsumptionRows {
public:
    explicit ConsumptionRows(int n = 0)
        : db(QStringLiteral(
              "create table [消费]([编号] INTEGER, [消费项目] TEXT COLLATE NOCASE, [数量] REAL,"
              " [金额] REAL, [消费时间] TEXT, [类别] TEXT COLLATE NOCASE);")) {
        Add(n);
    }

    void Add(int n) {
        const QDateTime start(QDate(2024, 3, 5), QTime(8, 0));
        for (int i = count_ + 1; i <= count_ + n; ++i)
            db.conn.Exec(QStringLiteral("insert into [消费] values(?1,?2,?3,?4,?5,?6)"),
                         {i, QStringLiteral("项目%1").arg(i), double(i % 3 + 1), i * 1.25,
                          start.addSecs(60 * i), QString()});
        count_ += n;
        db.conn.Exec(QStringLiteral("update [消费] set [类别]=case when [编号]*2<=?1 then 'A' "
                                    "else 'B' end"),
                     {count_});
        if (rows.Active()) rows.Refresh();
    }

    static double Amount(int i) { return i * 1.25; }
    static double Quantity(int i) { return i % 3 + 1; }

    static QString Layout(const char* name) {
        return QStringLiteral(ZORV_TEST_SOURCE_DIR "/platform/report/%1.rpt")
            .arg(QString::fromUtf8(name));
    }

    TempDb db;
    db::Dataset rows{&db.conn, QStringLiteral("select * from [消费] order by [编号]")};

private:
    int count_ = 0;
};

// Lines of a slip with the columns the program's slips read: tag, item, quantity, amount (as
// [金额] and [消费金额]) and technician.
class SlipLines {
public:
    struct Line {
        QString tag;
        QString item;
        double quantity = 1;
        double amount = 0;
        QString waiter = QStringLiteral("*");
    };

    SlipLines()
        : db(QStringLiteral(
              "create table [行]([编号] INTEGER, [手牌号] TEXT, [消费项目] TEXT, [数量] REAL,"
              " [金额] REAL, [消费金额] REAL, [服务生] TEXT);")) {}

    void Add(const Line& l) {
        db.conn.Exec(QStringLiteral("insert into [行] values(?1,?2,?3,?4,?5,?5,?6)"),
                     {++count_, l.tag, l.item, l.quantity, l.amount, l.waiter});
        if (rows.Active()) rows.Refresh();
    }

    TempDb db;
    db::Dataset rows{&db.conn, QStringLiteral("select * from [行] order by [编号]")};

private:
    int count_ = 0;
};

}  // namespace testsupport
