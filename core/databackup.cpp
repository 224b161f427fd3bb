/*
 * Backs the database up to a folder that is typed or picked in a second dialog. The opener checks
 * the operator's right and resets the folder before each showing, so an earlier choice is not
 * carried over. The path is shown with the platform's separators and turned back to "/" before
 * use.
 */
#include "core/databackup.h"

#include <QDir>

#include "core/dbfiles.h"
#include "core/login.h"
#include "core/selctdirectory.h"
#include "core/zorvmsDM.h"
#include "platform/db/error.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_databackup.h"

TbackupForm* backupForm = nullptr;

TbackupForm::TbackupForm(QWidget* parent) : QDialog(parent), ui(new Ui::TbackupForm) {
    ui->setupUi(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TbackupForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TbackupForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TbackupForm::BitBtn3Click);
}

TbackupForm::~TbackupForm() = default;

void TbackupForm::ResetFolder() {
    ui->Edit1->setText(
        QDir::toNativeSeparators(QDir(ui::ProgramFolder()).filePath(QStringLiteral("backup"))));
}

void TbackupForm::BitBtn1Click() {
    const QString folder = QDir::fromNativeSeparators(ui->Edit1->text().trimmed());
    if (folder.isEmpty()) {
        ui::Refuse(ui->Edit1, QStringLiteral("备份路径不能为空！"), ui::MsgStyle::Error);
        return;
    }
    // A relative folder would be taken under whatever folder the program was started from.
    if (QDir::isRelativePath(folder)) {
        ui::Refuse(
            ui->Edit1,
            QStringLiteral("备份路径必须是完整的文件夹路径，请点击“选择路径”选择备份文件夹！"),
            ui::MsgStyle::Error);
        return;
    }
    try {
        // The copy gets the fixed name zorv.vqb, so a second backup into the same folder replaces
        // the first. A closed connection, an open transaction or a failed copy throws db::Error,
        // and the dialog then stays open for another folder.
        dbfiles::BackupDatabase(zorvmsDMForm->mainADOC, folder);
    } catch (const db::Error&) {
        ui::Fail(QStringLiteral("备份数据失败！"));
        return;
    }
    ui::Warn(QStringLiteral("恭喜，您已经备份数据成功！"));
    accept();
}

void TbackupForm::BitBtn2Click() {
    selctdirectoryForm->SelectFolder(QDir::fromNativeSeparators(ui->Edit1->text().trimmed()));
    // Cancelling, or accepting with no folder chosen, keeps the path already in the field.
    if (ui::ShowModal(selctdirectoryForm) == QDialog::Accepted &&
        !selctdirectoryForm->ChosenFolder.isEmpty())
        ui->Edit1->setText(selctdirectoryForm->ChosenFolder);
}

void TbackupForm::BitBtn3Click() { reject(); }

void OpenDataBackup() {
    if (!CheckOperatorRight(QStringLiteral("数据备份"))) return;
    backupForm->ResetFolder();
    ui::ShowModal(backupForm);
}
