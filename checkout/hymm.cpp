/*
 * Asks for a card password in a modal dialog and answers whether it matched. AskCardPassword sets
 * ExpectedPassword, shows the dialog and returns PasswordAccepted, which BitBtn1Click sets on a
 * match; a wrong entry leaves the dialog open for another try.
 */
#include "checkout/hymm.h"

#include "core/card.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_hymm.h"

ThymmForm* hymmForm = nullptr;

ThymmForm::ThymmForm(QWidget* parent) : QDialog(parent), ui(new Ui::ThymmForm) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &ThymmForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &ThymmForm::BitBtn2Click);
    FormCreate();
}

ThymmForm::~ThymmForm() = default;

void ThymmForm::FormCreate() { PasswordAccepted = false; }

bool ThymmForm::AskCardPassword(const QString& storedPassword) {
    ui->Edit1->clear();
    ExpectedPassword = storedPassword;
    PasswordAccepted = false;
    ui::ShowModal(this);
    ui->Edit1->clear();
    return PasswordAccepted;
}

void ThymmForm::BitBtn1Click() {
    if (!CardPasswordMatches(ui->Edit1->text(), ExpectedPassword)) {
        ui::Refuse(ui->Edit1, QStringLiteral("密码错误，请重新输入！"), ui::MsgStyle::Error);
        return;
    }
    PasswordAccepted = true;
    accept();
}

void ThymmForm::BitBtn2Click() {
    PasswordAccepted = false;
    reject();
}

// PasswordAccepted survives an accepted close because AskCardPassword reads it after the dialog is
// gone; ExpectedPassword does not, so it must be set anew for each prompt.
void ThymmForm::done(int result) {
    if (result != QDialog::Accepted) PasswordAccepted = false;
    ui->Edit1->clear();
    ExpectedPassword.clear();
    QDialog::done(result);
}
