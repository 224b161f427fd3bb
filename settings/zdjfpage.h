// The inner page "钟点计费" of the system settings window's page "消费、计费设置": the billing
// types (hourly room-fee rules), added and modified through the dialog TjflxForm.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class BillingTypesPage;
}

class BillingTypesPage : public QWidget {
    Q_OBJECT
public:
    explicit BillingTypesPage(QWidget* parent = nullptr);
    ~BillingTypesPage() override;

    // Runs on the page's "关闭": the settings window closes.
    std::function<void()> Exit;

    // Closes the billing-type grid's dataset, as the window does when it closes.
    void Close();

    // Opens the billing-type grid's dataset again and lays the grid out: the window's
    // opening, and the dialog after a save.
    void ReopenBillingTypes();

    void BitBtn32Click();  // "添加类型"
    void BitBtn33Click();  // "修改类型", also a double click on the grid
    void BitBtn34Click();  // "删除类型"
    void BitBtn35Click();  // "关闭"

private:
    std::unique_ptr<Ui::BillingTypesPage> ui;
};
