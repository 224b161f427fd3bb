/*
 * Binds the return form's supplier controls to StockDocumentForm, whose code drives them.
 */
#include "goods/cgth.h"

#include "ui_cgth.h"

TcgthForm* cgthForm = nullptr;

TcgthForm::TcgthForm(QWidget* parent) : StockDocumentForm(parent), ui(new Ui::TcgthForm) {
    ui->setupUi(this);
    Bind(SupplierControls(*ui));
}

TcgthForm::~TcgthForm() = default;
