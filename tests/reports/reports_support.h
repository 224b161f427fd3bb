// Test support of the business queries: the shared fixture with every form created, the
// windows' controls by name, the rows their datasets show and the texts of printed lists.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/db/value.h"
#include "platform/report/mypreview.h"
#include "platform/report/pages.h"
#include "support/fixture.h"
#include "support/seed.h"

namespace testsupport {

class ReportsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        CreateForms();
    }

    // A finance journal entry ([费用收入]) handled by 张三 and written by 超级用户.
    void Entry(const char* date, const char* name, const char* kind, double amount,
               const char* remark = "") {
        Exec(QStringLiteral("insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人],"
                            "[操作员],[备注]) values(?,?,?,?,'张三','超级用户',?)"),
             {QString::fromUtf8(date), QString::fromUtf8(name), QString::fromUtf8(kind), amount,
              QString::fromUtf8(remark)});
    }
    // A type of a type catalogue ([费用项目] or [收入项目]).
    void Type(const char* catalogue, const char* name, const char* description = "") {
        Exec(QStringLiteral("insert into [%1] ([类型名称],[附加说明]) values(?,?)")
                 .arg(QString::fromUtf8(catalogue)),
             {QString::fromUtf8(name), QString::fromUtf8(description)});
    }

    // Today's sale: bill ZD202403100001 of tag 8 received at 09:00 (100.00, 10.00 off, 90.00
    // in cash), its line of 浴资 (2 at 50.00, booked at 08:00) and the commission record of
    // 技师甲 (T01) for a 足疗 at 08:30 (kind 1, 2 at 15).
    void ArrangeTodaysSale() {
        seed::Settlement("ZD202403100001")
            .Tag("8")
            .Gross(100)
            .Discount(10)
            .Net(90)
            .Cash(90)
            .Method("现金")
            .Day("2024-03-10")
            .At("2024-03-10 09:00:00")
            .Cashier("超级用户")
            .State("已结帐")
            .Insert(Db());
        seed::SettledLine("ZD202403100001", "8", "浴资")
            .Price(50)
            .Ratio(1)
            .Quantity(2)
            .Amount(100)
            .Booked("2024-03-10 08:00:00")
            .Ended("2024-03-10 09:00:00")
            .Insert(Db());
        seed::Commission("T01")
            .Name("技师甲")
            .Item("足疗")
            .Kind(1)
            .Rate(15)
            .Quantity(2)
            .Price(88)
            .Ratio(1)
            .At("2024-03-10 08:30:00")
            .Insert(Db());
    }

    // Opens a window as the hub does (its preparation, then its modal show, which returns at
    // once and leaves the window prepared).
    template <class Form>
    void Open(Form* form) {
        OnModal([](QDialog*) { return int(QDialog::Rejected); });
        form->Launch();
    }

    // Shows a window active, so that the focus can be seen; false when it never became active.
    static bool ShowActive(QWidget* form) {
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        return QTest::qWaitForWindowActive(form);
    }

    static QLineEdit* Edit(QWidget* form, const char* name) {
        return Child<QLineEdit>(form, QString::fromLatin1(name));
    }
    static void Click(QWidget* form, const char* button) {
        Child<QAbstractButton>(form, QString::fromLatin1(button))->click();
    }
    static void Choose(QWidget* form, const char* combo, const QString& text) {
        auto* box = Child<QComboBox>(form, QString::fromLatin1(combo));
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
    }
    // Types a time window into four fields (the time fields may be null for dates alone).
    static void TypeWindow(QWidget* form, const char* startDate, const char* startTime,
                           const char* endDate, const char* endTime, const QString& from,
                           const QString& fromTime, const QString& to, const QString& toTime) {
        Edit(form, startDate)->setText(from);
        if (startTime) Edit(form, startTime)->setText(fromTime);
        Edit(form, endDate)->setText(to);
        if (endTime) Edit(form, endTime)->setText(toTime);
    }

    // The visible rows of a dataset, one text a row: the named fields joined by "|", numbers
    // as money ("0.00").
    static QStringList Rows(db::Dataset& ds, const QStringList& fields) {
        QStringList rows;
        if (!ds.Active()) return rows;
        for (int r = 0; r < ds.RecordCount(); ++r) {
            QStringList cells;
            for (const QString& f : fields) {
                const QVariant v = ds.ValueAt(r, ds.FieldIndex(f));
                cells << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong
                              ? money::Format(db::AsFloat(v))
                              : db::AsString(v));
            }
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    static QStringList Column(db::Dataset& ds, const QString& field) { return Rows(ds, {field}); }

    // The rows of a table in table order, the named columns joined by "|" as stored.
    QStringList TableRows(const QString& table, const QString& columns) {
        db::Dataset q(&Db(), QStringLiteral("select %1 from [%2]").arg(columns, table));
        q.Open();
        QStringList rows;
        for (int r = 0; r < q.RecordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < q.FieldCount(); ++c) cells << db::AsString(q.ValueAt(r, c));
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    // The preview windows open now.
    static int PreviewCount() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TMoraPreview*>(w)) ++n;
        return n;
    }

    // The text of the last laid-out item of that name.
    static QString ItemText(const report::Pages& pages, const QString& name) {
        QString text;
        for (const report::Page& p : pages.pages)
            for (const report::PageItem& item : p.items)
                if (item.name == name) text = item.text;
        return text;
    }
};

}  // namespace testsupport
