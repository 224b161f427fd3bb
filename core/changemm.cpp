/*
 * Changes the password of one operator in a modal dialog, checking in turn that the old password
 * matches, that the new one is not empty and that it was typed the same twice. The opener empties
 * the fields and sets OperatorName before showing, because both the check and the write use that
 * name. A refusal leaves the dialog open.
 */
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
        ui->Edit1->clear();
        ui::Refuse(ui->Edit1, QStringLiteral("原密码不正确，不能更改密码！"), ui::MsgStyle::Error);
        return;
    }
    // Spaces around the new password are dropped before it is checked and stored: " ab " becomes
    // "ab", and three spaces count as empty.
    const QString password = ui->Edit2->text().trimmed();
    if (password.isEmpty()) {
        ui::Refuse(ui->Edit2, QStringLiteral("操作密码不能为空！"), ui::MsgStyle::Error);
        return;
    }
    if (password != ui->Edit3->text().trimmed()) {
        // Either entry may hold the typing error, so both are typed again.
        ui->Edit2->clear();
        ui->Edit3->clear();
        ui::Refuse(ui->Edit2, QStringLiteral("两次密码不同,请重新输入！"), ui::MsgStyle::Error);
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
