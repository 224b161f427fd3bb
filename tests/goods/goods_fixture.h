// The fixture of the goods tests: every form created, a few stocked goods, a second warehouse,
// and helpers that enter a document's lines through the picker and the line dialog as the
// operator does.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "core/zorvmsDM.h"
#include "goods/cgjhxgsp.h"
#include "goods/cgjhzjsp.h"
#include "goods/docform.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "platform/ui/number.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/seed.h"

namespace testsupport {

class GoodsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        seed::Goods("A01").Name("啤酒").Unit("瓶").Cost(2.5).Stocked(true).Stock(0).Insert(Db());
        seed::Goods("A02").Name("可乐").Unit("听").Cost(1.75).Stocked(true).Stock(0).Insert(Db());
        seed::Warehouse("001", "二号库").Insert(Db());
        CreateForms();
    }

    static void Click(QWidget* form, const char* button) {
        Child<QPushButton>(form, QString::fromLatin1(button))->click();
    }
    static QLineEdit* Edit(QWidget* form, const char* name) {
        return Child<QLineEdit>(form, QString::fromLatin1(name));
    }
    static ui::CurrencyEdit* Money(QWidget* form, const char* name) {
        return Child<ui::CurrencyEdit>(form, QString::fromLatin1(name));
    }

    // Runs the steps while the next dialog is shown modally; the dialog ends as they leave it.
    void InModal(std::function<void()> steps) {
        OnModal([steps](QDialog* d) {
            d->setResult(QDialog::Rejected);  // as a modal show starts
            steps();
            return d->result();
        });
    }

    // A line as the operator gives it in the line dialog.
    struct Picked {
        QString code;
        double unitCost;
        QString quantity;
    };
    // Takes each item in the picker, sets its unit cost and quantity in the line dialog and
    // confirms it there.
    void TakeInPicker(const std::vector<Picked>& lines) {
        for (const Picked& p : lines) {
            ASSERT_TRUE(zorvmsDMForm->ADODS_jhsp.Locate(QStringLiteral("项目编码"), p.code));
            InModal([&] {
                Money(cgjhxgspForm, "CurrencyEdit1")->setValue(p.unitCost);
                Edit(cgjhxgspForm, "Edit1")->setText(p.quantity);
                Click(cgjhxgspForm, "BitBtn1");
            });
            Click(cgjhzjspForm, "BitBtn1");
        }
    }
    // Adds the lines to the document through the picker and its "保存".
    void AddLines(StockDocumentForm* form, const std::vector<Picked>& lines) {
        InModal([&] {
            TakeInPicker(lines);
            Click(cgjhzjspForm, "BitBtn2");
        });
        Click(form, "BitBtn1");
    }
    // Changes the document's current line in the line dialog.
    void EditLine(StockDocumentForm* form, int row, double unitCost, const QString& quantity) {
        zorvmsDMForm->ADODS_tmphd.SetRecNo(row);
        InModal([&] {
            Money(cgjhxgspForm, "CurrencyEdit1")->setValue(unitCost);
            Edit(cgjhxgspForm, "Edit1")->setText(quantity);
            Click(cgjhxgspForm, "BitBtn1");
        });
        Click(form, "BitBtn2");
    }
    // Saves the form, answering its question OK; true when it closed.
    bool Save(StockDocumentForm* form) {
        AnswerOk();
        Click(form, "BitBtn5");
        return form->result() == QDialog::Accepted;
    }

    // Every column of the first row a select gives, by name.
    QVariantMap RowOf(const QString& sql, const std::vector<QVariant>& values = {}) {
        db::Dataset q(&Db(), sql);
        for (size_t i = 0; i < values.size(); ++i)
            q.SetParam(QStringLiteral("p%1").arg(i + 1), values[i]);
        q.Open();
        QVariantMap row;
        if (!q.IsEmpty())
            for (int c = 0; c < q.FieldCount(); ++c) row[q.FieldName(c)] = q.Fields(c).Value();
        return row;
    }
    // The first column of every row, as text.
    QStringList Texts(const QString& sql) {
        db::Dataset q(&Db(), sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) out << q.Fields(0).AsString();
        return out;
    }
    // The column's text in each visible row of the dataset.
    static QStringList Column(db::Dataset& ds, const char* column) {
        QStringList out;
        const int c = ds.FieldIndex(QString::fromUtf8(column));
        for (int r = 0; r < ds.RecordCount(); ++r) out << db::AsString(ds.ValueAt(r, c));
        return out;
    }
    double Stock(const QString& code) {
        return Scalar(QStringLiteral("select [当前库存] from [商品信息] where [项目编码]=?1"),
                      {code})
            .toDouble();
    }
    // The item's balance in the warehouse; null when it has no row there.
    QVariant Balance(const QString& code, const QString& warehouse) {
        return Scalar(QStringLiteral("select [数量] from [商品库存] where [项目编码]=?1 and "
                                     "[仓库名称]=?2"),
                      {code, warehouse});
    }
    int Count(const char* table) {
        return Scalar(QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(table)))
            .toInt();
    }
};

}  // namespace testsupport
