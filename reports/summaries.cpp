/*
 * Builds the stored tables behind the reports: source rows of a window are read, totalled or
 * converted, and written over the table's previous content through Refill. Date totals are summed
 * by SQLite, while goods, commission and finance rows are computed in memory. Where rows are
 * grouped in memory, FirstSeen keeps them in reading order, so the order of the source query
 * decides the order of the report. The tables hold no trace of the window they were built for, so
 * a new run with other arguments simply replaces the last result.
 */
#include "reports/summaries.h"

#include <QHash>
#include <numeric>

#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/filter.h"
#include "platform/db/money.h"
#include "platform/db/nocase.h"
#include "platform/db/refill.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace {

// Looked up at each call through the global data module, which must exist before any function here
// runs.
db::Connection& Db() { return zorvmsDMForm->mainADOC; }

// Rows of a summary in the order their key was first seen, found by key. Keys compare as the
// database compares its text columns (NOCASE), so two spellings of one key share a row.
template <class Row>
class FirstSeen {
public:
    // The row of the key, added (from make) when the key is new.
    template <class Make>
    Row& At(const QVariant& keyValue, Make make) {
        // With keys "ab1" and then "AB1" both calls reach one row, and make runs only for the
        // first, so the row keeps the spelling met first.
        const QString key = db::NocaseKey(db::AsString(keyValue));
        auto it = index_.constFind(key);
        if (it != index_.constEnd()) return rows_[size_t(*it)];
        // The size before push_back is the position the new row will take, so the index must be
        // filled first; after the push it would point one too far.
        index_.insert(key, int(rows_.size()));
        rows_.push_back(make());
        // The reference points into the vector, and a later At that adds a row may move the
        // storage, so callers must finish with it before the next call.
        return rows_.back();
    }
    const std::vector<Row>& Rows() const { return rows_; }

private:
    // Holds positions in rows_, not pointers, because positions stay valid when the vector grows.
    QHash<QString, int> index_;
    std::vector<Row> rows_;
};

// A quantity total to 4 decimals, so that lines that cancel leave exactly 0.
double RoundQuantity(double q) { return money::Round(q * 100) / 100; }

// Empties the table and writes the rows through the insert, in one transaction.
template <class Rows, class ParamsOf>
void Refill(const char* table, const char* insert, const Rows& rows, ParamsOf paramsOf) {
    db::Refill(Db(), QString::fromUtf8(table), QString::fromUtf8(insert), rows, paramsOf);
}

// The [附加说明] of each type name of a type catalogue, that of its first row in table order,
// by the name's NOCASE key (as "[类型名称]=name" finds it: a row without a name never).
QHash<QString, QString> DescriptionsOf(const char* catalogue) {
    db::Dataset types(
        &Db(),
        QStringLiteral("select [类型名称],[附加说明] from [%1]").arg(QString::fromUtf8(catalogue)));
    types.Open();
    QHash<QString, QString> descriptions;
    for (int r = 0; r < types.RecordCount(); ++r) {
        const QVariant name = types.ValueAt(r, 0);
        if (db::IsNull(name)) continue;
        const QString key = db::NocaseKey(db::AsString(name));
        // QHash::insert would overwrite an existing entry, so this check is what keeps the first
        // row's text for a repeated name.
        if (!descriptions.contains(key))
            descriptions.insert(key, db::AsString(types.ValueAt(r, 1)));
    }
    return descriptions;
}

// 0, 1, ... for each row of the dataset.
std::vector<int> RowNumbers(const db::Dataset& rows) {
    // The numbers let Refill walk a plain container while its callback reads the cells from the
    // dataset, which must stay open until the refill is done.
    std::vector<int> numbers(size_t(rows.RecordCount()));
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

// The order is fixed by RebuildDateTotals, whose sum(i) reads result column i + 1 because column 0
// is the date. "现金" has index 4 here, so it arrives in column 5 and is bound to xj by sum(4). A
// column moved here must be moved there too.
const char* const kMoneyColumns[] = {"消费金额", "优惠金额", "实收金额", "签单/抹零",
                                     "现金",     "储值卡",   "代金券",   "信用卡"};

}  // namespace

