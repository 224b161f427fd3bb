// Stock posting: the one rule that changes an item's balance in one warehouse, used by the
// stock documents, the checkout and the points exchange.
#pragma once

#include <QString>

// The reserved main warehouse: checkout and the points exchange take goods from it.
extern const QString kMainWarehouse;  // "主仓库"

// Adds the signed quantity to the item's balance in the warehouse ([商品库存]); the first
// posting of an item in a warehouse creates its row with the quantity (a negative quantity
// gives a negative balance). Leaves the item's total stock to the caller. Runs on the data
// module's connection, inside the caller's transaction when one is open.
void AdjustWarehouseStock(const QString& code, const QString& warehouse, double quantity);
