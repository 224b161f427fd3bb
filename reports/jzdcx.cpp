/*
 * Ties the data module's ADOQ_jzdcx dataset, the grid and the four window editors together through
 * one QueryGrid, and every action goes through it. A query reopens the dataset with the window as
 * time1 and time2 and narrows it by the typed bill number. The state menu, refresh, line preview
 * and print then work on the dataset as that query left it. Leaving the dialog closes the dataset,
 * so Launch queries again before showing the window.
 */
#include "reports/jzdcx.h"

#include <QCursor>
#include <QMenu>

#include "core/zorvmsDM.h"
#include "members/launch.h"
#include "platform/db/filter.h"
#include "platform/ui/shell.h"
#include "reports/jzdcxreport.h"
#include "ui_jzdcx.h"

TjzdcxForm* jzdcxForm = nullptr;

TjzdcxForm::TjzdcxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TjzdcxForm) {
    ui->setupUi(this);
    bills_ = std::make_unique<query::QueryGrid>(
        zorvmsDMForm->ADOQ_jzdcx, ui->DBGrid1,
        query::GridLayout{
            {90, 70, 70, 70, 70, 120, 120, 70, 200},
            {},
            {QStringLiteral("已收押金"), QStringLiteral("应收金额"), QStringLiteral("实收金额")}},
        query::WindowFields{ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2});

    popup_ = new QMenu(this);
    // Order matters: the counter below names the actions N1 to N5 by position, so the fourth entry
    // becomes N4 and must be the one that runs N4Click.
    const std::pair<const char*, void (TjzdcxForm::*)()> entries[] = {
        {"结帐宾客", &TjzdcxForm::N1Click}, {"挂帐宾客", &TjzdcxForm::N2Click},
        {"免费宾客", &TjzdcxForm::N3Click}, {"退单宾客", &TjzdcxForm::N4Click},
        {"充值宾客", &TjzdcxForm::N5Click},
    };
    int n = 0;
    for (const auto& [caption, handler] : entries) {
        QAction* a = popup_->addAction(QString::fromUtf8(caption));
        a->setObjectName(QStringLiteral("N%1").arg(++n));
        ui::Connect(a, &QAction::triggered, this, handler);
    }

    const std::pair<QAbstractButton*, void (TjzdcxForm::*)()> buttons[] = {
        {ui->SpeedButton1, &TjzdcxForm::SpeedButton1Click},
        {ui->SpeedButton2, &TjzdcxForm::SpeedButton2Click},
        {ui->SpeedButton3, &TjzdcxForm::SpeedButton3Click},
        {ui->SpeedButton4, &TjzdcxForm::SpeedButton4Click},
        {ui->SpeedButton5, &TjzdcxForm::SpeedButton5Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
}

TjzdcxForm::~TjzdcxForm() = default;

// The window and the bill number are reset before SpeedButton1Click because it reads both; a
// number left from the last use would otherwise narrow today's list.
void TjzdcxForm::Launch() {
    bills_->ShowToday();
    ui->Edit1->clear();
    SpeedButton1Click();
    ui::ShowModal(this);
}

// The bill number is a condition beside the window, not a replacement for it, so a bill outside
// the typed window is not found by its number.
void TjzdcxForm::SpeedButton1Click() {
    bills_->Query([this](const query::Window& w) { bills_->Reopen(w, "time1", "time2"); },
                  query::IfTyped(QStringLiteral("帐单号"), ui->Edit1->text()));
}

void TjzdcxForm::SpeedButton2Click() { popup_->popup(QCursor::pos()); }

// The state must be the text stored in the bill, which differs from the menu caption: "结帐宾客"
// filters on "已结帐".
void TjzdcxForm::StateFilter(const QString& state) {
    if (!bills_->View().Active()) return;
    bills_->Filter({db::FilterEquals(QStringLiteral("结算状态"), state)});
}

void TjzdcxForm::N1Click() { StateFilter(QStringLiteral("已结帐")); }
void TjzdcxForm::N2Click() { StateFilter(QStringLiteral("挂帐")); }
void TjzdcxForm::N3Click() { StateFilter(QStringLiteral("免费")); }
void TjzdcxForm::N4Click() { StateFilter(QStringLiteral("退单")); }
void TjzdcxForm::N5Click() { StateFilter(QStringLiteral("充值卡充值")); }

void TjzdcxForm::SpeedButton3Click() { bills_->Filter({}); }

// The bill number comes from the dataset's current row, so a closed or empty dataset has to be
// turned away first.
void TjzdcxForm::SpeedButton4Click() {
    db::Dataset& bills = bills_->View();
    if (!bills.Active() || bills.IsEmpty()) return;
    PreviewBillLines(bills.FieldByName(QStringLiteral("帐单号")).AsString());
}

void TjzdcxForm::SpeedButton5Click() { bills_->Print(jzdcxreportForm); }

// QDialog brings accept, reject and the title bar's close button here, so closing the dataset at
// this point covers each way out.
void TjzdcxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TjzdcxForm::FormClose() { bills_->Close(); }
