// Goods consumption statistics "商品消费统计": what was sold in a time window, summed per item with
// its average price (rebuilt into [商品消费汇总]) or listed line by line, each found by item
// name, with their printed lists. The opening fee "初始费用" is never counted.
#pragma once

#include <QDialog>
#include <memory>

#include "core/querywindow.h"

namespace Ui {
class TspxftjForm;
}

class TspxftjForm : public QDialog {
    Q_OBJECT
public:
    explicit TspxftjForm(QWidget* parent = nullptr);
    ~TspxftjForm() override;

    // The hub's "商品消费统计": both tabs at today, the names emptied, today's summary rebuilt
    // and today's lines read, the first tab active, then the window shown.
    void Launch();

    void SpeedButton1Click();  // "统计" summary: the summary rebuilt
    void SpeedButton2Click();  // "打印" summary
    void SpeedButton4Click();  // "统计" detail
    void SpeedButton5Click();  // "打印" detail
    void FormClose();

protected:
    void done(int result) override;

private:
    std::unique_ptr<Ui::TspxftjForm> ui;
    std::unique_ptr<query::QueryGrid> summary_;
    std::unique_ptr<query::QueryGrid> lines_;
};

extern TspxftjForm* spxftjForm;
