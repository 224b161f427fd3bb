// Print preview window: shows a report's pages, zooms and pages through them, sets up the
// printer and prints. Every preview opens a new window that frees itself when closed.
#pragma once

#include <QPageLayout>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/report/pages.h"

class QPrinter;

namespace Ui {
class TMoraPreview;
}
namespace report {
class PreviewView;
}

class TMoraPreview : public QWidget {
    Q_OBJECT
public:
    // The window opens maximised and deletes itself when closed, and with it its hold on the
    // pages. The pages are a laid-out run that nothing changes, so later changes to the
    // report or its dataset leave the window as it is.
    explicit TMoraPreview(report::PageSet pages = nullptr, QWidget* parent = nullptr);
    ~TMoraPreview() override;

    report::PreviewView* Preview() const;

    // Toolbar, left to right.
    void ToolButton1Click();   // 按页面高度显示
    void ToolButton2Click();   // 按页面宽度显示
    void ToolButton3Click();   // 按实际大小显示
    void TrackBar1Change();    // 任意比例调节
    void ToolButton4Click();   // 第一页
    void ToolButton5Click();   // 前一页
    void ToolButton6Click();   // 后一页
    void ToolButton7Click();   // 最后一页
    void ToolButton8Click();   // 打印机和页面设置
    void ToolButton9Click();   // 打印
    void ToolButton10Click();  // 关闭

private:
    // Shows the operator why nothing can be printed when no queue is listed: no printer
    // installed, or the print service not running.
    bool PrinterInstalled() const;
    // The printer, on the sheet the report prints on.
    QPrinter& Printer();
    // The printer on the queue proposed for the report's paper, before a dialog opens.
    QPrinter& ProposedPrinter();
    void ShowZoomOnSlider();

    Ui::TMoraPreview* ui;
    std::unique_ptr<QPrinter> printer_;
    std::optional<QPageLayout> setupSheet_;  // the sheet the operator chose in the page setup
};
