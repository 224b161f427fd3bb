#include "members/launch.h"

#include "core/main.h"
#include "members/hygl.h"

void WireMembersLaunchers(TmainForm& main) {
    main.WireLauncher(Launcher::Members, [] { hyglForm->Launch(); });
}
