// Temporary stand-ins for the board's tile pictures and the till's recharge offer, which are
// being written elsewhere; removed when the shared ones arrive.
#pragma once

#include <QString>
#include <functional>

class QLabel;

// Gives the tile of a tag its state picture on the board (no board here: tests watch calls).
void SetBoardTagImage(const QString& tag, int picture);
std::function<void(const QString&, int)>& BoardTagImageWatcher();

// The recharge offer of the till (the members' recharge dialog in mode 2): returns true when a
// recharge was saved, whose new balance it writes into balanceLabel. Tests set what it does.
bool OpenRechargeFromCheckout(const QString& cardNo, const QString& holder, QLabel* balanceLabel);
std::function<bool(const QString&, const QString&, QLabel*)>& RechargeStandIn();
