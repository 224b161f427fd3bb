/*
 * Connects the members window to the main window's launcher and lets the till open the recharge
 * dialog after a rights check.
 */
#include "members/launch.h"

#include <QLabel>

#include "core/login.h"
#include "core/main.h"
#include "members/hycz.h"
#include "members/hygl.h"
#include "platform/db/money.h"
#include "platform/ui/shell.h"

void WireMembersLaunchers(TmainForm& main) {
    // hyglForm is read when the launcher fires, so the window may be created after this wiring.
    main.WireLauncher(Launcher::Members, [] { hyglForm->Launch(); });
}

bool OpenRechargeFromCheckout(const QString& cardNo, const QString& holder, QLabel* balanceLabel) {
    if (!CheckOperatorRight(QStringLiteral("会员充值"))) return false;
    double shown = 0;
    // Without a label an empty text is parsed, and shown starts at 0.
    money::Parse(balanceLabel ? balanceLabel->text() : QString(), &shown);
    hyczForm->Prepare(cardNo, holder, shown, 2,
                      hyglForm ? hyglForm->RechargeRefresh() : ThyczForm::Refresh(), balanceLabel);
    return ui::ShowModal(hyczForm) == QDialog::Accepted;
}
