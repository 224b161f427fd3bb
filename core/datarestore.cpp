#include "core/datarestore.h"

#include <QDir>
#include <QFileDialog>

#include "core/board.h"
#include "core/dbfiles.h"
#include "core/login.h"
#include "core/zorvmsDM.h"
#include "platform/db/error.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_datarestore.h"

TrestoreForm* restoreForm = nullptr;

namespace {

QString BackupFolder() { return QDir(ui::ProgramFolder()).filePath(QStringLiteral("backup")); }

// What the main window hands in to empty its info panel and grid; empty without one.
std::function<void()>& MaintenanceReset() {
    static std::function<void()> reset;
    return reset;
}

}  // namespace

void SetDataMaintenanceReset(std::function<void()> reset) { MaintenanceReset() = std::move(reset); }

void ResetAfterDataMaintenance() {
    if (MaintenanceReset()) MaintenanceReset()();
}

TrestoreForm::TrestoreForm(QWidget* parent) : QDialog(parent), ui(new Ui::TrestoreForm) {
    ui->setupUi(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TrestoreForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TrestoreForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TrestoreForm::BitBtn3Click);
}

TrestoreForm::~TrestoreForm() = default;

// This is a folder, not a file: pressing "恢复" without choosing a file is refused by
// RestoreDatabase, which takes only a regular file, and ends in the failure message.
void TrestoreForm::ResetFile() { ui->Edit1->setText(QDir::toNativeSeparators(BackupFolder())); }

void TrestoreForm::BitBtn1Click() {
    const QString file = QDir::fromNativeSeparators(ui->Edit1->text().trimmed());
    if (file.isEmpty()) {
        ui::Refuse(ui->Edit1, QStringLiteral("还原文件名称不能为空！"), ui::MsgStyle::Error);
        return;
    }
    try {
        // Works on a checked copy beside the live file, so the backup itself is not changed. If
        // the swap or the reopening fails, the old database is put back where possible before the
        // error arrives here.
        dbfiles::RestoreDatabase(*zorvmsDMForm, ui::ProgramFolder(), file);
    } catch (const db::Error&) {
        ui::Fail(QStringLiteral("恢复数据失败！"));
        return;
    }
    // The restored file is in place, its instant reminders already emptied: the board follows
    // it, and the operator hears of the restore whatever the board reports.
    ui::Guard([] {
        ResetAfterDataMaintenance();
        RebuildBoard();
    });
    ui::Warn(QStringLiteral("恭喜，您已经恢复数据成功！"));
    accept();
}

void TrestoreForm::BitBtn2Click() {
    QFileDialog dialog(this, windowTitle(), BackupFolder(), QStringLiteral("*.vqb"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The emptiness test also protects constFirst() below, which needs at least one entry.
    if (ui::ShowModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    ui->Edit1->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

void TrestoreForm::BitBtn3Click() { reject(); }

void OpenDataRestore() {
    if (!CheckOperatorRight(QStringLiteral("数据恢复"))) return;
    restoreForm->ResetFile();
    ui::ShowModal(restoreForm);
}
