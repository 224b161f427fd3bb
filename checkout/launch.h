// Checkout openers: the whole bill and the one-tag checkout of the selected tile, the
// settlement of bills on account and the voucher register, wired into the main window's
// launchers; the hung-bill list for another opener.
#pragma once

class TmainForm;

// Wires "宾客结帐", "分拆结帐", "已挂帐单结帐" and "代金券管理" into the main window.
void WireCheckoutLaunchers(TmainForm& main);

// Shows the hung-bill list for an opener that checked its own right (the business-query hub's
// "挂帐单查询"): the bills on account with the first one's lines, the search field emptied.
void ShowHungBills();
