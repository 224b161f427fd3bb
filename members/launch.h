// Members openers for the main window and the other folders: the members window's launcher,
// the recharge the till offers and the bill-lines report of a settled bill.
#pragma once

#include "members/billlines.h"  // PreviewBillLines, for the other folders' bill queries

class QLabel;
class QString;
class TmainForm;

// Wires "会员管理" into the main window.
void WireMembersLaunchers(TmainForm& main);

// The till's recharge offer when a stored-value card does not cover the bill: checks the
// right "会员充值", fills the dialog with the card number as typed at the till, the holder and
// the balance shown there (RechargeMode 2) and shows it. A saved recharge writes the new
// balance into balanceLabel. Returns true when a recharge was saved.
bool OpenRechargeFromCheckout(const QString& cardNo, const QString& holder, QLabel* balanceLabel);
