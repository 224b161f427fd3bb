// Goods hub "商品管理": the entrance to purchasing and stock. Each button checks the
// operator's right named by its caption, prepares its window and shows it.
#pragma once

#include <QDialog>
#include <memory>

class StockDocumentForm;

namespace Ui {
class TspglForm;
}

class TspglForm : public QDialog {
    Q_OBJECT
public:
    explicit TspglForm(QWidget* parent = nullptr);
    ~TspglForm() override;

    void BitBtn1Click();       // "采购进货"
    void BitBtn2Click();       // "采购退货"
    void BitBtn3Click();       // "库存调拨"
    void BitBtn4Click();       // "报损报溢"
    void BitBtn5Click();       // "单据查询"
    void BitBtn6Click();       // "库存查询"
    void BitBtn7Click();       // "成本分析"
    void BitBtn8Click();       // "库存报警"
    void SpeedButton1Click();  // "商品设置"
    void SpeedButton2Click();  // "供货商信息"
    void SpeedButton3Click();  // "仓库设置"

private:
    // The right, then the document form prepared for entry and shown.
    void OpenDocument(StockDocumentForm* form, const QString& right);

    std::unique_ptr<Ui::TspglForm> ui;
};

extern TspglForm* spglForm;
