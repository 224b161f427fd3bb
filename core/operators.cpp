/*
 * Reads, checks and stores operator passwords through the global data module, which must exist
 * before any call here. Checks start at StoredPassword, which returns no value for an unknown
 * name, so a missing operator stays distinct from one whose stored password is empty. Writes go
 * through SetOperatorPassword, which hashes first.
 */
#include "core/operators.h"

#include <optional>

#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/security/password.h"

namespace {

// The operator's stored password; none when no operator has the name.
std::optional<QString> StoredPassword(const QString& name) {
    db::Dataset& q = zorvmsDMForm->ADOQ_findsamery;
    // This query is shared, so the text is copied out before Close and no row stays open between
    // calls.
    db::Reopen(q, {{"czry", name}});
    std::optional<QString> stored;
    if (!q.IsEmpty()) stored = q.FieldByName(QStringLiteral("操作密码")).AsString();
    q.Close();
    return stored;
}

}  // namespace

QStringList OperatorNames() {
    return db::ReadTexts(zorvmsDMForm->mainADOC,
                         QStringLiteral("select [操作人员] from [操作人员]"));
}

bool OperatorExists(const QString& name) { return StoredPassword(name).has_value(); }

OperatorCheck CheckOperatorPassword(const QString& name, const QString& typed) {
    const std::optional<QString> stored = StoredPassword(name);
    if (!stored) return OperatorCheck::NoSuchOperator;
    return VerifyPassword(typed, *stored) ? OperatorCheck::Matches : OperatorCheck::WrongPassword;
}

bool OperatorPasswordMatches(const QString& name, const QString& typed) {
    return CheckOperatorPassword(name, typed) == OperatorCheck::Matches;
}

void SetOperatorPassword(const QString& name, const QString& password) {
    db::Run(zorvmsDMForm->mainADOC,
            QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"),
            {{"czmm", HashPassword(password)}, {"czry", name}});
}

void HashKeptOperatorPassword(const QString& name, const QString& typed) {
    const std::optional<QString> stored = StoredPassword(name);
    // Verifying again keeps a wrong typed text from replacing the stored password; a value already
    // hashed is left alone.
    if (stored && !IsHashed(*stored) && VerifyPassword(typed, *stored))
        SetOperatorPassword(name, typed);
}
