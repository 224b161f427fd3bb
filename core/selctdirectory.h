// Backup folder chooser: a tree of the computer's folders from which the operator picks the
// folder the manual backup writes into.
#pragma once

#include <QDialog>
#include <QFileSystemModel>
#include <QString>
#include <memory>

namespace Ui {
class TselctdirectoryForm;
}

class TselctdirectoryForm : public QDialog {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget* parent = nullptr);
    ~TselctdirectoryForm() override;

    // Opens the tree at a folder and selects it (when it exists).
    void SelectFolder(const QString& folder);
    // The folder selected when "确定" was pressed; empty when none was.
    QString ChosenFolder;

    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

private:
    std::unique_ptr<Ui::TselctdirectoryForm> ui;
    QFileSystemModel folders_;
};

extern TselctdirectoryForm* selctdirectoryForm;
