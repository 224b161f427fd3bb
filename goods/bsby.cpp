/*
 * Runs the loss and overage document on one form, where the index of ComboBox1 alone decides the
 * kind. Kind() and PrepareOwnView translate that index in opposite directions, so both depend on
 * the order of the entries added in FormCreate.
 */
#include "goods/bsby.h"

#include "platform/ui/shell.h"
#include "ui_bsby.h"

TbsbyForm* bsbyForm = nullptr;

TbsbyForm::TbsbyForm(QWidget* parent) : StockDocumentForm(parent), ui(new Ui::TbsbyForm) {
    ui->setupUi(this);
    // Filled before the signal is connected, so adding the entries does not call ShowKind on an
    // unbound form.
    FormCreate();
    DocumentControls c = CommonControls(*ui);
    c.warehouse = ui->ComboBox2;
    c.employee = ui->ComboBox3;
    Bind(c);
    ui::Connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TbsbyForm::ComboBox1Change);
}

TbsbyForm::~TbsbyForm() = default;

void TbsbyForm::FormCreate() {
    ui->ComboBox1->addItems({QStringLiteral("报损"), QStringLiteral("报溢")});
}

StockKind TbsbyForm::Kind() const {
    return ui->ComboBox1->currentIndex() == 1 ? StockKind::Overage : StockKind::Loss;
}

void TbsbyForm::ComboBox1Change() { ShowKind(); }

void TbsbyForm::PrepareOwnFields() { ui->ComboBox1->setCurrentIndex(0); }

void TbsbyForm::PrepareOwnView(StockKind kind) {
    ui->ComboBox1->setCurrentIndex(kind == StockKind::Overage ? 1 : 0);
}
