/*
 * Hooks the members window to its launcher and previews one bill's lines.
 */
#include "members/launch.h"

#include "core/main.h"
#include "core/zorvmsDM.h"
#include "members/grxfmxreport.h"
#include "members/hygl.h"
#include "platform/db/run.h"

void WireMembersLaunchers(TmainForm& main) {
    // hyglForm is read at launch, so wiring may come before its creation.
    main.WireLauncher(Launcher::Members, [] { hyglForm->Launch(); });
}

void PreviewBillLines(const QString& billNo) {
    db::Reopen(zorvmsDMForm->ADOQ_grxfmx, {{"zdh", billNo}});
    grxfmxreportForm->Preview();
}
