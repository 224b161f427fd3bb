// Warehouse register "仓库设置": the warehouses stock is held in.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TckszForm;
}

class TckszForm : public QDialog {
    Q_OBJECT
public:
    explicit TckszForm(QWidget* parent = nullptr);
    ~TckszForm() override;

    // The hub's opening: the warehouses with their layout; then shown.
    void Launch();
    // The grid opened again with its layout.
    void ReopenWarehouses();

    void BitBtn1Click();  // "添加"
    void BitBtn2Click();  // "修改" (also a double-click on a warehouse)
    void BitBtn3Click();  // "删除"
    void BitBtn4Click();  // "关闭"
    void FormClose();

    void done(int result) override;

private:
    std::unique_ptr<Ui::TckszForm> ui;
};

extern TckszForm* ckszForm;
