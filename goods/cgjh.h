// Purchase receipt "采购进货": goods bought from a supplier into one warehouse. Saving raises
// each item's stock and records the total as payable, with the amount paid now.
#pragma once

#include <memory>

#include "goods/docform.h"

namespace Ui {
class TcgjhForm;
}

class TcgjhForm : public StockDocumentForm {
    Q_OBJECT
public:
    explicit TcgjhForm(QWidget* parent = nullptr);
    ~TcgjhForm() override;

    StockKind Kind() const override { return StockKind::Purchase; }

private:
    std::unique_ptr<Ui::TcgjhForm> ui;
};

extern TcgjhForm* cgjhForm;
