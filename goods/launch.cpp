/*
 * Opens the goods hub from the main window, reading spglForm only when the launcher runs.
 */
#include "goods/launch.h"

#include "core/main.h"
#include "goods/spgl.h"
#include "platform/ui/shell.h"

void WireGoodsLaunchers(TmainForm& main) {
    main.WireLauncher(Launcher::Goods, [] { ui::ShowModal(spglForm); });
}
