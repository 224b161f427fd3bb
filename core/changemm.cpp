#include "core/changemm.h"

#include "core/login.h"
#include "core/operators.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_changemm.h"

TchangemmForm* changemmForm = nullptr;

TchangemmForm::TchangemmForm(QWidget* parent) : QDialog(parent), ui(new Ui::TchangemmForm) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TchangemmForm::BitBtn2Click);
}

TchangemmForm::~TchangemmForm() = default;

void TchangemmForm::ClearFields() {
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
}

void TchangemmForm::BitBtn1Click() {
    if (!OperatorPasswordMatches(OperatorName, ui->Edit1->text())) {
        ui::Fail(QStringLiteral("原密码不正确，不能更改密码！"));
        ui->Edit1->clear();
        ui->Edit1->setFocus();
        return;
    }
    const QString password = ui->Edit2->text().trimmed();
    if (password.isEmpty()) {
        ui::Fail(QStringLiteral("操作密码不能为空！"));
        ui->Edit2->setFocus();
        return;
    }
    if (password != ui->Edit3->text().trimmed()) {
        ui::Fail(QStringLiteral("两次密码不同,请重新输入！"));
        ui->Edit2->clear();
        ui->Edit3->clear();
        ui->Edit2->setFocus();
        return;
    }
    SetOperatorPassword(OperatorName, password);
    ClearFields();
    accept();
}

void TchangemmForm::BitBtn2Click() {
    ClearFields();
    reject();
}

void OpenChangePassword() {
    changemmForm->ClearFields();
    changemmForm->OperatorName = CurrentOperator;
    ui::ShowModal(changemmForm);
}
