// Receipts by cashier "按收银员查询收款": the settled bills received in a time window, of one
// cashier and one way of paying when chosen, the lines of a chosen bill, and the takings list.
#pragma once

#include <QDialog>
#include <memory>

#include "core/querywindow.h"

namespace Ui {
class TsymxcxForm;
}

class TsymxcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TsymxcxForm(QWidget* parent = nullptr);
    ~TsymxcxForm() override;

    // The hub's "收银明细查询": the cashier list filled afresh, today's window, every cashier and
    // every way of paying, today's bills read, then the window shown.
    void Launch();

    void FormCreate();
    void SpeedButton1Click();  // "查询"
    void SpeedButton2Click();  // "刷新": every bill of the last query
    void SpeedButton3Click();  // "列清单": the selected bill's lines
    void SpeedButton4Click();  // "打印"
    void FormClose();

protected:
    void done(int result) override;

private:
    std::unique_ptr<Ui::TsymxcxForm> ui;
    std::unique_ptr<query::QueryGrid> bills_;
};

extern TsymxcxForm* symxcxForm;
