/*
 * Turns entered lines into a saved stock document and moves lines in and out of the work table
 * [临时货单]. A row of kStockKinds steers the writing: it decides the counterparty, which amounts are
 * filled, the sign of the stock movement and whether two warehouses take part. LinesOf gives the
 * lines as values, and WriteStockDocument stores number, summary, stock and details in one
 * transaction. Each function that writes commits as its last database write, so an exception on
 * the way leaves the tables as they were.
 */
#include "goods/stockdoc.h"

#include <stdexcept>

#include "core/login.h"
#include "core/stock.h"
#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/text.h"

const QString kOwnUnit = QStringLiteral("本单位");

namespace {

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

QString Bracketed(const char* name) {
    return QLatin1Char('[') + QString::fromUtf8(name) + QLatin1Char(']');
}

// Enters the number in its kind's register under the document's date.
void RegisterNumber(DocumentKind numbering, const QString& number, const QDate& date) {
    const DocumentKindRow& k = DocumentKindOf(numbering);
    db::Run(Db(),
            QStringLiteral("insert into %1 (%2,%3) values(:kdrq,:djh)")
                .arg(Bracketed(k.table), Bracketed(k.dateColumn), Bracketed(k.numberColumn)),
            {{"kdrq", date}, {"djh", number}});
}

// The warehouses the document names, after its remark.
QString RemarkSuffix(const StockKindRow& k, const StockDocument& doc) {
    const QString suffix = S(k.remark);
    // The lowest placeholder takes the document's warehouse, the next one the issuing warehouse.
    // Both are passed in one call so that a percent sign and digit inside a warehouse name are not
    // taken for a placeholder.
    return k.issuing ? suffix.arg(doc.warehouse, doc.issuing) : suffix.arg(doc.warehouse);
}

// The insert of one line of the document being entered ([临时货单]).
const QString kWorkLineInsert = QStringLiteral(
    "insert into [临时货单] ([项目编码],[项目名称],[单位],[单价],[数量],[金额],"
    "[当前时间]) values(:xmbm,:xmmc,:dw,:dj,:sl,:je,:sj)");

// A line's values under the names the line inserts use.
db::Params LineParams(const StockLine& line) {
    return {{"xmbm", line.code},   {"xmmc", line.name},   {"dw", line.unit},
            {"dj", line.unitCost}, {"sl", line.quantity}, {"je", line.amount},
            {"sj", line.enteredAt}};
}

}  // namespace

const StockKindRow& StockKindOf(StockKind kind) {
    for (const StockKindRow& row : kStockKinds)
        if (row.kind == kind) return row;
    throw std::invalid_argument("stock kind without a row in kStockKinds");
}

double LineAmount(double unitCost, double quantity) { return money::Round(unitCost * quantity); }

std::vector<StockLine> LinesOf(const db::Dataset& ds) {
    std::vector<StockLine> lines;
    // A closed dataset counts as a document without lines. Rows are read by index below, so the
    // grid's current row does not move.
    if (!ds.Active()) return lines;
    const auto at = [&ds](int row, const char* column) {
        return ds.ValueAt(row, ds.FieldIndex(QString::fromUtf8(column)));
    };
    for (int r = 0; r < ds.RecordCount(); ++r)
        lines.push_back({db::AsString(at(r, "项目编码")), db::AsString(at(r, "项目名称")),
                         db::AsString(at(r, "单位")), db::AsFloat(at(r, "单价")),
                         db::AsFloat(at(r, "数量")), db::AsFloat(at(r, "金额")),
                         at(r, "当前时间")});
    return lines;
}

// Adds to the lines already in the work table, unlike LoadDocumentLines, which replaces them.
// Either all the lines go in or none.
void AppendDocumentLines(const std::vector<StockLine>& lines) {
    db::Transaction tx(Db());
    for (const StockLine& line : lines) db::Run(Db(), kWorkLineInsert, LineParams(line));
    tx.Commit();
}

