#include "goods/spgl.h"

#include <QStyle>

#include "core/login.h"
#include "goods/bsby.h"
#include "goods/cgjh.h"
#include "goods/cgth.h"
#include "goods/cksz.h"
#include "goods/ghsxx.h"
#include "goods/kcdb.h"
#include "platform/ui/shell.h"
#include "ui_spgl.h"

TspglForm* spglForm = nullptr;

TspglForm::TspglForm(QWidget* parent) : QDialog(parent), ui(new Ui::TspglForm) {
    ui->setupUi(this);
    setFixedSize(size());
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(128, 128));
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TspglForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TspglForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TspglForm::BitBtn3Click);
    ui::Connect(ui->BitBtn4, &QPushButton::clicked, this, &TspglForm::BitBtn4Click);
    ui::Connect(ui->SpeedButton2, &QPushButton::clicked, this, &TspglForm::SpeedButton2Click);
    ui::Connect(ui->SpeedButton3, &QPushButton::clicked, this, &TspglForm::SpeedButton3Click);
    // The document query, the stock windows and the goods settings wait for their windows.
    for (QPushButton* b : {ui->BitBtn5, ui->BitBtn6, ui->BitBtn7, ui->BitBtn8, ui->SpeedButton1})
        b->setEnabled(false);
}

TspglForm::~TspglForm() = default;

void TspglForm::OpenDocument(StockDocumentForm* form, const QString& right) {
    if (!CheckOperatorRight(right)) return;
    form->PrepareEntry();
    ui::ShowModal(form);
}

void TspglForm::BitBtn1Click() { OpenDocument(cgjhForm, QStringLiteral("采购进货")); }
void TspglForm::BitBtn2Click() { OpenDocument(cgthForm, QStringLiteral("采购退货")); }
void TspglForm::BitBtn3Click() { OpenDocument(kcdbForm, QStringLiteral("库存调拨")); }
void TspglForm::BitBtn4Click() { OpenDocument(bsbyForm, QStringLiteral("报损报溢")); }

void TspglForm::SpeedButton2Click() {
    if (CheckOperatorRight(QStringLiteral("供货商信息"))) ghsxxForm->Launch();
}

void TspglForm::SpeedButton3Click() {
    if (CheckOperatorRight(QStringLiteral("仓库设置"))) ckszForm->Launch();
}
