// Line dialog "商品信息": the unit cost and the quantity of one document line, and its amount.
// From the picker it makes a pending line; from a document form it changes the current line
// and, for the purchase and the return, the document's total.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class StockDocumentForm;

namespace Ui {
class TcgjhxgspForm;
}

class TcgjhxgspForm : public QDialog {
    Q_OBJECT
public:
    explicit TcgjhxgspForm(QWidget* parent = nullptr);
    ~TcgjhxgspForm() override;

    // 1 a new pending line; 2 a purchase line, 3 a return line, 4 a transfer, loss or
    // overage line edited.
    int LineDialogMode = 0;
    QString LineGoodsCode;
    QString LineUnit;
    double LineOldAmount = 0;

    // The picker's item with its proposed unit cost and quantity text (mode 1); shown.
    void OpenNew(const QString& code, const QString& name, const QString& unit, double unitCost,
                 const QString& quantity);
    // The document's current line (mode by its kind); shown.
    void OpenEdit(StockDocumentForm* document);

    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"
    void FormCreate();

private:
    void Fill(const QString& name, double unitCost, const QString& quantity);
    std::unique_ptr<Ui::TcgjhxgspForm> ui;
    StockDocumentForm* document_ = nullptr;
};

extern TcgjhxgspForm* cgjhxgspForm;
