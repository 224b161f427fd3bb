// Operator rights: the window that lists the operators and ticks each one's rights, adds an
// operator and deletes one.
#pragma once

#include <QDialog>
#include <map>
#include <memory>

namespace Ui {
class TczszForm;
}
namespace db {
class DatasetModel;
}
class QModelIndex;
class RightsModel;

class TczszForm : public QDialog {
    Q_OBJECT
public:
    explicit TczszForm(QWidget* parent = nullptr);
    ~TczszForm() override;

    // Prepares the window before each show: the operators, and the first one's rights.
    void FormShow();

    void DBGrid1CellClick(const QModelIndex& index);  // an operator: save, then show his
    void DBGrid2CellClick(const QModelIndex& index);  // a right's check box: toggle it
    void BitBtn1Click();                              // "增加"
    void BitBtn2Click();                              // "删除"
    // Saves the pending ticks and closes the window's datasets; false when saving failed.
    bool FormClose();

    // Ticks toggled but not yet written (row of ADOQ_czqx -> new value).
    const std::map<int, bool>& PendingRights() const { return pending_; }

    void done(int result) override;

private:
    void ShowRights();
    void SavePending();

    std::unique_ptr<Ui::TczszForm> ui;
    db::DatasetModel* operators_;
    db::DatasetModel* rights_;
    RightsModel* rightsView_;
    std::map<int, bool> pending_;
};

extern TczszForm* czszForm;

// The menu's "操作权限": checks the right, prepares the window and shows it.
void OpenOperatorRights();
