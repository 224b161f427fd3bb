/*
 * Changes one item's balance in one warehouse by reading the present figure and writing back the
 * sum, as an update or as the item's first row there.
 */
#include "core/stock.h"

#include "core/zorvmsDM.h"
#include "platform/db/run.h"

const QString kMainWarehouse = QStringLiteral("主仓库");

void AdjustWarehouseStock(const QString& code, const QString& warehouse, double quantity) {
    db::Dataset& find =
        db::Reopen(zorvmsDMForm->ADOQ_spkcxx, {{"xmbm", code}, {"ckmc", warehouse}});
    // The row's presence decides, not its balance: a row holding 0 is updated, not inserted again.
    const bool exists = !find.IsEmpty();
    const double balance = exists ? find.FieldByName(QStringLiteral("数量")).AsFloat() : 0.0;
    find.Close();

    // A balance of 10 and a quantity of -3 write 7; without a row, -3 is inserted.
    db::Run(zorvmsDMForm->mainADOC,
            exists ? QStringLiteral("update [商品库存] set [数量]=:sl where [项目编码]=:xmbm "
                                    "and [仓库名称]=:ckmc")
                   : QStringLiteral("insert into [商品库存] ([项目编码],[仓库名称],[数量]) "
                                    "values(:xmbm,:ckmc,:sl)"),
            {{"xmbm", code}, {"ckmc", warehouse}, {"sl", balance + quantity}});
}
