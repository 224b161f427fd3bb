/*
 * Builds the introduction dialog, closes it from its button and deletes the generated ui object
 * itself.
 */
#include "core/xtjs.h"

#include "ui_xtjs.h"

TxtjsForm* xtjsForm = nullptr;

TxtjsForm::TxtjsForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxtjsForm) {
    ui->setupUi(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TxtjsForm::BitBtn1Click);
}

TxtjsForm::~TxtjsForm() { delete ui; }

void TxtjsForm::BitBtn1Click() { close(); }
