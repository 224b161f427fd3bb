#include "settings/jspb.h"

#include "core/catalogue.h"
#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/fields.h"
#include "platform/ui/timewindow.h"
#include "ui_jspb.h"

TjspbForm* jspbForm = nullptr;

void AssignShift(db::Connection& c, const QString& technician, const QString& shift,
                 const QTime& from, const QTime& to, const QDate& today) {
    // One parameter set serves all three statements, though each names only some of them.
    const db::Params params = {
        {"bh", technician}, {"bc", shift}, {"qssj", from}, {"zzsj", to}, {"pbsj", today}};
    db::Transaction tx(c);
    db::Run(c,
            QStringLiteral("update [技师] set [服务班次]=:bc,[起始时间]=:qssj,[终止时间]=:zzsj "
                           "where [编号]=:bh"),
            params);
    // Has no where clause on purpose of the common date: all rows move to the same day, not just
    // this technician's.
    db::Run(c, QStringLiteral("update [技师排班] set [排班时间]=:pbsj"), params);
    db::Run(c,
            QStringLiteral("update [技师排班] set [服务班次]=:bc,[起始时间]=:qssj,"
                           "[终止时间]=:zzsj where [技师编号]=:bh"),
            params);
    // Reached only when all three updates succeeded; an error before it leaves the transaction
    // uncommitted.
    tx.Commit();
}

TjspbForm::TjspbForm(QWidget* parent) : QDialog(parent), ui(new Ui::TjspbForm) {
    ui->setupUi(this);
    ui::MakeTimeField(ui->MaskEdit1);
    ui::MakeTimeField(ui->MaskEdit2);
    ui::EnterMovesToNextField(this);
    // activated fires only on a user's choice, not on setCurrentIndex. Filling the dialog
    // therefore does not replace the technician's own times with the standard hours of his shift.
    ui::Connect(ui->ComboBox1, &QComboBox::activated, this, &TjspbForm::ComboBox1Change);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TjspbForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TjspbForm::BitBtn2Click);
}

TjspbForm::~TjspbForm() = default;

int TjspbForm::ShowForCurrent() {
    TzorvmsDMForm* dm = zorvmsDMForm;
    db::Dataset& list = dm->ADODS_jsgl;
    if (!catalogue::HasCurrentRow(list)) return QDialog::Rejected;
    // Kept so that confirming writes to this technician without consulting the list again.
    technician_ = list.FieldByName(QStringLiteral("编号")).AsString();
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(
        db::ReadTexts(dm->mainADOC, QStringLiteral("select [班次] from [班次]")));
    ui->ComboBox1->setCurrentIndex(
        ui->ComboBox1->findText(list.FieldByName(QStringLiteral("服务班次")).AsString()));
    ui->MaskEdit1->setText(list.FieldByName(QStringLiteral("起始时间")).AsString());
    ui->MaskEdit2->setText(list.FieldByName(QStringLiteral("终止时间")).AsString());
    return ui::ShowModal(this);
}

void TjspbForm::ComboBox1Change() {
    const QString name = ui->ComboBox1->currentText().trimmed();
    if (name.isEmpty()) return;
    db::Dataset shift(&zorvmsDMForm->mainADOC,
                      QStringLiteral("select [上班时间],[下班时间] from [班次] where [班次]=:bc"));
    db::Reopen(shift, {{"bc", name}});
    if (shift.IsEmpty()) return;
    ui->MaskEdit1->setText(shift.Fields(0).AsString());
    ui->MaskEdit2->setText(shift.Fields(1).AsString());
}

// A time that fails to read leaves the dialog open with nothing written. An error from AssignShift
// also skips accept.
void TjspbForm::BitBtn1Click() {
    QTime from, to;
    if (!ui::ReadTime(ui->MaskEdit1, QStringLiteral("起始时间"), &from)) return;
    if (!ui::ReadTime(ui->MaskEdit2, QStringLiteral("终止时间"), &to)) return;
    AssignShift(zorvmsDMForm->mainADOC, technician_, ui->ComboBox1->currentText().trimmed(), from,
                to, ui::Now().date());
    accept();
}

void TjspbForm::BitBtn2Click() { reject(); }
