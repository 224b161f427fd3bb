// Guest consumption details "宾客消费明细": the open consumption lines of the guests in the house,
// found by tag or item, and the settled lines of the guests who left in a time window, by the
// state of their bill and found by bill number or item; each tab prints its lines.
#pragma once

#include <QDialog>
#include <memory>

#include "core/querywindow.h"

namespace Ui {
class TbkxfmxForm;
}

class TbkxfmxForm : public QDialog {
    Q_OBJECT
public:
    explicit TbkxfmxForm(QWidget* parent = nullptr);
    ~TbkxfmxForm() override;

    // The hub's "宾客消费明细": today's window, every list at its first entry, the keywords
    // emptied, the open lines read, the departed lines read for today, the first tab active,
    // then the window shown.
    void Launch();

    void FormCreate();
    void SpeedButton1Click();  // "查询" in-store: the keyword search over the lines read
    void SpeedButton2Click();  // "刷新" in-store
    void SpeedButton3Click();  // "打印" in-store
    void SpeedButton4Click();  // "查询" departed
    void SpeedButton5Click();  // "刷新" departed
    void SpeedButton6Click();  // "打印" departed
    void FormClose();

protected:
    void done(int result) override;

private:
    // Prints one tab's lines: the report bound to its dataset, with its title, amount and
    // time fields and total.
    void PrintLines(const query::QueryGrid& grid, const QString& title, const QString& amount,
                    const QString& time);

    std::unique_ptr<Ui::TbkxfmxForm> ui;
    std::unique_ptr<query::QueryGrid> inStore_;
    std::unique_ptr<query::QueryGrid> departed_;
};

extern TbkxfmxForm* bkxfmxForm;
