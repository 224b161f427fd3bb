// Add consumption: the working sheet of one occupied tag, listing its lines on the open bill
// and booking goods and services on it (services through the technician choice), with the
// slip of what was booked while the sheet was open.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

#include "platform/db/datasetmodel.h"
#include "platform/ui/gridlink.h"

namespace Ui {
class TzjxfForm;
}
class QTreeWidgetItem;

class TzjxfForm : public QDialog {
    Q_OBJECT
public:
    explicit TzjxfForm(QWidget* parent = nullptr);
    ~TzjxfForm() override;

    QString OpenBillNo;
    QString TagNo;
    // The chosen item; ItemCode empty means nothing is chosen.
    QString ItemCode;
    QString ItemName;
    double ItemPrice = 0;

    // Readies the sheet for an occupied tag: goods list and tree, the tag's open lines, an
    // empty slip buffer. Refuses (message shown, false) a tag without an open bill.
    bool Prepare(const QString& tagNo);

    void FormCreate();
    void Edit1Change();
    void DBGrid1CellClick();
    void TreeView1MouseDown(QTreeWidgetItem* item);
    void BitBtn7Click();
    void BitBtn1Click() { BitBtn7Click(); }
    void DBGrid1DblClick() { BitBtn7Click(); }
    void TreeView1DblClick(QTreeWidgetItem* item);
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void FormClose();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TzjxfForm> ui;
    void ClearChoice();
    void RebuildTree();
    void OpenLines();
    // The quantity field as a number (an empty field becomes "0"); false, after the message,
    // when it holds no quantity a till can take.
    bool TakeQuantity(double* quantity);
    // The common start of cancel, gift and transfer: the item of the lines grid's current
    // line; none when the grid is empty, or (after the refusal) when the line is the room fee.
    std::optional<QString> SelectedItem(const QString& roomFeeRefusal);
    // Gives the selected line away: its name + "(赠)", price and amount 0, its slip row, the
    // tag's total and its commission amount 0, in one transaction.
    void WriteGift();

    db::DatasetModel goodsModel_;
    db::DatasetModel linesModel_;
    RowColourModel lineColours_;
};

extern TzjxfForm* zjxfForm;

// The add-consumption sheet on an occupied tag, prepared and shown modally.
void ShowAddConsumption(const QString& tagNo);
