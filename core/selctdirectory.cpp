/*
 * Shows the computer's folders as a tree over a file system model and leaves the picked path in
 * ChosenFolder for the caller to read after the dialog closes. SelectFolder sets the starting
 * point, and either button sets ChosenFolder again before closing.
 */
#include "core/selctdirectory.h"

#include <QDir>

#include "platform/ui/shell.h"
#include "ui_selctdirectory.h"

TselctdirectoryForm* selctdirectoryForm = nullptr;

TselctdirectoryForm::TselctdirectoryForm(QWidget* parent)
    : QDialog(parent), ui(new Ui::TselctdirectoryForm) {
    ui->setupUi(this);
    folders_.setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    folders_.setRootPath(QString());
    ui->ShellTreeView1->setModel(&folders_);
    // Column 0 is the folder's name; the model's size, type and date columns are hidden.
    for (int column = 1; column < folders_.columnCount(); ++column)
        ui->ShellTreeView1->hideColumn(column);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn2Click);
}

TselctdirectoryForm::~TselctdirectoryForm() = default;

void TselctdirectoryForm::SelectFolder(const QString& folder) {
    // Cleared before the lookup, so a folder that cannot be found leaves no path from an earlier
    // use.
    ChosenFolder.clear();
    const QModelIndex index = folders_.index(folder);
    if (!index.isValid()) return;
    ui->ShellTreeView1->setCurrentIndex(index);
    ui->ShellTreeView1->scrollTo(index);
}

void TselctdirectoryForm::BitBtn1Click() {
    const QModelIndex index = ui->ShellTreeView1->currentIndex();
    // The model gives forward slashes; on Windows C:/Data/Bak is stored as C:\Data\Bak.
    ChosenFolder = index.isValid() ? QDir::toNativeSeparators(folders_.filePath(index)) : QString();
    accept();
}

void TselctdirectoryForm::BitBtn2Click() {
    ChosenFolder.clear();
    reject();
}
