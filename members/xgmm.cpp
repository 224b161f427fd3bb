/*
 * Replaces the password of one member card. The opener passes the member number to Prepare; the
 * confirm button then finds the card, checks the old password, compares the two new entries and
 * writes the protected form to that card's row. A failed check keeps the dialog open for another
 * try.
 */
#include "members/xgmm.h"

#include "core/card.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_xgmm.h"

TxgmmForm* xgmmForm = nullptr;

TxgmmForm::TxgmmForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxgmmForm) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TxgmmForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TxgmmForm::BitBtn2Click);
}

TxgmmForm::~TxgmmForm() = default;

void TxgmmForm::ClearPasswords() {
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->Edit4->clear();
}

// accept() and reject() both end here, so the typed passwords are gone from the fields however the
// dialog is left.
void TxgmmForm::done(int result) {
    ClearPasswords();
    QDialog::done(result);
}

void TxgmmForm::Prepare(const QString& memberNo, std::function<void()> changed) {
    changed_ = std::move(changed);
    ui->Edit1->setText(memberNo);
    ClearPasswords();
}

void TxgmmForm::BitBtn1Click() {
    const MemberCard card = FindMemberCard(ui->Edit1->text().trimmed());
    if (!card.found) return;
    if (!CardPasswordMatches(ui->Edit2->text(), card.password)) {
        ui->Edit2->clear();
        ui::Refuse(ui->Edit2, QStringLiteral("您输入的旧密码不正确，请重新输入！"));
        return;
    }
    if (ui->Edit3->text().trimmed() != ui->Edit4->text().trimmed()) {
        ui->Edit3->clear();
        ui->Edit4->clear();
        ui::Refuse(ui->Edit3, QStringLiteral("两次输入的密码不一致，请重新输入！"));
        return;
    }
    const QString stored = ProtectCardPassword(ui->Edit3->text());
    // The row is addressed by the rowid FindMemberCard gave, not by the typed number. The opener's
    // refresh runs after this update, so it reads the new state.
    db::Run(zorvmsDMForm->mainADOC,
            QStringLiteral("update [会员信息] set [密码]=:mm where rowid=:hh"),
            {{"mm", stored.isEmpty() ? QStringLiteral("") : stored}, {"hh", card.rowid}});
    if (changed_) changed_();
    ui::Warn(QStringLiteral("密码修改成功！"));
    accept();
}

void TxgmmForm::BitBtn2Click() { reject(); }
