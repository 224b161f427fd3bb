// Bill query "结帐单查询": the settled bills received in a time window with their deposit,
// receivable and received amounts and their state, found by bill number or by state, the lines
// of a chosen bill, and the list "结帐状态表".
#pragma once

#include <QDialog>
#include <memory>

#include "core/querywindow.h"

class QMenu;

namespace Ui {
class TjzdcxForm;
}

class TjzdcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TjzdcxForm(QWidget* parent = nullptr);
    ~TjzdcxForm() override;

    // The hub's "结帐单查询": today's window, the bill number emptied, today's bills read, then
    // the window shown.
    void Launch();

    void SpeedButton1Click();  // "查询"
    void SpeedButton2Click();  // "过滤": the state menu at the mouse
    void SpeedButton3Click();  // "刷新"
    void SpeedButton4Click();  // "列清单"
    void SpeedButton5Click();  // "打印"
    // The state filters, each replacing any other filter: settled, on account, free,
    // cancelled, recharges.
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void FormClose();

    QMenu* PopupMenu1() const { return popup_; }

protected:
    void done(int result) override;

private:
    void StateFilter(const QString& state);

    std::unique_ptr<Ui::TjzdcxForm> ui;
    std::unique_ptr<query::QueryGrid> bills_;
    QMenu* popup_ = nullptr;
};

extern TjzdcxForm* jzdcxForm;
