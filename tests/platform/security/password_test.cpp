// Tests of the stored-password rule shared by operator and card passwords.
#include "platform/security/password.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

// These tests cover two kinds of stored value. HashPassword makes a salted hash, IsHashed tells a
// hash from plain text by its form, and VerifyPassword takes the typed text first and the stored
// value second, then compares by hash or as plain text accordingly.
TEST(Password, HashIsSaltedAndMatchesOnlyTheExactText) {
    const QString hash = HashPassword(QStringLiteral("8888"));
    EXPECT_TRUE(IsHashed(hash));
    EXPECT_NE(hash, HashPassword(QStringLiteral("8888")));  // a new salt every time
    struct Case {
        const char* typed;
        bool matches;
    };
    // Blanks at either end count, so the typed text must not be trimmed before the check.
    for (const Case& c : {Case{"8888", true}, Case{"8888 ", false}, Case{" 8888", false},
                          Case{"888", false}, Case{"", false}})
        EXPECT_EQ(VerifyPassword(QString::fromUtf8(c.typed), hash), c.matches) << c.typed;
}

TEST(Password, HashesAnyTextIncludingChineseAndCase) {
    const QString hash = HashPassword(QStringLiteral("密码Ab"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("密码Ab"), hash));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("密码ab"), hash));
}

TEST(Password, ValueStoredBeforeHashingMatchesEqualText) {
    struct Case {
        const char* stored;
        const char* typed;
        bool matches;
    };
    // A plain stored value must match exactly, case included. An empty one matches empty input and
    // nothing else.
    for (const Case& c : {Case{"1234", "1234", true}, Case{"1234", "1234 ", false},
                          Case{"abc", "ABC", false}, Case{"", "", true}, Case{"", "x", false}})
        EXPECT_EQ(VerifyPassword(QString::fromUtf8(c.typed), QString::fromUtf8(c.stored)),
                  c.matches)
            << c.stored << " / " << c.typed;
}

TEST(Password, RecognisesOnlyTheHashedForm) {
    // Neither the bare prefix, a missing leading $ nor another scheme's hash is enough.
    for (const char* plain : {"", "1234", "$argon2", "argon2id$v=19", "$2y$10$abcdefghijkl"})
        EXPECT_FALSE(IsHashed(QString::fromUtf8(plain))) << plain;
    // Text that only looks like a hash is compared as a hash and matches nothing typed.
    const QString fake = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$bad");
    EXPECT_TRUE(IsHashed(fake));
    EXPECT_FALSE(VerifyPassword(fake, fake));
}

}  // namespace
