// Technician choice: books a service item on a tag with the technician who gives it, writes
// the technician's commission row and an optional timed reminder, and marks him busy.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "platform/db/datasetmodel.h"
#include "platform/ui/gridlink.h"

namespace Ui {
class TxzjsForm;
}

class TxzjsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxzjsForm(QWidget* parent = nullptr);
    ~TxzjsForm() override;

    QString TagNo;
    QString ItemCategory;
    QString ItemCode;
    QString OpenBillNo;
    QString BillingMode;
    double Quantity = 0;
    double ItemPrice = 0;
    // Set when "确定" has written the booking; false when the dialog was cancelled.
    bool Confirmed = false;
    // The opener's own writes for a confirmed booking (its slip row and the tag's total); run
    // inside the booking's transaction, so the booking is written whole or not at all.
    std::function<void()> WriteFollowUp;

    // Readies the dialog for one booking: the fields reset, the technicians on shift now.
    // When no technician's shift covers the time of day it says so, naming the time, and
    // returns false: the dialog is not to be shown and nothing is booked.
    bool Prepare(const QString& tagNo, const QString& itemCategory, const QString& itemCode,
                 const QString& itemName, const QString& openBillNo, const QString& billingMode,
                 double quantity, double itemPrice);

    void FormCreate();
    void BitBtn1Click();
    void DBGrid1DblClick() { BitBtn1Click(); }
    void BitBtn2Click();
    void FormClose();
    void Edit1Change();

    void done(int result) override;

private:
    std::unique_ptr<Ui::TxzjsForm> ui;
    // Writes the booking for the current technician; false when his state refuses it.
    bool Book();

    db::DatasetModel model_;
    RowColourModel colours_;
};

extern TxzjsForm* xzjsForm;
