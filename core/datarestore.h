// Restore: replaces the database with a backup file the operator chooses, then rebuilds the
// board from it.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TrestoreForm;
}

class TrestoreForm : public QDialog {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget* parent = nullptr);
    ~TrestoreForm() override;

    // The file field's starting value: the program's folder + "backup".
    void ResetFile();

    void BitBtn1Click();  // "恢复"
    void BitBtn2Click();  // "选择文件"
    void BitBtn3Click();  // "取消"

private:
    std::unique_ptr<Ui::TrestoreForm> ui;
};

extern TrestoreForm* restoreForm;

// The menu's "数据恢复", after its rights check.
void OpenDataRestore();

// After the database was replaced or emptied: the main window's info panel and grid start
// empty. (The instant reminders are emptied by the operation itself, inside its own change.)
// The main window hands in its reset when it wires the maintenance commands.
void ResetAfterDataMaintenance();
void SetDataMaintenanceReset(std::function<void()> reset);
