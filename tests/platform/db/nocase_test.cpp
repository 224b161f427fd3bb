// The hash key of NOCASE text agrees with the database: two texts share a key exactly when a
// NOCASE column holds them as equal.
#include "platform/db/nocase.h"

#include <gtest/gtest.h>

#include "platform/db/run.h"
#include "platform/db/value.h"
#include "support/tempdb.h"

using testsupport::TempDb;

TEST(NocaseKey, SharesAKeyExactlyWhenTheDatabaseCallsTextsEqual) {
    TempDb t;
    const struct {
        const char* a;
        const char* b;
    } cases[] = {
        {"Cola", "COLA"},     {"cola", "cOLA"}, {"A01", "a01"},    {"可乐Z", "可乐z"},
        {"Éclair", "éclair"}, {"ß", "SS"},      {"Cola ", "Cola"}, {"[Z]", "[z]"},
        {"@", "`"},           {"", ""},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        const bool database =
            db::AsInteger(db::ReadValue(t.conn, QStringLiteral("select :a = :b collate nocase"),
                                        {{"a", a}, {"b", b}})) == 1;
        EXPECT_EQ(db::NocaseKey(a) == db::NocaseKey(b), database) << c.a << " / " << c.b;
    }
}

TEST(NocaseKey, ChangesOnlyTheAsciiCapitals) {
    EXPECT_EQ(db::NocaseKey(QStringLiteral("ABC-xyz 可乐 É")), QStringLiteral("abc-xyz 可乐 É"));
}
