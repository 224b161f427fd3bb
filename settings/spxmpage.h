// The system settings window's page "商品项目设置": the goods categories and, below them, the
// goods and service items with their filter by category and the commissions of an item.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class GoodsItemsPage;
}

class GoodsItemsPage : public QWidget {
    Q_OBJECT
public:
    explicit GoodsItemsPage(QWidget* parent = nullptr);
    ~GoodsItemsPage() override;

    // The window's opening: both grids opened with their layouts, the item filter filled with
    // "所有项目" and every category, the first entry selected.
    void Load();
    // The window's closing: the item filter switched off, both grids' datasets closed.
    void Close();

    // Open a grid's dataset again and lay the grid out; handed to the dialogs as their refresh.
    void ReopenCategories();
    void ReopenItems();

    void BitBtn10Click();  // "添加类型"
    void BitBtn11Click();  // "修改类型", also a double click on the category grid
    void BitBtn12Click();  // "删除类型": the category with its items
    void ComboBox3Change();
    void BitBtn13Click();  // "添加商品"
    void BitBtn14Click();  // "修改商品", also a double click on the item grid
    void BitBtn15Click();  // "删除商品"
    void BitBtn17Click();  // "提成设置"

private:
    std::unique_ptr<Ui::GoodsItemsPage> ui;
};
