// Stock documents: the five kinds (purchase, return, transfer, loss, overage) as one table, the
// lines of the document being entered ([临时货单]), a line's amount and the one write of a
// document with its stock postings.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

#include "core/docnumber.h"
#include "platform/text.h"

namespace db {
class Dataset;
}

enum class StockKind { Purchase, Return, Transfer, Loss, Overage };

// Which header amounts carry the document's total and the amount paid or received now.
enum class DocumentAmounts { None, Payable, Receivable };

// Everything a kind changes in the shared entry, save and print.
struct StockKindRow {
    StockKind kind;
    const char* name;  // [单据汇总].[类型] and [单据明细].[单据类型]: "进货"
    DocumentKind numbering;
    bool supplier;  // the counterparty is the supplier; otherwise "本单位"
    DocumentAmounts amounts;
    // On the chosen warehouse and the item's total stock: +1 or -1; the transfer's +1 is on its
    // receiving warehouse.
    int sign;
    bool issuing;  // the transfer: the issuing warehouse loses the quantity, the total stays
    // The remark's suffix: %1 the chosen (receiving) warehouse, %2 the issuing one.
    const char* remark;
    const char* question;      // asked before the save
    const char* title;         // the form's title
    const char* printTitle;    // the printed document's title
    const char* totalCaption;  // the total and the amount paid or received now, as messages
    const char* paidCaption;   // name them; empty where the document carries no money
    const char* pickerButton;  // the picker's button that takes an item
    const char* pickerHeader;  // the picker's header over the pending lines

    // Whether the document's total follows its lines (the purchase and the return).
    bool HasTotal() const { return amounts != DocumentAmounts::None; }
};

inline constexpr StockKindRow kStockKinds[] = {
    {StockKind::Purchase, "进货", DocumentKind::JH, true, DocumentAmounts::Payable, +1, false,
     ";进货仓库:%1", "确定保存进货单吗？", "采购进货", "采购进货单据", "应付帐款", "实付帐款",
     "采购", "商品采购清单"},
    {StockKind::Return, "退货", DocumentKind::TH, true, DocumentAmounts::Receivable, -1, false,
     ";退货仓库:%1", "确定保存退货单吗？", "采购退货", "采购退货单据", "应收帐款", "实收帐款",
     "退货", "商品退货清单"},
    {StockKind::Transfer, "调拨", DocumentKind::DB, false, DocumentAmounts::None, +1, true,
     ";从%2调入%1", "确定保存调拨单吗？", "库存调拨", "库存调拨单据", "", "", "调拨",
     "库存调拨清单"},
    {StockKind::Loss, "报损", DocumentKind::SY, false, DocumentAmounts::None, -1, false,
     ";报损仓库:%1", "确定保存损溢单吗？", "商品报损", "商品报损单据", "", "", "报损",
     "商品报损清单"},
    {StockKind::Overage, "报溢", DocumentKind::SY, false, DocumentAmounts::None, +1, false,
     ";报溢仓库:%1", "确定保存损溢单吗？", "商品报溢", "商品报溢单据", "", "", "报溢",
     "商品报溢清单"},
};

const StockKindRow& StockKindOf(StockKind kind);
// The table's texts are read with S (platform/text.h).

// The counterparty of the internal documents.
extern const QString kOwnUnit;  // "本单位"

// A line's amount: unit cost times quantity, rounded to cents (halves to even).
double LineAmount(double unitCost, double quantity);

// One line of a document, as [临时货单] holds it.
struct StockLine {
    QString code;
    QString name;
    QString unit;
    double unitCost = 0;
    double quantity = 0;
    double amount = 0;
    QVariant enteredAt;  // the moment the line was entered, as stored
};

// The lines a work table's dataset holds (the document's ADODS_tmphd, the picker's pending
// ADODS_tmpxzhd), first to last, without moving its current row; none when it is closed.
std::vector<StockLine> LinesOf(const db::Dataset& lines);

// Appends the lines to the document's lines ([临时货单]) in one transaction.
void AppendDocumentLines(const std::vector<StockLine>& lines);
// Replaces the document's lines ([临时货单]) with the rows of a saved document's lines
// ([单据明细], their values as stored), in one transaction; saved walks from its first row and
// is left there.
void LoadDocumentLines(db::Dataset& saved);

// What the form holds of a document when it is saved.
struct StockDocument {
    StockKind kind = StockKind::Purchase;
    QDate date;
    QString supplier;   // trimmed; used by the kinds with a supplier
    QString employee;   // trimmed
    QString remark;     // trimmed, without the warehouse suffix
    QString warehouse;  // trimmed: the chosen one, the transfer's receiving one
    QString issuing;    // trimmed: the transfer's issuing warehouse
    double total = 0;   // the form's total (payable or receivable)
    double paid = 0;    // paid or received now
};

// Writes a document in one transaction: its number (the next of its kind under the document's
// date) and the number's register row, the header, and per line its stock posting (PostStock,
// whatever the item's stock flag is now; the transfer's TransferStock) and the line's row. Returns the number. Throws with nothing written
// (DocumentNumberError when the date's numbers are used up).
QString WriteStockDocument(const StockDocument& doc, const std::vector<StockLine>& lines,
                           const QDateTime& now);
