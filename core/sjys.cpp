/*
 * Compacts the database file behind a progress notice, then either reports failure and stays open
 * for another try, or resets the program's state, reports success and closes. OpenDataCompact
 * shows the dialog only after the rights check.
 */
#include "core/sjys.h"

#include "core/datarestore.h"
#include "core/dbfiles.h"
#include "core/login.h"
#include "core/ysgc.h"
#include "core/zorvmsDM.h"
#include "platform/db/error.h"
#include "platform/ui/shell.h"
#include "ui_sjys.h"

TsjysForm* sjysForm = nullptr;

TsjysForm::TsjysForm(QWidget* parent) : QDialog(parent), ui(new Ui::TsjysForm) {
    ui->setupUi(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TsjysForm::BitBtn1Click);
}

TsjysForm::~TsjysForm() = default;

void TsjysForm::BitBtn1Click() {
    // Carries the outcome out of the block, so the progress notice's scope has ended before a
    // message appears.
    bool compacted = true;
    {
        ProgressShown progress(QStringLiteral("压缩数据"),
                               QStringLiteral("正在压缩，请稍候......"));
        try {
            dbfiles::CompactDataFile(*zorvmsDMForm, ui::ProgramFolder());
        } catch (const db::Error&) {
            compacted = false;
        }
    }
    if (!compacted) {
        ui::Warn(QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。"));
        return;
    }
    // A failing reset is caught by the guard: the file is already compacted, so success is still
    // reported.
    ui::Guard(ResetAfterDataMaintenance);
    ui::Warn(QStringLiteral("恭喜，您已经压缩数据成功！"));
    accept();
}

void OpenDataCompact() {
    if (!CheckOperatorRight(QStringLiteral("数据压缩"))) return;
    ui::ShowModal(sjysForm);
}
