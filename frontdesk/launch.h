// Front-desk openers: open order and add consumption from the toolbar, the menu and the tile
// pop-up, the tile double-click that opens the form fitting the tag's state, and their wiring
// into the main window together with the reminder window the minute tick fills.
#pragma once

#include <QString>

class TmainForm;

// Wires the front desk's launchers and the reminder window into the main window.
void WireFrontdeskLaunchers(TmainForm& main);

// "顾客开单" on the selected tile (empty tagNo: none selected).
void LaunchOpenOrder(const QString& tagNo);
// "增加消费" on the selected tile.
void LaunchAddConsumption(const QString& tagNo);
// A double-click on the tile of tagNo: open order on an available or reserved tag (under the
// open-order right), add consumption on an occupied one; nothing for a tag without a row.
void OpenTileByState(const QString& tagNo);