// An empty state takes the bills of every state. Both dates are inclusive, and a window without
// bills yields no group, so the table ends up empty.
void RebuildDateTotals(const QDate& first, const QDate& last, const QString& state) {
    // One row per date, summed by SQLite as the bills are met: the window walks the index on
    // [收款日期], so each date's bills are added in table order, as one by one in a loop. The
    // dates come in the order their first bill was met.
    QString sql = QStringLiteral("select [收款日期]");
    for (const char* column : kMoneyColumns)
        sql += QStringLiteral(",sum([%1])").arg(QString::fromUtf8(column));
    sql += QStringLiteral(" from [结帐单] where [收款日期]>=:time1 and [收款日期]<=:time2");
    db::Params params = {{"time1", first}, {"time2", last}};
    if (!state.isEmpty()) {
        sql += QStringLiteral(" and [结帐状态]=:zt");
        params.push_back({"zt", state});
    }
    // The lowest rowid of each date decides the order, not the date itself: if a bill of the 3rd
    // has a lower rowid than every bill of the 2nd, the 3rd comes first.
    sql += QStringLiteral(" group by [收款日期] order by min(rowid)");
    db::Dataset totals(&Db(), sql);
    db::Reopen(totals, params);

    // The totals dataset is still open here, since the callback reads its cells while the rows are
    // written.
    Refill("月营业报表",
           "insert into [月营业报表] ([结算日期],[消费金额],[优惠金额],[实收金额],[签单/抹零],"
           "[现金],[储值卡],[代金券],[信用卡]) values(:jsrq,:xfje,:yhje,:ssje,:jdml,:xj,:czk,:djq,"
           ":xyk)",
           RowNumbers(totals), [&](int r) {
               // A sum over no value (every one null) is 0.
               const auto sum = [&](int i) { return db::AsFloat(totals.ValueAt(r, i + 1)); };
               return db::Params{{"jsrq", totals.ValueAt(r, 0)},
                                 {"xfje", sum(0)},
                                 {"yhje", sum(1)},
                                 {"ssje", sum(2)},
                                 {"jdml", sum(3)},
                                 {"xj", sum(4)},
                                 {"czk", sum(5)},
                                 {"djq", sum(6)},
                                 {"xyk", sum(7)}};
           });
}

// The window is inclusive at both ends and compares the entry time of each line. A blank or
// all-space name takes every item, and any other name keeps the items that contain it.
void RebuildGoodsSummary(const QDateTime& from, const QDateTime& to, const QString& name) {
    // In SQL a null item fails the <> test as well, so lines without an item name are left out
    // along with the opening fee.
    db::Dataset lines(&Db(),
                      QStringLiteral("select [消费项目],[消费数量],[应收金额] from [结帐清单] "
                                     "where [入帐时间]>=:begintime and [入帐时间]<=:endtime "
                                     "and [消费项目]<>'初始费用'"));
    db::Reopen(lines, {{"begintime", from}, {"endtime", to}});
    const QString typed = name.trimmed();
    if (!typed.isEmpty()) {
        // The name is filtered on the open dataset, not in the SQL, and has to be set before the
        // loop below so that only matching lines are summed.
        lines.SetFilter(db::FilterContains(QStringLiteral("消费项目"), typed));
        lines.SetFiltered(true);
    }

    struct ItemRow {
        QVariant item;
        double quantity = 0;
        double amount = 0;
    };
    FirstSeen<ItemRow> items;
    for (int r = 0; r < lines.RecordCount(); ++r) {
        const QVariant item = lines.ValueAt(r, 0);
        // The item text of the first line met becomes the one shown for every spelling of that
        // item.
        ItemRow& row = items.At(item, [&] { return ItemRow{item}; });
        row.quantity += db::AsFloat(lines.ValueAt(r, 1));
        row.amount += db::AsFloat(lines.ValueAt(r, 2));
    }
    lines.Close();

    Refill("商品消费汇总",
           "insert into [商品消费汇总] ([消费项目],[销售数量],[销售单价],[销售金额]) "
           "values(:xfxm,:xssl,:xsdj,:xsje)",
           items.Rows(), [](const ItemRow& row) {
               // Rounding comes before the zero test because 0.1 + 0.2 - 0.3 leaves a tiny
               // remainder in floating point, and dividing by it would give a huge price. A
               // quantity of 3 sold for 25.00 gives the price 8.33. If quantities of 2 and -2
               // leave an amount of 5.00, the quantity is 0 and the price is the amount itself,
               // 5.00.
               const double quantity = RoundQuantity(row.quantity);
               const double price =
                   quantity != 0 ? money::Round(row.amount / quantity) : row.amount;
               return db::Params{
                   {"xfxm", row.item}, {"xssl", quantity}, {"xsdj", price}, {"xsje", row.amount}};
           });
}

