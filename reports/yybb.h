// Daily and monthly business reports "日/月  营业报表": the bills received in a time window, one
// row per bill (daily), and the takings per receipt date of a date window (monthly), each
// optionally of one settlement state, with their printed lists.
#pragma once

#include <QDialog>
#include <memory>

#include "core/querywindow.h"

namespace Ui {
class TyybbForm;
}

class TyybbForm : public QDialog {
    Q_OBJECT
public:
    explicit TyybbForm(QWidget* parent = nullptr);
    ~TyybbForm() override;

    // The hub's "营业报表": both tabs at today with every bill, the daily list read and the
    // per-date totals rebuilt for today, the first tab active, then the window shown.
    void Launch();

    void SpeedButton1Click();  // "查询" daily
    void SpeedButton2Click();  // "打印" daily
    void SpeedButton4Click();  // "查询" monthly: the per-date totals rebuilt
    void SpeedButton5Click();  // "打印" monthly
    void FormClose();

protected:
    void done(int result) override;

private:
    std::unique_ptr<Ui::TyybbForm> ui;
    std::unique_ptr<query::QueryGrid> daily_;
    std::unique_ptr<query::QueryGrid> monthly_;
};

extern TyybbForm* yybbForm;
