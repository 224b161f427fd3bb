/*
 * Reads the category and warehouse choices from the database on each call and turns the chosen
 * values into filter conditions.
 */
#include "goods/stockquery.h"

#include "core/querywindow.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"

QStringList GoodsCategories() {
    return db::ReadTexts(zorvmsDMForm->mainADOC,
                         QStringLiteral("select [商品类别] from [商品类别]"));
}

QStringList WarehouseNames() {
    return db::ReadTexts(zorvmsDMForm->mainADOC,
                         QStringLiteral("select [仓库名称] from [仓库信息]"));
}

// Category comes before name; 所有项目 with a blank name gives an empty list.
QStringList GoodsConditions(const QString& category, const QString& name) {
    return query::IfChosen(QStringLiteral("项目类别"), category, kAllCategories) +
           query::IfTyped(QStringLiteral("项目名称"), name);
}
