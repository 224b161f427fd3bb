// Reservation pick: when a reserved room is opened, lists the room's reservations so the
// operator can tick those this arrival fulfils; the ticked ones are deleted on "确定".
#pragma once

#include <QDialog>
#include <QIdentityProxyModel>
#include <memory>

#include "platform/db/datasetmodel.h"

namespace Ui {
class TxzydbkForm;
}

// Shows the tick column of the pick list as check boxes.
class TickColumnModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

class TxzydbkForm : public QDialog {
    Q_OBJECT
public:
    explicit TxzydbkForm(QWidget* parent = nullptr);
    ~TxzydbkForm() override;

    // Empties the pick list and fills it, unticked, with the tag's reservations that are
    // "预订中", earliest arrival first.
    void Fill(const QString& tagNo);

    void DBGrid1CellClick(int row, int column);
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();

    void done(int result) override;

private:
    std::unique_ptr<Ui::TxzydbkForm> ui;
    db::DatasetModel model_;
    TickColumnModel ticks_;
};

extern TxzydbkForm* xzydbkForm;
