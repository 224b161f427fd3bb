// Cancel of a consumption line ("退单窗口"): books a negative line of the selected line's item,
// up to the quantity of the item still standing on the tag, and lowers the commission rows of
// the item's lines by the quantity cancelled.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TgktcForm;
}

// The selected line of the add-consumption sheet a cancel starts from.
struct CancelSource {
    QString billNo;
    QString tagNo;
    QString item;
    QString server;
    double price = 0;
    qint64 lineId = 0;
};

// The quantity of an item still standing on a tag's bill: the open lines named exactly the
// item plus those named the item + "(退)" (negative); lines given away ("(赠)") do not count.
double StandingQuantity(const QString& billNo, const QString& tagNo, const QString& item);

class TgktcForm : public QDialog {
    Q_OBJECT
public:
    explicit TgktcForm(QWidget* parent = nullptr);
    ~TgktcForm() override;

    QString OpenBillNo;
    QString TagNo;
    QString ItemName;
    QString LineServer;
    QString BillingMode;
    double ItemPrice = 0;
    double CancellableQty = 0;
    qint64 LineId = 0;
    // Set when "确定" has written the cancel.
    bool Confirmed = false;

    // Readies the dialog for the line: its state, the quantity "1" and the standing quantity.
    void Prepare(const CancelSource& line);

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::TgktcForm> ui;
    // The typed quantity; false, after the message, when it is none a cancel can take.
    bool TakeQuantity(double* quantity);
    void WriteCancel(double quantity);
};

extern TgktcForm* gktcForm;
