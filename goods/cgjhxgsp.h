// Line dialog "商品信息": the unit cost and the quantity of one document line, and its amount.
// From the picker it makes a pending line; from a document form it changes the current line
// and, for the purchase and the return, the document's total.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "goods/lineentry.h"

namespace Ui {
class TcgjhxgspForm;
}

class TcgjhxgspForm : public QDialog {
    Q_OBJECT
public:
    explicit TcgjhxgspForm(QWidget* parent = nullptr);
    ~TcgjhxgspForm() override;

    // The kind of the document whose line is edited; null for a new pending line.
    const StockKindRow* LineKind = nullptr;
    QString LineGoodsCode;
    QString LineUnit;
    double LineOldAmount = 0;

    // The picker's item with its proposed unit cost and quantity text, for a new pending line;
    // shown.
    void OpenNew(const QString& code, const QString& name, const QString& unit, double unitCost,
                 const QString& quantity);
    // The document's current line ([临时货单]), under the document's kind; shown. "确定"
    // moves the document's total through its callbacks.
    void OpenEdit(LineDocument document);

    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"
    void FormCreate();

private:
    void Fill(const QString& name, double unitCost, const QString& quantity);
    std::unique_ptr<Ui::TcgjhxgspForm> ui;
    LineDocument document_;
};

extern TcgjhxgspForm* cgjhxgspForm;
