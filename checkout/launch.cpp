/*
 * Connects four main-window launchers to their openers; the two checkout ones ask for the selected
 * tag when launched, not when wired.
 */
#include "checkout/launch.h"

#include "checkout/djqgl.h"
#include "checkout/gzdjz.h"
#include "checkout/syjz.h"
#include "core/main.h"

void WireCheckoutLaunchers(TmainForm& main) {
    main.WireLauncher(Launcher::Checkout, [&main] { OpenCheckout(main.SelectedTag()); });
    main.WireLauncher(Launcher::SplitCheckout, [&main] { OpenSplitCheckout(main.SelectedTag()); });
    main.WireLauncher(Launcher::BillsOnAccount, OpenHungBillSettlement);
    main.WireLauncher(Launcher::Vouchers, OpenVoucherRegister);
}
