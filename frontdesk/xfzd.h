// Transfer of a consumption line ("消费转单"): moves the line and its commission row from one
// tag's open bill to the open bill of another occupied tag, with an optional slip.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TxfzdForm;
}

// The selected line of the add-consumption sheet a transfer starts from; quantity and amount
// as the sheet's grid shows them, for the slip.
struct TransferSource {
    QString billNo;
    QString tagNo;
    QString item;
    QString quantityText;
    QString amountText;
    double amount = 0;
    qint64 lineId = 0;
};

class TxfzdForm : public QDialog {
    Q_OBJECT
public:
    explicit TxfzdForm(QWidget* parent = nullptr);
    ~TxfzdForm() override;

    QString OpenBillNo;
    qint64 LineId = 0;
    // Set when "确定" has moved the line.
    bool Confirmed = false;

    // Readies the dialog for the line: the occupied tags to choose from, none chosen.
    void Prepare(const TransferSource& line);

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::TxfzdForm> ui;
    void PreviewSlip(const QString& target);
    void WriteTransfer(const QString& target, const QString& targetBill);
    QString quantityText_;
    QString amountText_;
};

extern TxfzdForm* xfzdForm;
