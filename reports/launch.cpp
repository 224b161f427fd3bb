/*
 * Connects two main-window launchers to their forms, whose global pointers are read when a
 * launcher runs.
 */
#include "reports/launch.h"

#include "core/main.h"
#include "reports/cwzhgl.h"
#include "reports/yycx.h"

void WireReportsLaunchers(TmainForm& main) {
    main.WireLauncher(Launcher::BusinessQuery, [] { yycxForm->Launch(); });
    main.WireLauncher(Launcher::Finance, [] { cwzhglForm->Launch(); });
}
