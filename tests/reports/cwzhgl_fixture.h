// Fixture of the finance window's tests and picture: a journal of early March, stock
// documents with their lines, the window opened and queried, and its lists read back.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include "core/login.h"
#include "core/main.h"
#include "reports/cwzhgl.h"
#include "reports/reports_support.h"

namespace testsupport {

class FinanceWindowTest : public testsupport::ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        CurrentOperator = kSuperUser;
    }

    // The journal of early March: 水电 twice (the newer as income), 工资 whose type was
    // deleted, 场租费 as income, and an entry of today outside the queried window.
    void ArrangeJournal() {
        Type("费用项目", "水电", "水费和电费");
        Type("收入项目", "场租费", "场地出租");
        Entry("2024-03-01", "水电", "费用", -120.5, "二月");
        Entry("2024-03-05", "场租费", "收入", 80, "包场");
        Entry("2024-03-06", "水电", "收入", -30, "退款");
        Entry("2024-03-04", "工资", "费用", -500);
        Entry("2024-03-10", "水电", "费用", -7);
    }
    void Document(const char* number, const char* day, const char* kind, const char* counterparty,
                  double payable, double paid, double receivable, double received) {
        seed::StockDocument(QString::fromUtf8(number), QString::fromUtf8(kind),
                            QString::fromUtf8(counterparty))
            .Day(QString::fromUtf8(day))
            .Payable(payable)
            .Paid(paid)
            .Receivable(receivable)
            .Received(received)
            .Note(QStringLiteral("备注") + QString::fromUtf8(number).right(1))
            .Insert(Db());
    }
    void DocumentLine(const char* number, const char* code, const char* name, double price,
                      double quantity) {
        seed::StockDocumentLine(QString::fromUtf8(number), QString::fromUtf8(code))
            .Name(QString::fromUtf8(name))
            .Unit("瓶")
            .Price(price)
            .Quantity(quantity)
            .Amount(price * quantity)
            .Insert(Db());
    }

    // Opens the window from the toolbar; during its modal show runs inModal.
    void Launch(const std::function<void()>& inModal = {}) {
        OnModal([inModal](QDialog*) {
            if (inModal) inModal();
            return int(QDialog::Rejected);
        });
        mainForm->LauncherAction(Launcher::Finance)->trigger();
    }
    // Opens the window and leaves it prepared (the scripted modal show returns at once).
    void Open() {
        OnModal([](QDialog*) { return int(QDialog::Rejected); });
        cwzhglForm->Launch();
    }
    void Window(const char* from, const char* to) {
        Edit(cwzhglForm, "DateEdit1")->setText(QString::fromUtf8(from));
        Edit(cwzhglForm, "DateEdit2")->setText(QString::fromUtf8(to));
    }
    void Query(const char* from, const char* to) {
        Window(from, to);
        Click(cwzhglForm, "BitBtn5");
    }
    QString Caption() { return Child<QLabel>(cwzhglForm, QStringLiteral("Panel3"))->text(); }
    QStringList Summary() {
        return Rows(zorvmsDMForm->ADODS_fysrhz, {"项目名称", "总金额", "项目类型", "附加说明"});
    }
    QStringList Entries() {
        return Rows(zorvmsDMForm->ADOQ_fysrmx, {"日期", "金额", "经办人", "备注"});
    }
    static void SelectRow(const char* grid, int row) {
        auto* view = Child<QTableView>(cwzhglForm, QString::fromLatin1(grid));
        view->setCurrentIndex(view->model()->index(row, 1));
    }
    static void ClickRow(const char* grid, int row) {
        auto* view = Child<QTableView>(cwzhglForm, QString::fromLatin1(grid));
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void Print(const char* item) {
        Child<QAction>(cwzhglForm->PopupMenu1(), QString::fromLatin1(item))->trigger();
    }
};

}  // namespace testsupport
