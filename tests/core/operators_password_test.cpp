// The one check of an operator's password, shared by login, re-login, the password change
// and the signer of a discount; and storing a new one.
#include <gtest/gtest.h>

#include "core/login.h"
#include "core/operators.h"
#include "core/schema.h"
#include "platform/security/password.h"
#include "support/fixture.h"

namespace {

using testsupport::AppFixture;

class OperatorPassword : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        AddOperator(QStringLiteral("小王"), QStringLiteral("Pass 1"));
        // Rows kept from before passwords were hashed: a text, and no password at all.
        Exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values('老张','abc')"));
        Exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values('老李','')"));
    }
    QString Stored(const QString& name) {
        return Scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=?1"),
                      {name})
            .toString();
    }
};

TEST_F(OperatorPassword, MatchesOnlyTheTextAsTyped) {
    const struct {
        const char* name;
        const char* typed;
        bool matches;
        bool unknown = false;  // no operator has the name
    } cases[] = {
        {"小王", "Pass 1", true},   {"小王", "pass 1", false},  // case counts
        {"小王", " Pass 1", false},                             // blanks are part of what is typed
        {"小王", "Pass", false},    {"小王", "", false},
        {"老张", "abc", true},  // a value kept from before hashing matches equal text
        {"老张", "ABC", false},     {"老张", "", false},
        {"老李", "", true},  // no password kept: only an empty entry
        {"老李", "abc", false},     {"无此人", "", false, true},  // unknown operator
        {"", "", false, true},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name), typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(OperatorPasswordMatches(name, typed), c.matches)
            << c.name << " / '" << c.typed << "'";
        EXPECT_EQ(CheckOperatorPassword(name, typed), c.unknown   ? OperatorCheck::NoSuchOperator
                                                      : c.matches ? OperatorCheck::Matches
                                                                  : OperatorCheck::WrongPassword)
            << c.name << " / '" << c.typed << "'";
    }
    EXPECT_TRUE(OperatorPasswordMatches(kSuperUser, InitialAdminPassword()));
    EXPECT_FALSE(OperatorPasswordMatches(kSuperUser, InitialAdminPassword() + QLatin1Char(' ')));
    // Checking never rewrites the stored value.
    EXPECT_EQ(Stored(QStringLiteral("老张")), QStringLiteral("abc"));
    EXPECT_TRUE(OperatorExists(QStringLiteral("老李")));
    EXPECT_FALSE(OperatorExists(QStringLiteral("无此人")));
}

TEST_F(OperatorPassword, ANewPasswordIsStoredHashedForThatOperatorOnly) {
    const QString before = Stored(QStringLiteral("小王"));
    SetOperatorPassword(QStringLiteral("老张"), QStringLiteral("new"));
    EXPECT_TRUE(IsHashed(Stored(QStringLiteral("老张"))));
    EXPECT_TRUE(OperatorPasswordMatches(QStringLiteral("老张"), QStringLiteral("new")));
    EXPECT_FALSE(OperatorPasswordMatches(QStringLiteral("老张"), QStringLiteral("abc")));
    EXPECT_EQ(Stored(QStringLiteral("小王")), before);
}

TEST_F(OperatorPassword, AKeptPasswordIsHashedOnlyAfterItMatched) {
    HashKeptOperatorPassword(QStringLiteral("老张"), QStringLiteral("wrong"));
    EXPECT_EQ(Stored(QStringLiteral("老张")), QStringLiteral("abc"));
    const QString hashed = Stored(QStringLiteral("小王"));
    HashKeptOperatorPassword(QStringLiteral("小王"), QStringLiteral("Pass 1"));
    EXPECT_EQ(Stored(QStringLiteral("小王")), hashed) << "a hashed value stays as it is";
    HashKeptOperatorPassword(QStringLiteral("老张"), QStringLiteral("abc"));
    EXPECT_TRUE(IsHashed(Stored(QStringLiteral("老张"))));
    EXPECT_TRUE(OperatorPasswordMatches(QStringLiteral("老张"), QStringLiteral("abc")));
}

}  // namespace