// For kind 1 the rate is money per unit, and price and ratio play no part: quantity 2 at rate 15
// gives 30. For other kinds the rate is a share of the discounted price: 100 * 2 * 0.8 * 0.1 gives
// 16. The result is not rounded; both callers do that.
double CommissionPiece(int kind, double price, double quantity, double ratio, double rate) {
    return kind == 1 ? quantity * rate : price * quantity * ratio * rate;
}

// Writes one row per technician and also returns the same rows in the same order, so a caller need
// not read the table back.
std::vector<CommissionTotal> RebuildCommissionSummary(const QDateTime& from, const QDateTime& to) {
    // [技师编号],[技师姓名],[服务项目],[打折比例],[提成比例],[数量],[消费金额],[提成类别]
    db::Dataset& records = zorvmsDMForm->ADOQ_ygtchz;
    db::Reopen(records, {{"begintime", from}, {"endtime", to}});
    FirstSeen<CommissionTotal> totals;
    for (int r = 0; r < records.RecordCount(); ++r) {
        // Records are grouped by technician number alone, and the name is taken from the first
        // record of that number.
        CommissionTotal& row = totals.At(records.ValueAt(r, 0), [&] {
            return CommissionTotal{db::AsString(records.ValueAt(r, 0)),
                                   db::AsString(records.ValueAt(r, 1)), 0};
        });
        const double piece =
            CommissionPiece(int(db::AsInteger(records.ValueAt(r, 7))),
                            db::AsFloat(records.ValueAt(r, 6)), db::AsFloat(records.ValueAt(r, 5)),
                            db::AsFloat(records.ValueAt(r, 3)), db::AsFloat(records.ValueAt(r, 4)));
        // The total is rounded after every piece, not once at the end: three pieces of 0.004 leave
        // 0.00, where a single final rounding would give 0.01. The detail table likewise rounds
        // each piece.
        row.amount = money::Round(row.amount + piece);
    }
    records.Close();

    Refill("员工提成汇总",
           "insert into [员工提成汇总] ([技师编号],[技师姓名],[提成金额]) "
           "values(:jsbh,:jsxm,:tcje)",
           totals.Rows(), [](const CommissionTotal& row) {
               return db::Params{{"jsbh", row.number}, {"jsxm", row.name}, {"tcje", row.amount}};
           });
    return totals.Rows();
}

// Writes one row per service record without grouping. The table holds a single technician at a
// time, since each call replaces what the last one wrote.
void RebuildCommissionDetail(const QString& technician, const QDateTime& from,
                             const QDateTime& to) {
    // [提成比例],[打折比例],[服务时间],[服务项目],[数量],[消费金额],[提成类别]
    db::Dataset& records = zorvmsDMForm->ADOQ_ygtcmx;
    db::Reopen(records, {{"jsbh", technician}, {"begintime", from}, {"endtime", to}});
    struct DetailRow {
        QVariant time;
        QVariant item;
        bool fixed;
        double total;
        double rate;
        double amount;
    };
    std::vector<DetailRow> rows;
    rows.reserve(size_t(records.RecordCount()));
    for (int r = 0; r < records.RecordCount(); ++r) {
        // The column order differs from the summary query: the commission rate is column 0 and the
        // discount ratio column 1 here, against 4 and 3 there. Swapping them would leave the
        // commission unchanged but spoil the total below, which uses the ratio alone.
        const double rate = db::AsFloat(records.ValueAt(r, 0));
        const double ratio = db::AsFloat(records.ValueAt(r, 1));
        const double quantity = db::AsFloat(records.ValueAt(r, 4));
        const double price = db::AsFloat(records.ValueAt(r, 5));
        const int kind = int(db::AsInteger(records.ValueAt(r, 6)));
        // The total is worked out the same way for both kinds, but a fixed commission stores rate
        // 0 because its rate is an amount, not a share. Price 100, quantity 2, ratio 0.8 and rate
        // 15 of kind 1 give total 160, rate 0 and amount 30.
        rows.push_back({records.ValueAt(r, 2), records.ValueAt(r, 3), kind == 1,
                        money::Round(price * quantity * ratio), kind == 1 ? 0 : rate,
                        money::Round(CommissionPiece(kind, price, quantity, ratio, rate))});
    }
    records.Close();

    Refill("员工提成明细",
           "insert into [员工提成明细] ([服务时间],[服务项目],[提成类型],[消费总额],[提成比例],"
           "[提成金额]) values(:fwsj,:fwxm,:tclx,:xfze,:tcbl,:tcje)",
           rows, [](const DetailRow& row) {
               return db::Params{{"fwsj", row.time},
                                 {"fwxm", row.item},
                                 {"tclx", row.fixed ? QStringLiteral("按金额提成")
                                                    : QStringLiteral("按比例提成")},
                                 {"xfze", row.total},
                                 {"tcbl", row.rate},
                                 {"tcje", row.amount}};
           });
}

