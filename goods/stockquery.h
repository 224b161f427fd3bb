// What the stock query windows share beyond the query-window toolkit (core/querywindow.h):
// their choice lists and the conditions of a goods list by category and typed name.
#pragma once

#include <QString>
#include <QStringList>

// The choice that filters nothing on a category list.
inline const QString kAllCategories = QStringLiteral("所有项目");

// The goods categories in table order.
QStringList GoodsCategories();
// The warehouse names in table order.
QStringList WarehouseNames();

// [项目类别] equal to the category (none for "所有项目") and [项目名称] containing the trimmed
// name (none when empty); the typed texts enter as quoted literals.
QStringList GoodsConditions(const QString& category, const QString& name);
