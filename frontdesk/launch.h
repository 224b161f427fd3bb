// Front-desk launchers of the main window: open order and add consumption from the toolbar,
// the menu and the tile pop-up, and the tile double-click that opens the form fitting the
// tag's state.
#pragma once

#include <QString>

// "顾客开单" on the selected tile (empty tagNo: none selected).
void LaunchOpenOrder(const QString& tagNo);
// "增加消费" on the selected tile.
void LaunchAddConsumption(const QString& tagNo);
// A double-click on the tile of tagNo: open order on an available or reserved tag (under the
// open-order right), add consumption on an occupied one; nothing for a tag without a row.
void OpenTileByState(const QString& tagNo);
