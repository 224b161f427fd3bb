// Stock posting: the one writer of an item's stock, its total over all warehouses
// ([商品信息].[当前库存]) and its balance in each warehouse ([商品库存]). The stock documents, the
// checkout and the points exchange post through it, so the total moves with the balances.
#pragma once

#include <QString>

// The reserved main warehouse: checkout and the points exchange take goods from it.
extern const QString kMainWarehouse;  // "主仓库"

// What a posting does with an item that is not stocked now ([进货标记] clear) or no longer there.
enum class Unstocked {
    // Nothing is written: the item keeps no stock (the checkout, the points exchange).
    KeepsNoStock,
    // Posted like a stocked item; an item no longer there reads as total 0 and the update of its
    // total changes no row, while its balance is still posted (a stock document's lines, picked
    // among the stocked goods when they were entered).
    IsPosted,
};

// Moves the item's stock by the signed quantity in the warehouse: its total, then its balance
// there. The first posting of an item in a warehouse creates its row with the quantity (a
// negative quantity gives a negative balance); nothing bounds the stock below. Each function
// here runs on the data module's connection, inside the caller's transaction when one is open.
void PostStock(const QString& code, const QString& warehouse, double quantity,
               Unstocked unstocked = Unstocked::KeepsNoStock);

// A sale of the quantity (negative for a cancel): the item's sales count [销售总数] grows by it,
// for any item (the update changes no row when no item has the code), then PostStock takes it
// from the main warehouse. One read of the item serves both.
void PostSale(const QString& code, double quantity);

// Moves the signed quantity from one warehouse to another: the receiving balance first, then the
// issuing one, each created when missing; the item's total stays as it is, whatever the item.
// Moving within one warehouse changes no balance (a missing row is still made, holding 0).
void TransferStock(const QString& code, const QString& issuing, const QString& receiving,
                   double quantity);
