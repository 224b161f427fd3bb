// Reservation list: every reservation, newest expected arrival first, where reservations are
// added, edited, cancelled, restored, deleted, searched, filtered and printed. Cancelling or
// deleting a reservation may free its tag; restoring one reserves the tag again.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/db/datasetmodel.h"
#include "platform/ui/gridlink.h"

class QMenu;
namespace Ui {
class TydglForm;
}

class TydglForm : public QDialog {
    Q_OBJECT
public:
    explicit TydglForm(QWidget* parent = nullptr);
    ~TydglForm() override;

    // The launcher: under the right "预订管理", the list read afresh without a filter, shown
    // modally.
    void Launch();

    QMenu* FilterMenu() const { return PopupMenu1; }
    QMenu* CancelMenu() const { return PopupMenu2; }

    void SpeedButton1Click();
    void SpeedButton2Click();
    void DBGrid1DblClick() { SpeedButton2Click(); }
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void FormClose();

    void done(int result) override;

private:
    std::unique_ptr<Ui::TydglForm> ui;
    void LayoutGrid();
    // Cancels or restores the current reservation in one transaction with its tag.
    // A row already in the state `to` is refused.
    void ChangeState(const QString& to, const QString& refusal, const QString& question);
    // Ends an action on a reservation: "该预订已不存在！" when its row was gone, then the list
    // read again.
    void Reread(bool gone);

    db::DatasetModel model_;
    RowColourModel colours_;
    QMenu* PopupMenu1 = nullptr;  // "过滤"
    QMenu* PopupMenu2 = nullptr;  // "取消/还原"
};

extern TydglForm* ydglForm;

// Reads the reservation list again when it is open (its filter stays); the list hands it to
// the entry as its refresh after a write.
void RereadReservationList();
