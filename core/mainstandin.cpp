/*
 * Empty bodies: each call is accepted and changes nothing.
 */
#include "core/mainstandin.h"

void MainSetCaption(const QString&) {}
void MainSetStatusPanel(int, const QString&) {}
void MainResetInfoPanel() {}
void MainRebuildBoard() {}
void MainShowAllTilesAvailable() {}
