/*
 * Posts quantities to an item's total, its warehouse balances and its sales count. Each change
 * reads the present value, adds the signed quantity and writes the result back as an absolute
 * number. Callers should therefore hold a transaction around a posting, since it takes several
 * statements that belong together.
 */
#include "core/stock.h"

#include "core/zorvmsDM.h"
#include "platform/db/run.h"

const QString kMainWarehouse = QStringLiteral("主仓库");

namespace {

// Looked up at each call, because the data module exists only between start-up and shutdown.
db::Connection& Db() { return zorvmsDMForm->mainADOC; }

// A goods item as a posting reads it: false and 0 where no item has the code.
struct Item {
    bool stocked = false;
    double total = 0;
    double sold = 0;
};

// The values are copied out and the shared query closed, so the next lookup can reuse it.
Item ReadItem(const QString& code) {
    db::Dataset& row = db::Reopen(zorvmsDMForm->ADOQ_xmbmxx, {{"xmbm", code}});
    Item item;
    if (!row.IsEmpty()) {
        item.stocked = row.FieldByName(QStringLiteral("进货标记")).AsBoolean();
        item.total = row.FieldByName(QStringLiteral("当前库存")).AsFloat();
        item.sold = row.FieldByName(QStringLiteral("销售总数")).AsFloat();
    }
    row.Close();
    return item;
}

// Adds the signed quantity to the item's balance in the warehouse, creating its row when there
// is none.
void AdjustWarehouseStock(const QString& code, const QString& warehouse, double quantity) {
    // Item code and warehouse name together identify a balance row. With a balance of 5, a
    // quantity of -8 updates it to -3; with no row, the same call inserts one holding -8.
    db::Dataset& find =
        db::Reopen(zorvmsDMForm->ADOQ_spkcxx, {{"xmbm", code}, {"ckmc", warehouse}});
    const bool exists = !find.IsEmpty();
    const double balance = exists ? find.FieldByName(QStringLiteral("数量")).AsFloat() : 0.0;
    find.Close();

    db::Run(Db(),
            exists ? QStringLiteral("update [商品库存] set [数量]=:sl where [项目编码]=:xmbm "
                                    "and [仓库名称]=:ckmc")
                   : QStringLiteral("insert into [商品库存] ([项目编码],[仓库名称],[数量]) "
                                    "values(:xmbm,:ckmc,:sl)"),
            {{"xmbm", code}, {"ckmc", warehouse}, {"sl", balance + quantity}});
}

// PostStock on the item as read.
void Post(const Item& item, const QString& code, const QString& warehouse, double quantity,
          Unstocked unstocked) {
    // Leaving before both writes keeps the total and the balance in step.
    if (!item.stocked && unstocked == Unstocked::KeepsNoStock) return;
    // Computed from the item passed in, so that must be a fresh read: after another posting of the
    // same item, an old copy would overwrite the newer total.
    db::Run(Db(), QStringLiteral("update [商品信息] set [当前库存]=:dqkc where [项目编码]=:xmbm"),
            {{"dqkc", item.total + quantity}, {"xmbm", code}});
    AdjustWarehouseStock(code, warehouse, quantity);
}

}  // namespace

void PostStock(const QString& code, const QString& warehouse, double quantity,
               Unstocked unstocked) {
    Post(ReadItem(code), code, warehouse, quantity, unstocked);
}

// With 12 sold and a total of 40, a sale of 3 writes 15 and 37 and takes 3 from the main
// warehouse; a quantity of -3 reverses it. The count is written even for an item that is not
// stocked, where Post then stops.
void PostSale(const QString& code, double quantity) {
    const Item item = ReadItem(code);
    db::Run(Db(), QStringLiteral("update [商品信息] set [销售总数]=:xszs where [项目编码]=:xmbm"),
            {{"xszs", item.sold + quantity}, {"xmbm", code}});
    Post(item, code, kMainWarehouse, -quantity, Unstocked::KeepsNoStock);
}

void TransferStock(const QString& code, const QString& issuing, const QString& receiving,
                   double quantity) {
    // The second call reads the balance anew, so within one warehouse a balance of 10 and a
    // quantity of 4 go to 14 and back to 10.
    AdjustWarehouseStock(code, receiving, quantity);
    AdjustWarehouseStock(code, issuing, -quantity);
}
