/*
 * Binds the purchase form's supplier controls to StockDocumentForm, whose code drives them.
 */
#include "goods/cgjh.h"

#include "ui_cgjh.h"

TcgjhForm* cgjhForm = nullptr;

TcgjhForm::TcgjhForm(QWidget* parent) : StockDocumentForm(parent), ui(new Ui::TcgjhForm) {
    ui->setupUi(this);
    Bind(SupplierControls(*ui));
}

TcgjhForm::~TcgjhForm() = default;
