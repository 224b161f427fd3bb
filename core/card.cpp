#include "core/card.h"

#include "core/zorvmsDM.h"
#include "platform/security/password.h"

QStringList MemberLevelNames() {
    db::Dataset& list = zorvmsDMForm->ADODS_list;
    list.Close();
    list.SetSQL(QStringLiteral("select [会员等级] from [会员等级]"));
    list.Open();
    QStringList names;
    for (list.First(); !list.Eof(); list.Next()) names << list.Fields(0).AsString();
    list.Close();
    return names;
}

MemberCard FindMemberCard(const QString& number) {
    db::Dataset& q = zorvmsDMForm->ADOQ_change;
    q.Close();
    q.SetSQL(QStringLiteral(
        "select rowid as [行号],[会员编号],[会员姓名],[会员卡类型],[密码],[储值卡余额] "
        "from [会员信息] where [会员编号]=:hybh order by rowid"));
    q.SetParam(QStringLiteral("hybh"), number);
    q.Open();
    MemberCard card;
    if (!q.IsEmpty()) {
        card.found = true;
        card.rowid = q.Fields(0).AsInteger();
        card.number = q.Fields(1).AsString();
        card.name = q.Fields(2).AsString();
        card.kind = q.Fields(3).AsString();
        card.password = q.Fields(4).AsString();
        card.balance = q.Fields(5).AsFloat();
    }
    q.Close();
    return card;
}

QString ProtectCardPassword(const QString& typed) {
    const QString entry = typed.trimmed();
    return entry.isEmpty() ? QString() : HashPassword(entry);
}

bool CardPasswordMatches(const QString& typed, const QString& stored) {
    const QString entry = typed.trimmed();
    if (stored.isEmpty()) return entry.isEmpty();
    if (entry.isEmpty()) return false;
    return VerifyPassword(entry, stored);
}
