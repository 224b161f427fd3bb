// Purchase return "采购退货": goods sent back to a supplier from one warehouse. Saving lowers
// each item's stock and records the total as receivable, with the amount received now.
#pragma once

#include <memory>

#include "goods/docform.h"

namespace Ui {
class TcgthForm;
}

class TcgthForm : public StockDocumentForm {
    Q_OBJECT
public:
    explicit TcgthForm(QWidget* parent = nullptr);
    ~TcgthForm() override;

    StockKind Kind() const override { return StockKind::Return; }

private:
    std::unique_ptr<Ui::TcgthForm> ui;
};

extern TcgthForm* cgthForm;
