// Fixture of the voucher register's tests and pictures: the program's forms on a fresh
// database, the register opened from the main menu, a range issued through the dialog, and
// the vouchers read back.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "checkout/djqgl.h"
#include "checkout/ffdjq.h"
#include "core/main.h"
#include "core/zorvmsDM.h"
#include "platform/ui/number.h"
#include "support/fixture.h"
#include "support/seed.h"

namespace testsupport {

class Vouchers : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        CreateForms();
    }
    // Opens the register from the main menu; the body runs while it is shown.
    void InRegister(const std::function<void()>& body) {
        OnModal([=](QDialog* d) {
            body();
            d->reject();
            return d->result();
        });
        mainForm->LauncherAction(Launcher::Vouchers)->trigger();
    }
    QLineEdit* Field(QWidget* form, const char* name) {
        return Child<QLineEdit>(form, QString::fromLatin1(name));
    }
    void Click(QWidget* form, const char* name) {
        Child<QPushButton>(form, QString::fromLatin1(name))->click();
    }
    // "发放" and the dialog's "确定" with these fields; the body may change more fields first.
    void Issue(const QString& first, const QString& last, double face,
               const std::function<void()>& more = {}) {
        OnModal([=, this](QDialog* d) {
            d->setResult(QDialog::Rejected);  // as a modal show starts
            Field(d, "Edit1")->setText(first);
            Field(d, "Edit2")->setText(last);
            Child<ui::CurrencyEdit>(d, QStringLiteral("CurrencyEdit1"))->setValue(face);
            if (more) more();
            Click(d, "BitBtn1");
            return d->result();
        });
        Click(djqglForm, "SpeedButton1");
    }
    // The vouchers as "number|face|time|state|note", in table order.
    QStringList Rows() {
        QStringList out;
        db::Dataset q(&Db(), QStringLiteral("select [代金券编号],[票面金额],[发放时间],[是否有效],"
                                            "[说明] from [代金券]"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList row;
            for (int i = 0; i < 5; ++i) row << q.Fields(i).AsString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
    void AddVoucher(int number, const char* issued) {
        seed::Voucher(number)
            .Face(10)
            .Issued(QString::fromLatin1(issued))
            .State("有效")
            .Note("*")
            .Insert(Db());
    }
    db::Dataset& List() { return zorvmsDMForm->ADODS_djq; }
    QStringList Listed() {
        QStringList out;
        const int c = List().FieldIndex(QStringLiteral("代金券编号"));
        for (int r = 0; r < List().RecordCount(); ++r) out << db::AsString(List().ValueAt(r, c));
        return out;
    }
};

}  // namespace testsupport
