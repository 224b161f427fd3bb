// Writes of stored value outside the till: a recharge (the card's balance, the recharge row
// and its row among the day's takings) and a transfer between two cards (the two transfer
// rows and both balances), each in one transaction.
#pragma once

#include <QDateTime>

#include "core/card.h"

// What the recharge dialog collects.
struct Recharge {
    MemberCard card;      // the card, found by its number (row id, number, holder)
    double paid = 0;      // cash taken, rounded to cents
    double credited = 0;  // what the card gains, rounded to cents
    QDateTime now;
};

// Writes the recharge in one transaction and gives the card's new balance: the balance as
// stored now + the credited amount; the [会员充值] row; the [结帐单] row of status "充值卡充值"
// under the next "ZD" number. Throws with nothing written when a statement fails.
double WriteRecharge(const Recharge& r);

// What the transfer dialog collects.
struct CardTransfer {
    MemberCard sender;
    MemberCard receiver;
    double amount = 0;  // above 0, rounded to cents
    QDateTime now;
};

// Writes the transfer in one transaction: the rows "转出" −amount of the sender and "转入"
// +amount of the receiver, then each balance as stored now moved by its amount. Throws with
// nothing written when a statement fails.
void WriteCardTransfer(const CardTransfer& t);
