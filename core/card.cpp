/*
 * Reads member levels and member cards from the database into plain structs, and handles card
 * passwords in their typed and stored forms. A lookup that finds no row returns the struct with
 * its defaults, so callers test found first. Storing and checking a password trim the entry alike,
 * so blanks around it make no difference.
 */
#include "core/card.h"

#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/security/password.h"

QStringList MemberLevelNames() {
    return db::ReadTexts(zorvmsDMForm->mainADOC,
                         QStringLiteral("select [会员等级] from [会员等级]"));
}

MemberCard FindMemberCard(const QString& number) {
    db::Dataset q(
        &zorvmsDMForm->mainADOC,
        QStringLiteral(
            "select rowid as [行号],[会员编号],[会员姓名],[会员卡类型],[密码],[储值卡余额],"
            "[会员等级],[当前积分],[消费积分],[累计消费金额],[储值卡打折],[当前状态],[永久会员],"
            "[有效日期],[电话] from [会员信息] where [会员编号]=:hybh order by rowid"));
    db::Reopen(q, {{"hybh", number}});
    MemberCard card;
    if (!q.IsEmpty()) {
        card.found = true;
        // Fields are taken by position, so these indexes must follow the column order of the
        // select above.
        card.rowid = q.Fields(0).AsInteger();
        card.number = q.Fields(1).AsString();
        card.name = q.Fields(2).AsString();
        card.kind = q.Fields(3).AsString();
        card.password = q.Fields(4).AsString();
        card.balance = q.Fields(5).AsFloat();
        card.level = q.Fields(6).AsString();
        card.points = q.Fields(7).AsInteger();
        card.earnsPoints = q.Fields(8).AsBoolean();
        card.spent = q.Fields(9).AsFloat();
        card.storedValueDiscount = q.Fields(10).AsBoolean();
        card.status = q.Fields(11).AsString();
        card.permanent = q.Fields(12).AsBoolean();
        card.expiry = db::ParseDateTime(q.Fields(13).AsString()).date();
        card.phone = q.Fields(14).AsString();
    }
    return card;
}

MemberLevel ReadMemberLevel(const QString& level) {
    db::Dataset& q = db::Reopen(zorvmsDMForm->ADOQ_hydjxx, {{"hydj", level}});
    MemberLevel row;
    if (!q.IsEmpty()) {
        row.found = true;
        row.goodsRatio = q.FieldByName(QStringLiteral("商品打折")).AsFloat();
        row.roomRatio = q.FieldByName(QStringLiteral("房间费打折")).AsFloat();
        row.limited = q.FieldByName(QStringLiteral("限制使用")).AsBoolean();
        row.dailyUses = q.FieldByName(QStringLiteral("限制次数")).AsInteger();
    }
    // The query belongs to the data module and is shared, so it is closed once its values are
    // copied out. With no row, both ratios stay 1.
    q.Close();
    return row;
}

QString ProtectCardPassword(const QString& typed) {
    const QString entry = typed.trimmed();
    return entry.isEmpty() ? QString() : HashPassword(entry);
}

bool CardPasswordMatches(const QString& typed, const QString& stored) {
    const QString entry = typed.trimmed();
    // Empty values are settled before VerifyPassword: an entry of blanks opens a card with an
    // empty stored value and is refused by any other.
    if (stored.isEmpty()) return entry.isEmpty();
    if (entry.isEmpty()) return false;
    return VerifyPassword(entry, stored);
}
