// Bills on account "挂帐单结帐": lists the members' bills put on account with their lines,
// finds them by member, prints the list, and settles one on the checkout form.
#pragma once

#include <QDialog>
#include <memory>

class QModelIndex;

namespace Ui {
class TgzdjzForm;
}
namespace db {
class DatasetModel;
}

class TgzdjzForm : public QDialog {
    Q_OBJECT
public:
    explicit TgzdjzForm(QWidget* parent = nullptr);
    ~TgzdjzForm() override;

    // The openers' common part: the bills (the search filter as last set) and the current
    // bill's lines, the search field emptied, then the window shown.
    void ShowBills();
    // Reads the bills again after a settlement and shows the first one's lines.
    void Refresh();

    void DBGrid1CellClick(const QModelIndex& index);  // a bill: its lines
    void SpeedButton1Click();                         // "查询"
    void SpeedButton2Click();                         // "结帐" (also a double-click)
    void SpeedButton3Click();                         // "刷新"
    void SpeedButton4Click();                         // "打印"
    void FormClose();

protected:
    void done(int result) override;

private:
    void OpenBills();
    void ShowLines();

    std::unique_ptr<Ui::TgzdjzForm> ui;
    db::DatasetModel* bills_;
    db::DatasetModel* lines_;
};

extern TgzdjzForm* gzdjzForm;

// The main menu's "收银结算" -> "已挂帐单结帐": the right, then the window.
void OpenHungBillSettlement();

// After a settlement of a bill on account: the window's grids are read again.
void RefreshHungBills();
