// Cleanup: empties the business records (bills, consumption, recharges, stock documents,
// finance) for a fresh start, keeping catalogues, settings, members and stock.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TsjqlForm;
}

class TsjqlForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjqlForm(QWidget* parent = nullptr);
    ~TsjqlForm() override;

    void BitBtn1Click();  // "开始清理"

private:
    std::unique_ptr<Ui::TsjqlForm> ui;
};

extern TsjqlForm* sjqlForm;

// The menu's "数据清理", after its rights check.
void OpenDataCleanup();
