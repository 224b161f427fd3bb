// Temporary stand-in for the main window operations this branch calls; removed when the main
// window arrives.
#pragma once

#include <QString>

void MainSetCaption(const QString& caption);
void MainSetStatusPanel(int panel, const QString& text);
// Info panel title "手牌(包间)信息", values and grid title cleared, empty grid.
void MainResetInfoPanel();
// The board built anew from the room types, with its counters.
void MainRebuildBoard();
// Every tile shows "可供"; the counters show every tile as available.
void MainShowAllTilesAvailable();
