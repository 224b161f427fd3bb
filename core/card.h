// Member cards: the member levels, finding a card by the number typed for it, and how its
// password is stored and checked (the entry trimmed; an empty value means the card has no
// password and is never hashed). Code that needs a member's or a level's row reads it here,
// never [会员信息] or [会员等级] by hand.
#pragma once

#include <QDate>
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
    QString level;                     // [会员等级]
    qint64 points = 0;                 // [当前积分]
    bool earnsPoints = false;          // [消费积分]: spending earns points
    double spent = 0;                  // [累计消费金额]
    bool storedValueDiscount = false;  // [储值卡打折]: a stored-value card gets the level's ratios
    QString status;                    // [当前状态], "停用" when the card is stopped
    bool permanent = false;            // [永久会员]: never expires
    QDate expiry;                      // [有效日期]; invalid when not readable as a date
    QString phone;                     // [电话]
    bool IsDiscountCard() const { return kind == QStringLiteral("折扣卡"); }
    bool IsStoredValueCard() const { return kind == QStringLiteral("储值卡"); }
};

// The first member whose [会员编号] equals the number (compared as the database compares
// text); found is false when none has it.
MemberCard FindMemberCard(const QString& number);

// A member level's row; found is false when there is no level of that name.
struct MemberLevel {
    bool found = false;
    double goodsRatio = 1;  // [商品打折]
    double roomRatio = 1;   // [房间费打折]
    bool limited = false;   // [限制使用]: the card may be used only so many times a day
    qint64 dailyUses = 0;   // [限制次数]
};
MemberLevel ReadMemberLevel(const QString& level);

// The value to store for a typed card password: empty for an empty entry, else its hash.
QString ProtectCardPassword(const QString& typed);

// True when a typed entry opens a card with the stored value: a card without a password
// (empty or null) opens only with an empty entry; a value kept from before hashing matches
// equal text.
bool CardPasswordMatches(const QString& typed, const QString& stored);
