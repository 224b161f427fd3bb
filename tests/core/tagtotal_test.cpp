// Tests of the tag total: the bill row of a tag carries the sum of that tag's lines on it.
#include "core/tagtotal.h"

#include <gtest/gtest.h>

#include "core/zorvmsDM.h"
#include "platform/db/value.h"
#include "support/fixture.h"
#include "support/seed.h"

namespace {

class TagTotalTest : public testsupport::AppFixture {
protected:
    void AddBillRow(const QString& bill, const QString& tag, double total) {
        seed::Bill(bill, tag).Total(total).Insert(Db());
    }
    void AddLine(const QString& bill, const QString& tag, double amount) {
        seed::Line(bill, tag, "可乐").Amount(amount).Insert(Db());
    }
    double Total(const QString& bill, const QString& tag) {
        return db::AsFloat(Scalar(QStringLiteral("select [消费金额] from [顾客开单] where "
                                                 "[帐单号]=?1 and [手牌号]=?2"),
                                  {bill, tag}));
    }
};

TEST_F(TagTotalTest, SumsTheLinesOfTheSameBillAndTagOnly) {
    const QString a = QStringLiteral("KD202403100001"), b = QStringLiteral("KD202403100002");
    AddBillRow(a, QStringLiteral("8"), 99);
    AddBillRow(a, QStringLiteral("9"), 99);
    AddBillRow(b, QStringLiteral("8"), 99);
    AddLine(a, QStringLiteral("8"), 12.5);
    AddLine(a, QStringLiteral("8"), -2.5);  // a cancel line
    AddLine(a, QStringLiteral("9"), 7);     // another tag of the same bill
    AddLine(b, QStringLiteral("8"), 30);    // the same tag on another bill
    RecomputeTagTotal(a, QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(Total(a, QStringLiteral("8")), 10);
    EXPECT_DOUBLE_EQ(Total(a, QStringLiteral("9")), 99);
    EXPECT_DOUBLE_EQ(Total(b, QStringLiteral("8")), 99);
}

// A tag settled on its own and opened again can share its bill number with the settled visit
// (after a swap or a merge): only the open row takes the open lines' sum.
TEST_F(TagTotalTest, ASettledRowAndItsLinesAreLeftOut) {
    const QString bill = QStringLiteral("KD202403100001");
    seed::Bill(bill, "8").Total(30).Settled(true).Insert(Db());
    seed::Line(bill, "8", "可乐").Amount(30).Settled(true).Insert(Db());
    AddBillRow(bill, QStringLiteral("8"), 0);
    AddLine(bill, QStringLiteral("8"), 12);
    RecomputeTagTotal(bill, QStringLiteral("8"));
    const auto total = [&](bool settled) {
        return db::AsFloat(Scalar(QStringLiteral("select [消费金额] from [顾客开单] where "
                                                 "[结帐标志]=?1"),
                                  {settled}));
    };
    EXPECT_DOUBLE_EQ(total(true), 30);
    EXPECT_DOUBLE_EQ(total(false), 12);
}

TEST_F(TagTotalTest, TheTotalIsRoundedToCents) {
    const QString bill = QStringLiteral("KD202403100001");
    AddBillRow(bill, QStringLiteral("8"), 0);
    for (double amount : {0.1, 0.2, 0.01, 4.14, 0.85}) AddLine(bill, QStringLiteral("8"), amount);
    RecomputeTagTotal(bill, QStringLiteral("8"));
    EXPECT_EQ(Total(bill, QStringLiteral("8")), 5.3);  // not 5.300000000000001
}

TEST_F(TagTotalTest, ATagWithoutLinesTotalsZero) {
    AddBillRow(QStringLiteral("KD202403100001"), QStringLiteral("8"), 99);
    RecomputeTagTotal(QStringLiteral("KD202403100001"), QStringLiteral("8"));
    const QVariant total = Scalar(QStringLiteral("select [消费金额] from [顾客开单]"));
    EXPECT_FALSE(db::IsNull(total));
    EXPECT_DOUBLE_EQ(db::AsFloat(total), 0);
}

}  // namespace
