// Checkout openers: the whole bill and the one-tag checkout of the selected tile, the
// settlement of bills on account and the voucher register, wired into the main window's
// launchers.
#pragma once

class TmainForm;

// Wires "宾客结帐", "分拆结帐", "已挂帐单结帐" and "代金券管理" into the main window.
void WireCheckoutLaunchers(TmainForm& main);