void LoadDocumentLines(db::Dataset& saved) {
    db::Transaction tx(Db());
    // Emptied inside the transaction: if copying fails, the lines entered before are still there.
    db::Run(Db(), QStringLiteral("delete from [临时货单]"));
    const auto value = [&saved](const char* column) {
        return saved.FieldByName(QString::fromUtf8(column)).Value();
    };
    // Values are copied as the dataset holds them, without the conversions of StockLine. The saved
    // column [时间] returns to the work table as [当前时间].
    for (saved.First(); !saved.Eof(); saved.Next())
        db::Run(Db(), kWorkLineInsert,
                {{"xmbm", value("项目编码")},
                 {"xmmc", value("项目名称")},
                 {"dw", value("单位")},
                 {"dj", value("单价")},
                 {"sl", value("数量")},
                 {"je", value("金额")},
                 {"sj", value("时间")}});
    tx.Commit();
    // The loop leaves the dataset past its end, so it is put back on the first row.
    saved.First();
}

QString WriteStockDocument(const StockDocument& doc, const std::vector<StockLine>& lines,
                           const QDateTime& now) {
    const StockKindRow& k = StockKindOf(doc.kind);
    const QString kindName = S(k.name);
    // Kinds without a supplier are booked under the own unit's name. This keeps them out of the
    // supplier register's deletion by name.
    const QString counterparty = k.supplier ? doc.supplier : kOwnUnit;
    // A payable document with a total of 100 and 60 paid stores 100 and 60 in the payable pair and
    // 0 in the receivable pair. A kind that is neither stores four zeros.
    const bool payable = k.amounts == DocumentAmounts::Payable;
    const bool receivable = k.amounts == DocumentAmounts::Receivable;

    db::Transaction tx(Db());
    // The number is drawn and registered in the document's own transaction, so a document that
    // fails leaves no entry in the number register.
    const QString number = NextDocumentNumber(k.numbering, doc.date);
    RegisterNumber(k.numbering, number, doc.date);
    db::Run(Db(),
            QStringLiteral("insert into [单据汇总] ([日期],[单号],[类型],[单位名称],[经手员工],"
                           "[应付帐款],[已付帐款],[应收帐款],[已收帐款],[记录人],[登记时间],"
                           "[备注]) values(:rq,:dh,:lx,:dwmc,:jsyg,:yfzk,:efzk,:yszk,:eszk,:jlr,"
                           ":djsj,:bz)"),
            {{"rq", doc.date},
             {"dh", number},
             {"lx", kindName},
             {"dwmc", counterparty},
             {"jsyg", doc.employee},
             {"yfzk", payable ? doc.total : 0.0},
             {"efzk", payable ? doc.paid : 0.0},
             {"yszk", receivable ? doc.total : 0.0},
             {"eszk", receivable ? doc.paid : 0.0},
             {"jlr", CurrentOperator},
             {"djsj", now},
             {"bz", doc.remark + RemarkSuffix(k, doc)}});
    for (const StockLine& line : lines) {
        // The sign applies to the stock movement only. With a sign of -1 a line of 3 lowers the
        // stock by 3 but is saved as 3, and a line of -3 raises it by 3.
        const double quantity = k.sign * line.quantity;
        // A kind with an issuing warehouse moves the goods between two warehouses; the others post
        // to the document's warehouse alone.
        if (k.issuing)
            TransferStock(line.code, doc.issuing, doc.warehouse, quantity);
        else
            PostStock(line.code, doc.warehouse, quantity, Unstocked::IsPosted);
        db::Params params = LineParams(line);
        // Number, kind and counterparty are repeated on each line, which lets the stock query sum
        // by kind from the details alone.
        params.insert(params.end(), {{"hdbh", number}, {"djlx", kindName}, {"dwmc", counterparty}});
        db::Run(
            Db(),
            QStringLiteral("insert into [单据明细] ([货单编号],[单据类型],[项目编码],[项目名称],"
                           "[单位],[单价],[数量],[金额],[时间],[单位名称]) values(:hdbh,:djlx,"
                           ":xmbm,:xmmc,:dw,:dj,:sl,:je,:sj,:dwmc)"),
            params);
    }
    // Stock, summary and details become visible together; the number is returned only once they
    // are stored.
    tx.Commit();
    return number;
}
