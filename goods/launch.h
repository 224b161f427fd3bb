// Goods openers for the main window: the goods hub.
#pragma once

class TmainForm;

// Wires "商品管理" (the goods hub, shown modally, no rights check) into the main window.
void WireGoodsLaunchers(TmainForm& main);
