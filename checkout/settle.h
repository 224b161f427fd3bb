// Settlement: turns a checked-out bill into a settled bill with its lines, takes the goods
// from stock, frees the technicians and the tags, closes the open bill, debits a stored-value
// card and books the member's spending and points, all in one transaction. What the screen
// does after the commit (tiles, the hung-bill window, the receipt) is the checkout form's.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "checkout/figures.h"

// The state a settled bill is left in: paid, or one of the checkout form's three boxes.
enum class BillState { Paid, OnAccount, Free, Cancelled };

// "挂帐", "免费", "退单" or "已结帐".
QString BillStateText(BillState state);

// What a settlement reads of the checkout form: its figures, its state and its boxes.
struct SettlementInput {
    CheckoutFigures figures;
    BillState state = BillState::Paid;
    QString memo;  // the settlement memo as typed
    QString openBillNo;
    QString tagNo;
    QDateTime arrivalTime;
    double signedDiscount = 0;
    QString signerName;
    int settleMode = 0;  // 0 checkout of an open bill, 1 settlement of a bill on account

    bool IsMember() const { return figures.card != CardKind::None; }
    const QString& CardNo() const { return figures.memberNo; }
};

// The payment columns of a settled bill.
struct PaymentColumns {
    QString method;          // [收款方式]
    double deposit = 0;      // [押金]
    double received = 0;     // [实收金额]
    double cash = 0;         // [现金]
    double storedValue = 0;  // [储值卡]
    double voucher = 0;      // [代金券]
    double creditCard = 0;   // [信用卡]
    QString creditCardNo;    // [信用卡号]
    QString status;          // [结帐状态]
    QString memo;            // [结帐备注], "*" when empty
    // The stored-value card pays: its balance is lowered by cardDebit.
    bool debitCard = false;
    double cardDebit = 0;
    // The hung-bill update of a combined payment also writes the voucher and card parts.
    bool combined = false;
};

// The columns "直接结帐" writes for the checkout form's figures (cash or stored value, or a
// state box), in both settlement modes.
PaymentColumns DirectPayment(const SettlementInput& in);

// What a written settlement leaves for the screen, applied after the commit.
struct SettlementResult {
    QString settlementNo;  // the number the bill was written under
    struct Tag {
        QString tag;
        int picture;  // 0 available, 2 reserved
    };
    std::vector<Tag> releasedTags;
};

// Writes the settlement in one transaction: the card debit (refused unless exactly one
// member row changes), the settled bill (a new one, or in hung-bill mode the update of a
// bill still on account), its lines with sales, stock and technicians, the tags, the open
// bill's rows and lines, and the member's spending and points. Reads the lines from the work
// table. Throws, with nothing written, when any statement fails.
SettlementResult WriteSettlement(const SettlementInput& in, const PaymentColumns& pay);

// A stored-value card's balance as now stored; false for any other card or guest.
bool StoredCardBalance(const QString& cardNo, double* balance);
bool StoredValueBalance(const SettlementInput& in, double* balance);
