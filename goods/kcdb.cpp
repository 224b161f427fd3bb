/*
 * Ties the transfer window's inputs to the shared stock document form, adding the receiving
 * warehouse, the issuing warehouse and the employee. The receiving warehouse starts blank, and
 * CheckOwnFields refuses the entry until one is chosen.
 */
#include "goods/kcdb.h"

#include "platform/ui/fields.h"
#include "ui_kcdb.h"

TkcdbForm* kcdbForm = nullptr;

TkcdbForm::TkcdbForm(QWidget* parent) : StockDocumentForm(parent), ui(new Ui::TkcdbForm) {
    ui->setupUi(this);
    DocumentControls c = CommonControls(*ui);
    c.warehouse = ui->ComboBox1;
    c.issuing = ui->ComboBox2;
    c.employee = ui->ComboBox3;
    Bind(c);
}

TkcdbForm::~TkcdbForm() = default;

void TkcdbForm::PrepareOwnFields() { ui->ComboBox1->setCurrentIndex(-1); }

bool TkcdbForm::CheckOwnFields() {
    if (ui->ComboBox1->currentText().trimmed().isEmpty())
        return ui::Refuse(ui->ComboBox1, QStringLiteral("调入仓库不能为空！"), ui::MsgStyle::Error);
    return true;
}
