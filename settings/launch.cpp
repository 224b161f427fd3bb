/*
 * Connects two main-window launchers to their windows, each behind an operator right.
 */
#include "settings/launch.h"

#include "core/login.h"
#include "core/main.h"
#include "settings/jsgl.h"
#include "settings/xtsz.h"

void OpenSystemSettings(SettingsPage first) { xtszForm->Launch(first); }

// The right is checked at each click, not at wiring time, so it follows the current operator.
void WireSettingsLaunchers(TmainForm& main) {
    main.WireLauncher(Launcher::Settings, [] {
        if (CheckOperatorRight(QStringLiteral("系统设置"))) OpenSystemSettings(SettingsPage::Basic);
    });
    main.WireLauncher(Launcher::Technicians, [] {
        if (CheckOperatorRight(QStringLiteral("技师管理"))) jsglForm->Launch();
    });
}
