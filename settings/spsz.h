// Goods-item dialog: adds an item of goods or a service to the price list or changes one: its
// category, name, unit, cost and price, how it is charged, whether it is stocked, its alarm
// level and the points it can be exchanged for.
#pragma once

#include <memory>

#include "core/catalogue.h"

namespace Ui {
class TspszForm;
}

// The code of the bath fee, an item every database holds.
extern const QString kBathFeeCode;

// A catalogue dialog of [商品信息], rows found by their code, which is fixed once the item
// exists. A new item starts with stock and sales 0; a modify never touches them.
class TspszForm : public catalogue::CatalogueDialog {
    Q_OBJECT
public:
    explicit TspszForm(QWidget* parent = nullptr);
    ~TspszForm() override;

    // What the settings window's openers do before showing the dialog. PrepareModify works on
    // the item grid's current row; for the bath fee it asks first and returns false when the
    // operator cancels, or when the item is gone.
    void PrepareAdd();
    bool PrepareModify();

    void CheckBox2Click();  // "允许兑换": the points field follows it
    void BitBtn1Click();    // "确定"
    void BitBtn2Click();    // "取消"

private:
    void FillLists();

    std::unique_ptr<Ui::TspszForm> ui;
};

extern TspszForm* spszForm;
