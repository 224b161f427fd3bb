// Member cards: the member levels, finding a card by the number typed for it, and how its
// password is stored and checked (the entry trimmed; an empty value means the card has no
// password and is never hashed).
#pragma once

#include <QString>
#include <QStringList>

// The names of the member levels, in table order.
QStringList MemberLevelNames();

struct MemberCard {
    bool found = false;
    qint64 rowid = 0;  // the row itself, so two numbers typed differently compare as rows
    QString number;
    QString name;
    QString kind;      // "折扣卡" or "储值卡"
    QString password;  // stored form
    double balance = 0;
};

// The first member whose [会员编号] equals the number (compared as the database compares
// text); found is false when none has it.
MemberCard FindMemberCard(const QString& number);

// The value to store for a typed card password: empty for an empty entry, else its hash.
QString ProtectCardPassword(const QString& typed);

// True when a typed entry opens a card with the stored value: a card without a password
// (empty or null) opens only with an empty entry; a value kept from before hashing matches
// equal text.
bool CardPasswordMatches(const QString& typed, const QString& stored);
