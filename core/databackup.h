// Manual backup: copies the database file into a folder the operator chooses.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TbackupForm;
}

class TbackupForm : public QDialog {
    Q_OBJECT
public:
    explicit TbackupForm(QWidget* parent = nullptr);
    ~TbackupForm() override;

    // The folder field's starting value: the program's folder + "backup".
    void ResetFolder();

    void BitBtn1Click();  // "备份"
    void BitBtn2Click();  // "选择路径"
    void BitBtn3Click();  // "取消"

private:
    std::unique_ptr<Ui::TbackupForm> ui;
};

extern TbackupForm* backupForm;

// The menu's "数据备份", after its rights check.
void OpenDataBackup();
