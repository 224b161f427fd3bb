#include "core/stock.h"

#include "core/zorvmsDM.h"

const QString kMainWarehouse = QStringLiteral("主仓库");

void AdjustWarehouseStock(const QString& code, const QString& warehouse, double quantity) {
    db::Dataset& find = zorvmsDMForm->ADOQ_spkcxx;
    find.Close();
    find.SetParam(QStringLiteral("xmbm"), code);
    find.SetParam(QStringLiteral("ckmc"), warehouse);
    find.Open();
    const bool exists = !find.IsEmpty();
    const double balance = exists ? find.FieldByName(QStringLiteral("数量")).AsFloat() : 0.0;
    find.Close();

    db::Dataset& change = zorvmsDMForm->ADOQ_change;
    change.Close();
    change.SetSQL(exists ? QStringLiteral("update [商品库存] set [数量]=:sl where [项目编码]=:xmbm "
                                          "and [仓库名称]=:ckmc")
                         : QStringLiteral("insert into [商品库存] ([项目编码],[仓库名称],[数量]) "
                                          "values(:xmbm,:ckmc,:sl)"));
    change.SetParam(QStringLiteral("xmbm"), code);
    change.SetParam(QStringLiteral("ckmc"), warehouse);
    change.SetParam(QStringLiteral("sl"), balance + quantity);
    change.ExecSQL();
}
