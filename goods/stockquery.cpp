/*
 * Builds the choice lists of the stock query windows and turns a chosen entry and a typed text
 * into one filter string. GoodsFilter fixes the two columns and hands over to ChoiceAndTextFilter.
 * ApplyFilter then sets the result on a list, where an empty string means that all rows show.
 */
#include "goods/stockquery.h"

#include <QComboBox>

#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/ui/shell.h"

void FillChoices(QComboBox* box, const QString& first, const QStringList& names) {
    box->clear();
    box->addItem(first);
    box->addItems(names);
    box->setCurrentIndex(0);
}

QStringList GoodsCategories() {
    return db::ReadTexts(zorvmsDMForm->mainADOC,
                         QStringLiteral("select [商品类别] from [商品类别]"));
}

QStringList WarehouseNames() {
    return db::ReadTexts(zorvmsDMForm->mainADOC,
                         QStringLiteral("select [仓库名称] from [仓库信息]"));
}

// With the category "酒水", the name " 茶 " and no extra, two conditions come out, joined by " and ".
// The entry that filters nothing and a blank text leave an empty string. The extra condition goes
// in exactly as passed, without brackets or quoting.
QString ChoiceAndTextFilter(const QString& choiceColumn, const QString& choice, const QString& all,
                            const QString& textColumn, const QString& text, const QString& extra) {
    QStringList parts;
    if (choice != all) parts << db::FilterEquals(choiceColumn, choice);
    if (!text.trimmed().isEmpty()) parts << db::FilterContains(textColumn, text.trimmed());
    if (!extra.isEmpty()) parts << extra;
    return parts.join(QStringLiteral(" and "));
}

QString GoodsFilter(const QString& category, const QString& name, const QString& extra) {
    return ChoiceAndTextFilter(QStringLiteral("项目类别"), category, kAllCategories,
                               QStringLiteral("项目名称"), name, extra);
}

void ApplyFilter(db::Dataset& list, const QString& filter) {
    list.SetFiltered(false);
    if (filter.isEmpty()) return;
    list.SetFilter(filter);
    list.SetFiltered(true);
}

QString PrintTimeText() {
    return QStringLiteral("打印时间：") +
           ui::Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("    ");
}
