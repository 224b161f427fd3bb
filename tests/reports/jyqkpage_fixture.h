// Fixture of the business-condition page's tests and picture: the page on its own, a window's
// bills, settled lines and journal entries, the query and the statement and detail read back.
#pragma once

#include <QTableView>
#include <memory>

#include "platform/db/datasetmodel.h"
#include "reports/jyqkpage.h"
#include "reports/reports_support.h"

namespace testsupport {

class BusinessConditionTest : public testsupport::ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        page = std::make_unique<BusinessConditionPage>();
        page->ShowEmpty(now.date());
    }
    void TearDown() override {
        page.reset();
        ReportsTest::TearDown();
    }

    void Bill(const char* no, const char* day, double net, const char* state = "已结帐") {
        seed::Settlement(QString::fromUtf8(no))
            .Net(net)
            .Day(QString::fromUtf8(day))
            .Cashier(QStringLiteral("收银员"))
            .State(QString::fromUtf8(state))
            .Insert(Db());
    }
    void Goods(const char* code, const char* name, double cost, double sold) {
        seed::Goods(QString::fromUtf8(code))
            .Name(QString::fromUtf8(name))
            .Cost(cost)
            .Sold(sold)
            .Insert(Db());
    }
    void Line(const char* item, double quantity, const char* booked) {
        seed::SettledLine(QStringLiteral("ZD1"), QStringLiteral("8"), QString::fromUtf8(item))
            .Quantity(quantity)
            .Booked(QString::fromUtf8(booked))
            .Clerk(QStringLiteral("记帐员"))
            .Insert(Db());
    }

    // In the window 2024-03-01 to 2024-03-10: sales 1000.00 (a bill and a recharge), other
    // income 200.00, cost 300.00 and other expenses 150.00; outside it more of each.
    void ArrangeExample() {
        Bill("ZD202403050001", "2024-03-05", 700);
        Bill("ZD202403050002", "2024-03-05", 300, "充值卡充值");
        Bill("ZD202402200001", "2024-02-20", 600);
        // Two items named 啤酒: a line is costed at the first only. 场租费 lines never count.
        Goods("101", "啤酒", 10, 40);
        Goods("102", "场租费", 5, 0);
        Goods("103", "啤酒", 99, 0);
        Line("啤酒", 30, "2024-03-06 12:00:00");
        Line("场租费", 4, "2024-03-06 12:00:00");
        Line("啤酒", 10, "2024-02-20 12:00:00");
        Line("毛巾", 3, "2024-03-06 12:00:00");  // no such goods item
        for (const char* name : {"场地出租", "广告", "停车费"}) Type("收入项目", name);
        for (const char* name : {"水电", "工资", "维修"}) Type("费用项目", name);
        Entry("2024-03-02", "场地出租", "收入", 150);
        Entry("2024-03-08", "停车费", "收入", 50);
        Entry("2024-02-15", "场地出租", "收入", 100);
        Entry("2024-03-03", "水电", "费用", -150);
        Entry("2024-02-10", "工资", "费用", -500);
        // Entries that cancel out to the cent: 维修 is not listed.
        Entry("2024-02-01", "维修", "费用", -0.1);
        Entry("2024-02-01", "维修", "费用", -0.2);
        Entry("2024-02-01", "维修", "费用", 0.3);
    }

    void Query(const char* from, const char* to) {
        Edit(page.get(), "DateEdit3")->setText(QString::fromUtf8(from));
        Edit(page.get(), "DateEdit4")->setText(QString::fromUtf8(to));
        Click(page.get(), "SpeedButton7");
    }
    static QStringList Statement() {
        return Rows(zorvmsDMForm->ADODS_jyqk,
                    {QStringLiteral("项目名称"), QStringLiteral("发生金额(元)"),
                     QStringLiteral("累计金额(元)")});
    }

    QTableView* Grid(const char* name) {
        return Child<QTableView>(page.get(), QString::fromLatin1(name));
    }
    // The dataset the detail grid shows and its rows as shown.
    db::Dataset* DetailDataset() {
        return qobject_cast<db::DatasetModel*>(Grid("DBGrid4")->model())->GetDataset();
    }
    QStringList DetailRows() {
        QAbstractItemModel* m = Grid("DBGrid4")->model();
        QStringList rows;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Makes a statement row current as the keys or a click would.
    void MoveTo(int row) {
        QTableView* grid = Grid("DBGrid3");
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }

    std::unique_ptr<BusinessConditionPage> page;
};

}  // namespace testsupport
