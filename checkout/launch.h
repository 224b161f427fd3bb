// Checkout openers: the whole bill and the one-tag checkout of the selected tile, and the
// settlement of bills on account, wired into the main window's launchers.
#pragma once

class TmainForm;

// Wires "宾客结帐", "分拆结帐" and "已挂帐单结帐" into the main window.
void WireCheckoutLaunchers(TmainForm& main);
