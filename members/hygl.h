// Members window: the member list with its filters and the buttons that add, change, delete,
// recharge, transfer and re-password cards, and the record pages of the members' settled
// bills, transfers, recharges and points exchanges, each with its printed list.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QMenu;
class QTableView;

namespace db {
class Dataset;
}

namespace Ui {
class ThyglForm;
}

class ThyglForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyglForm(QWidget* parent = nullptr);
    ~ThyglForm() override;

    // The record pages, in the window's order after the member list.
    enum RecordPage { Consumption, Transfers, Recharges, Exchanges };

    // The main window's "会员管理": fills the level filter, opens the member list, starts every
    // record page at today's whole day, selects the first page and shows the window.
    void Launch();

    // Opens the member list afresh (its filter kept) and lays it out.
    void ReopenMemberList();
    // Reads the open member list again, staying on the same row, after a card was written.
    void RefreshMemberList();
    // Opens a record page's query for today's whole day with its filter off, and lays it out.
    void OpenTodayRecords(RecordPage page);
    // What the recharge dialog runs after its write (written) or a failed one: the member
    // list refreshed after a write, today's recharges reopened either way.
    std::function<void(bool written)> RechargeRefresh();

    void FormCreate();
    void FormClose();
    void DBGrid1DblClick();
    void SpeedButton1Click();   // "添加会员"
    void SpeedButton2Click();   // "修改"
    void SpeedButton3Click();   // "删除"
    void SpeedButton4Click();   // "充值"
    void SpeedButton5Click();   // "转帐"
    void SpeedButton6Click();   // "兑换商品"
    void SpeedButton7Click();   // "改密码"
    void SpeedButton8Click();   // "查询" on the member list
    void SpeedButton9Click();   // "打印" the member list
    void SpeedButton10Click();  // "过滤": the status menu of the consumption page
    void SpeedButton11Click();  // "查询" consumption
    void SpeedButton12Click();  // "刷新"
    void SpeedButton13Click();  // "列清单": the lines of the current bill
    void SpeedButton14Click();  // "打印" consumption
    void SpeedButton15Click();  // "查询" transfers
    void SpeedButton16Click();  // "打印" transfers
    void SpeedButton17Click();  // "查询" recharges
    void SpeedButton18Click();  // "打印" recharges
    void SpeedButton19Click();  // "查询" exchanges
    void SpeedButton20Click();  // "删除" an exchange (the super user only)
    void SpeedButton21Click();  // "打印" exchanges
    // The status filters of the consumption page: all bills, settled, on account, free,
    // cancelled, recharges.
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void N6Click();

    QMenu* PopupMenu1() const { return popup_; }

    void done(int result) override;

private:
    struct Page {
        db::Dataset* dataset;
        QTableView* grid;
        QLineEdit* startDate;
        QLineEdit* startTime;
        QLineEdit* endDate;
        QLineEdit* endTime;
        QLineEdit* name;
        std::vector<int> widths;
        std::vector<QString> hidden;
        std::vector<QString> money;
    };
    void SetUpPages();
    void BuildStatusMenu();
    void ConnectButtons();
    void LayoutMemberList();
    void LayoutPage(RecordPage page);
    // Runs a record page's query over its typed time window; false when a bound is not valid.
    bool QueryPage(RecordPage page);
    // "统计时间：" and the four texts of the page's time window, as typed.
    QString PeriodText(RecordPage page) const;
    void StatusFilter(const QString& status);
    bool HasCurrentMember() const;

    std::unique_ptr<Ui::ThyglForm> ui;
    std::array<Page, 4> pages_;
    QMenu* popup_ = nullptr;
};

extern ThyglForm* hyglForm;
