// Loss and overage "报损报溢": goods written off from a warehouse (报损) or found in excess
// there (报溢), as the kind list says when the document is saved.
#pragma once

#include <memory>

#include "goods/docform.h"

namespace Ui {
class TbsbyForm;
}

class TbsbyForm : public StockDocumentForm {
    Q_OBJECT
public:
    explicit TbsbyForm(QWidget* parent = nullptr);
    ~TbsbyForm() override;

    // "报损" on the kind list's first entry, "报溢" on its second.
    StockKind Kind() const override;

    void FormCreate();       // the kind list's entries
    void ComboBox1Change();  // the kind chosen: its title

protected:
    void PrepareOwnFields() override;
    void PrepareOwnView(StockKind kind) override;

private:
    std::unique_ptr<Ui::TbsbyForm> ui;
};

extern TbsbyForm* bsbyForm;
