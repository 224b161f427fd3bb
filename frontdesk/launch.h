// Front-desk openers: open order, add consumption, the reservation list and entry, the tag
// status and a tag's consumption from the toolbar, the menu and the tile pop-up, the tile
// double-click that opens the form fitting the tag's state, and their wiring into the main
// window together with the reminder window the minute tick fills; the guest information for
// the business queries.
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
// open-order right), add consumption on an occupied one, the tag-status window on a disabled
// one; nothing for a tag without a row.
void OpenTileByState(const QString& tagNo);
// "宾客预订" on the selected tile: a new reservation with the tag as its first room.
void LaunchReservationEntry(const QString& tagNo);
// "手牌状态" on the selected tile.
void LaunchTagStatus(const QString& tagNo);
// The guest-information window for the business queries: the right "来宾信息查询", then the
// window on the guests in the house.
void OpenGuestInformation();
