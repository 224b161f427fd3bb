// What the stock query windows share: their choice lists, the client-side filter of a list by
// category and typed name, and the print time of their reports.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
namespace db {
class Dataset;
}

// The choice that filters nothing on a category list.
inline const QString kAllCategories = QStringLiteral("所有项目");

// Fills a list with its first entry ("所有项目", "所有仓库") and the names, on the first.
void FillChoices(QComboBox* box, const QString& first, const QStringList& names);
// The goods categories in table order.
QStringList GoodsCategories();
// The warehouse names in table order.
QStringList WarehouseNames();

// The filter on the choice column equal to the choice (none when it is the entry that filters
// nothing) and the text column containing the trimmed text (none when empty), and the extra
// condition, joined with "and". The typed texts enter as quoted literals.
QString ChoiceAndTextFilter(const QString& choiceColumn, const QString& choice, const QString& all,
                            const QString& textColumn, const QString& text,
                            const QString& extra = {});
// The filter on [项目类别] equal to the category (none for "所有项目") and [项目名称]
// containing the trimmed name (none when empty), and the extra condition, joined with "and".
// The typed texts enter as quoted literals.
QString GoodsFilter(const QString& category, const QString& name, const QString& extra = {});
// Switches the list's filter off, then on with the filter when it is not empty.
void ApplyFilter(db::Dataset& list, const QString& filter);

// "打印时间：" + now as "yyyy-mm-dd hh:nn:ss" + four blanks.
QString PrintTimeText();
