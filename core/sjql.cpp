#include "core/sjql.h"

#include "core/board.h"
#include "core/datarestore.h"
#include "core/login.h"
#include "core/tagrow.h"
#include "core/technicianstate.h"
#include "core/ysgc.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/shell.h"
#include "ui_sjql.h"

TsjqlForm* sjqlForm = nullptr;

namespace {

// The business records that cleanup empties, in this order.
const char* const kClearedTables[] = {
    "单据汇总", "单据明细", "兑换商品记录", "费用收入", "顾客开单", "顾客消费", "会员充值",
    "会员转帐", "技师提醒", "结帐单",       "结帐清单", "开房提醒", "预订包间", "员工提成",
};

}  // namespace

TsjqlForm::TsjqlForm(QWidget* parent) : QDialog(parent), ui(new Ui::TsjqlForm) {
    ui->setupUi(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TsjqlForm::BitBtn1Click);
}

TsjqlForm::~TsjqlForm() = default;

void TsjqlForm::BitBtn1Click() {
    {
        ProgressShown progress(QStringLiteral("清理数据"),
                               QStringLiteral("正在清理，请稍候......"));
        db::Connection& c = zorvmsDMForm->mainADOC;
        db::Transaction t(c);
        for (const char* table : kClearedTables)
            db::Run(c, QStringLiteral("Delete From [%1]").arg(QString::fromUtf8(table)));
        db::Run(c, QStringLiteral("update [手牌房间] set [状态]=:zt,[来宾手牌]=:sp,[人数]=0"),
                {{"zt", kTagAvailable}, {"sp", QString()}});
        db::Run(c, QStringLiteral("update [技师] set [当前状态]=:dqzt,[当前服务对象]=:fwdx"),
                {{"dqzt", kTechnicianIdle}, {"fwdx", QString()}});
        // The instant reminders go in the same transaction, so the cleanup is reported as
        // it went.
        db::Run(c, QStringLiteral("delete from [即时提醒]"));
        t.Commit();
    }
    // Every tag is available now: every tile shows it and the counters count them so. The
    // operator hears of the cleanup whatever the board reports.
    ui::Guard([] {
        RefillBoard(QString(), true);
        ResetAfterDataMaintenance();
    });
    ui::Warn(QStringLiteral("数据清理完毕！"));
    accept();
}

void OpenDataCleanup() {
    if (!CheckOperatorRight(QStringLiteral("数据清理"))) return;
    ui::ShowModal(sjqlForm);
}
