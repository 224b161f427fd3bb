// Goods picker "增加商品": lists the stocked goods, filters them by code or name and collects
// pending lines ([临时新增货单]) through the line dialog; its "保存" moves them into the
// document's lines and, for the purchase and the return, adds their amounts to the total.
#pragma once

#include <QDialog>
#include <memory>

#include "goods/lineentry.h"

namespace Ui {
class TcgjhzjspForm;
}

class TcgjhzjspForm : public QDialog {
    Q_OBJECT
public:
    explicit TcgjhzjspForm(QWidget* parent = nullptr);
    ~TcgjhzjspForm() override;

    // The add button of a document form: the filter emptied, the quantity "1", the goods list
    // on its first item, no pending lines, the captions of the document's kind; then shown.
    // "保存" hands the lines to the document through its callbacks.
    void Open(LineDocument document);

    void Edit1Change();       // the filter
    void DBGrid1CellClick();  // choose the current item
    void BitBtn1Click();      // take the item (also a double-click on it): the line dialog
    void BitBtn2Click();      // "保存"
    void BitBtn3Click();      // "删除" the current pending line
    void BitBtn4Click();      // "取消"
    void FormClose();

    void done(int result) override;

private:
    // The unit cost and quantity proposed for the current item.
    void ShowChoice();

    std::unique_ptr<Ui::TcgjhzjspForm> ui;
    LineDocument document_;
};

extern TcgjhzjspForm* cgjhzjspForm;
