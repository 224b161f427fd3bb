// Document numbering: the next bill, settlement or stock-document number of a day, such as
// "KD202403050001" (two-letter prefix, date as yyyymmdd, four-digit daily sequence).
#pragma once

#include <QDate>
#include <QString>
#include <stdexcept>

// A day's sequence of a prefix is used up (9999 numbers): no number is given out, so numbers
// never wrap round and repeat.
class DocumentNumberError : public std::runtime_error {
public:
    explicit DocumentNumberError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The highest sequence a day can hold.
inline constexpr int kMaxDailyDocumentNumber = 9999;

// The kinds of numbered document, each named by its prefix.
enum class DocumentKind {
    KD,  // open bills
    ZD,  // settlements and stored-value recharges (one sequence)
    JH,  // purchase receipts
    TH,  // purchase returns
    DB,  // stock transfers
    SY,  // loss and overage documents (one sequence for both)
};

// Where a kind's numbers are counted: the rows of table whose dateColumn holds the date, their
// numbers in numberColumn. Bills and settlements count in their own tables; each stock
// document kind has a register of the numbers it issued.
struct DocumentKindRow {
    DocumentKind kind;
    const char* prefix;
    const char* table;
    const char* numberColumn;
    const char* dateColumn;
};

inline constexpr DocumentKindRow kDocumentKinds[] = {
    {DocumentKind::KD, "KD", "顾客开单", "帐单号", "进店日期"},
    {DocumentKind::ZD, "ZD", "结帐单", "帐单号", "收款日期"},
    {DocumentKind::JH, "JH", "进货单号", "单据号", "开单日期"},
    {DocumentKind::TH, "TH", "退货单号", "单据号", "开单日期"},
    {DocumentKind::DB, "DB", "调拨单号", "单据号", "开单日期"},
    {DocumentKind::SY, "SY", "损溢单号", "单据号", "开单日期"},
};

const DocumentKindRow& DocumentKindOf(DocumentKind kind);

// The next number of the kind for date: one more than the sequence (characters 11 to 14) of
// the highest number counted under date, or 1 for the first of that day; the number carries
// the same date. Bills and settlements pass today, a stock document its document date.
// Throws DocumentNumberError when the day already holds 9999 numbers or its highest number
// has no readable sequence. Call it inside the transaction that writes the number.
QString NextDocumentNumber(DocumentKind kind, const QDate& date);
