// Goods-category dialog: adds a category of goods or services or switches whether its items
// are served by a technician.
#pragma once

#include <memory>

#include "core/catalogue.h"

namespace Ui {
class TsplbForm;
}

// A catalogue dialog of [商品类别], rows found by their name, which is fixed once the category
// exists. "需要服务生" sends the booking of the category's items through the technician choice
// and lets commissions be set for them.
class TsplbForm : public catalogue::CatalogueDialog {
    Q_OBJECT
public:
    explicit TsplbForm(QWidget* parent = nullptr);
    ~TsplbForm() override;

    // What the settings window's openers do before showing the dialog; modify works on the
    // category grid's current row.
    void PrepareAdd();
    void PrepareModify();

    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

private:
    std::unique_ptr<Ui::TsplbForm> ui;
};

extern TsplbForm* splbForm;