// One transaction covers both deletes, so the summary and the detail are emptied together or not
// at all.
void ClearCommissionTables() {
    db::Transaction tx(Db());
    db::Run(Db(), QStringLiteral("delete from [员工提成汇总]"));
    db::Run(Db(), QStringLiteral("delete from [员工提成明细]"));
    tx.Commit();
}

// Sums the entries per item name and adds the description from the catalogue of the row's kind.
// Both dates are inclusive.
void RebuildFinanceSummary(const QDate& first, const QDate& last, const QString& kind) {
    QString sql = QStringLiteral(
        "select [项目名称],[项目类型],[金额] from [费用收入] where [日期]>=:time1 and "
        "[日期]<=:time2");
    db::Params params = {{"time1", first}, {"time2", last}};
    // Only these two exact texts narrow the query; any other value, an empty one included, takes
    // expenses and income together.
    if (kind == QStringLiteral("费用") || kind == QStringLiteral("收入")) {
        sql += QStringLiteral(" and [项目类型]=:xmlx");
        params.push_back({"xmlx", kind});
    }
    // Newest entries come first, and FirstSeen keeps that order, so the summary starts with the
    // most recently used item. The rowid settles the order within one date.
    sql += QStringLiteral(" order by [日期] desc, rowid desc");
    db::Dataset entries(&Db(), sql);
    db::Reopen(entries, params);

    struct TypeRow {
        QVariant name;
        QVariant kind;
        double total = 0;
    };
    FirstSeen<TypeRow> types;
    for (int r = 0; r < entries.RecordCount(); ++r) {
        const QVariant name = entries.ValueAt(r, 0);
        TypeRow& row = types.At(name, [&] { return TypeRow{name, entries.ValueAt(r, 1)}; });
        // Added up unrounded and rounded once when the row is written, unlike the commission
        // totals.
        row.total += db::AsFloat(entries.ValueAt(r, 2));
    }
    entries.Close();

    // Each catalogue is read once, not once per row.
    const QHash<QString, QString> expenses = DescriptionsOf("费用项目");
    const QHash<QString, QString> incomes = DescriptionsOf("收入项目");
    Refill(
        "费用收入汇总",
        "insert into [费用收入汇总] ([项目名称],[总金额],[项目类型],[附加说明]) "
        "values(:xmmc,:zje,:xmlx,:fjsm)",
        types.Rows(), [&](const TypeRow& row) {
            // Any kind other than "费用" is looked up among the income items. A name that is not in
            // the catalogue gets an empty description, as QHash::value returns a default string.
            const bool expense = db::AsString(row.kind) == QStringLiteral("费用");
            const QString description =
                db::IsNull(row.name)
                    ? QString()
                    : (expense ? expenses : incomes).value(db::NocaseKey(db::AsString(row.name)));
            return db::Params{{"xmmc", row.name},
                              {"zje", money::Round(row.total)},
                              {"xmlx", row.kind},
                              {"fjsm", description}};
        });
}
