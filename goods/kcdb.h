// Stock transfer "库存调拨": goods moved from the issuing warehouse into the receiving one;
// the items' total stock stays as it is.
#pragma once

#include <memory>

#include "goods/docform.h"

namespace Ui {
class TkcdbForm;
}

class TkcdbForm : public StockDocumentForm {
    Q_OBJECT
public:
    explicit TkcdbForm(QWidget* parent = nullptr);
    ~TkcdbForm() override;

    StockKind Kind() const override { return StockKind::Transfer; }

protected:
    // The receiving warehouse starts unchosen; the issuing one on the first warehouse.
    void PrepareOwnFields() override;
    // "调入仓库不能为空！"
    bool CheckOwnFields() override;

private:
    std::unique_ptr<Ui::TkcdbForm> ui;
};

extern TkcdbForm* kcdbForm;
