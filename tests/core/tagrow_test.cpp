// Tests of the tag lookups: a tag's open bill, read by the tag's number.
#include "core/tagrow.h"

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/seed.h"

namespace {

using TagRowTest = testsupport::AppFixture;

const QString kBill = QStringLiteral("KD202403100001");

TEST_F(TagRowTest, TheOpenBillGivesTheOpenRowsColumns) {
    const QDateTime arrived(QDate(2024, 3, 10), QTime(9, 15, 30));
    seed::Bill(QStringLiteral("KD202403090007"), "8").Deposit(50).Settled(true).Insert(Db());
    seed::Bill(kBill, "8").Deposit(100).Total(38.5).Arrived(arrived).Note("生日").Insert(Db());
    const std::optional<OpenBill> bill = ReadOpenBill(QStringLiteral("8"));
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->billNo, kBill);
    EXPECT_EQ(bill->arrival, arrived);
    EXPECT_DOUBLE_EQ(bill->deposit, 100);
    EXPECT_DOUBLE_EQ(bill->amount, 38.5);
    EXPECT_EQ(bill->note, QStringLiteral("生日"));
}

TEST_F(TagRowTest, ATagWithoutAnOpenRowHasNoOpenBill) {
    const struct {
        const char* what;
        const char* tag;
    } cases[] = {
        {"no row at all", "7"},
        {"only a settled row", "8"},
        {"only another tag's row", "9"},
    };
    seed::Bill(kBill, "8").Settled(true).Insert(Db());
    seed::Bill(kBill, "10").Insert(Db());
    for (const auto& c : cases)
        EXPECT_FALSE(ReadOpenBill(QString::fromUtf8(c.tag))) << c.what;
}

// Two open rows of one tag (a row left behind) give the first in table order; a row without a
// bill number is open all the same, with a null number, which the dialogs that need the
// number treat as no bill.
TEST_F(TagRowTest, TheFirstOpenRowInTableOrderCountsAndItsNumberMayBeNull) {
    seed::Bill(QStringLiteral("KD202403100009"), "8").Insert(Db());
    seed::Bill(kBill, "8").Insert(Db());
    EXPECT_EQ(ReadOpenBill(QStringLiteral("8"))->billNo, QStringLiteral("KD202403100009"));

    seed::Bill(kBill, "9").Deposit(20).Insert(Db());
    Exec(QStringLiteral("update [顾客开单] set [帐单号]=null where [手牌号]='9'"));
    const std::optional<OpenBill> unnumbered = ReadOpenBill(QStringLiteral("9"));
    ASSERT_TRUE(unnumbered);
    EXPECT_TRUE(unnumbered->billNo.isNull());
    EXPECT_FALSE(unnumbered->arrival.isValid());
    EXPECT_DOUBLE_EQ(unnumbered->deposit, 20);

    // An empty number is a number all the same, not a missing one.
    seed::Bill(QString(), "10").Insert(Db());
    const std::optional<OpenBill> empty = ReadOpenBill(QStringLiteral("10"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->billNo.isEmpty());
    EXPECT_FALSE(empty->billNo.isNull());
}

}  // namespace
