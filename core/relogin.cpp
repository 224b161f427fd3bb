/*
 * Runs the shift re-login dialog. The caller fills Handover and calls Prepare before showing it;
 * BitBtn1Click then checks the chosen operator's password, inserts the handover row, switches
 * CurrentOperator and accepts. A refusal leaves the dialog open with nothing written.
 */
#include "core/relogin.h"

#include <QComboBox>

#include "core/login.h"
#include "core/main.h"
#include "core/operators.h"
#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_relogin.h"

TreloginForm* reloginForm = nullptr;

TreloginForm::TreloginForm(QWidget* parent) : QDialog(parent), ui(new Ui::TreloginForm) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    // The activated signal comes only from a choice by the user, so the index set in Prepare does
    // not move the focus.
    ui::Connect(ui->ComboBox1, QOverload<int>::of(&QComboBox::activated), this,
                &TreloginForm::ComboBox1Change);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TreloginForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TreloginForm::BitBtn2Click);
}

TreloginForm::~TreloginForm() = default;

void TreloginForm::Prepare() {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(OperatorNames());
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->count() > 0 ? 0 : -1);
    ui->Edit1->clear();
}

void TreloginForm::ComboBox1Change() { ui->Edit1->setFocus(); }

void TreloginForm::BitBtn1Click() {
    // With nothing chosen the name is empty and is refused as unknown without a query.
    const QString incoming =
        ui->ComboBox1->currentIndex() >= 0 ? ui->ComboBox1->currentText() : QString();
    const OperatorCheck check = incoming.isEmpty()
                                    ? OperatorCheck::NoSuchOperator
                                    : CheckOperatorPassword(incoming, ui->Edit1->text());
    if (check == OperatorCheck::NoSuchOperator) {
        ui->ComboBox1->setCurrentIndex(-1);
        ui::Refuse(ui->ComboBox1, QStringLiteral("查无此人！"), ui::MsgStyle::Error);
        return;
    }
    if (check == OperatorCheck::WrongPassword) {
        ui->Edit1->clear();
        ui::Refuse(ui->Edit1, QStringLiteral("您输入的密码不对，不能换班登录！"),
                   ui::MsgStyle::Error);
        return;
    }

    const PendingHandover& h = Handover;
    // The insert comes before the operator changes: if it throws, the outgoing operator stays
    // current and the dialog is not accepted. The amount handed over is takings less money paid in
    // plus the float: 1000 - 800 + 200 records 400.
    db::Run(
        zorvmsDMForm->mainADOC,
        QStringLiteral(
            "insert into [交班信息] ([交班时间],[交班员工],[接班员工],[交接金额],[本班收款金额],"
            "[上交营业款],[下放营业款],[签单金额]) "
            "values(:jbsj,:jaobyg,:jiebyg,:jjje,:skje,:sjyyk,:xfyyk,:jdje)"),
        {{"jbsj", ui::Now()},
         {"jaobyg", h.outgoing},
         {"jiebyg", incoming},
         {"jjje", money::Round(h.takings - h.paidIn + h.handedDown)},
         {"skje", h.takings},
         {"sjyyk", h.paidIn},
         {"xfyyk", h.handedDown},
         {"jdje", h.signedAmount}});

    CurrentOperator = incoming;
    if (mainForm) mainForm->SetStatusPanelText(1, OperatorPanelText(incoming));
    // The dialog object can be shown again, so the typed password is not left in the field.
    ui->Edit1->clear();
    accept();
}

void TreloginForm::BitBtn2Click() {
    ui->Edit1->clear();
    reject();
}
