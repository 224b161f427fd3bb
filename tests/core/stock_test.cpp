// Tests of the stock posting rule: an item's balance in one warehouse follows every posting and
// the first posting creates the balance row; its total moves with it, for the items each
// caller's rule posts.
#include "core/stock.h"

#include "support/fixture.h"
#include "support/seed.h"

namespace {

class StockPosting : public testsupport::AppFixture {
protected:
    QVariant Balance(const QString& code, const QString& warehouse) {
        return Scalar(QStringLiteral("select [数量] from [商品库存] where [项目编码]=?1 and "
                                     "[仓库名称]=?2"),
                      {code, warehouse});
    }
    QVariant Total(const QString& code) {
        return Scalar(QStringLiteral("select [当前库存] from [商品信息] where [项目编码]=?1"),
                      {code});
    }
};

TEST_F(StockPosting, AddsToTheBalanceOrCreatesItsRow) {
    Exec(QStringLiteral(
        "insert into [商品库存] ([项目编码],[仓库名称],[数量]) values('101','主仓库',10),"
        "('101','二号库',3)"));
    struct Case {
        const char* code;
        const char* warehouse;
        double quantity;
        double balance;
    } cases[] = {
        {"101", "主仓库", -2.5, 7.5},  // sold
        {"101", "主仓库", 1, 8.5},     // returned
        {"102", "主仓库", -1, -1},     // first posting of a sale: a negative balance
        {"102", "二号库", 4, 4},       // each warehouse has its own row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + c.warehouse);
        PostStock(QString::fromLatin1(c.code), QString::fromUtf8(c.warehouse), c.quantity,
                  Unstocked::IsPosted);
        EXPECT_EQ(Scalar(QStringLiteral("select [数量] from [商品库存] where [项目编码]=?1 and "
                                        "[仓库名称]=?2"),
                         {QString::fromLatin1(c.code), QString::fromUtf8(c.warehouse)})
                      .toDouble(),
                  c.balance);
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [商品库存]")).toInt(), 4);
    EXPECT_EQ(Scalar(QStringLiteral("select [数量] from [商品库存] where [项目编码]='101' and "
                                    "[仓库名称]='二号库'"))
                  .toDouble(),
              3);
}

// A stocked item moves its total and its balance together under either rule; an item not
// stocked now, or gone, keeps no stock for the checkout and the exchange, while a document's
// line still posts it.
TEST_F(StockPosting, TheTotalMovesWithTheBalanceForTheItemsTheRulePosts) {
    seed::Goods("S").Stocked(true).Stock(10).Insert(Db());
    seed::Goods("N").Stocked(false).Stock(5).Insert(Db());
    seed::WarehouseStock("S", "主仓库", 10).Insert(Db());
    const struct {
        const char* code;
        Unstocked rule;
        QVariant total;    // after posting -2 into "主仓库"; null: no item
        QVariant balance;  // null: no row
    } cases[] = {
        {"S", Unstocked::KeepsNoStock, 8.0, 8.0},
        {"S", Unstocked::IsPosted, 6.0, 6.0},
        {"N", Unstocked::KeepsNoStock, 5.0, QVariant()},
        {"N", Unstocked::IsPosted, 3.0, -2.0},
        {"X", Unstocked::KeepsNoStock, QVariant(), QVariant()},
        {"X", Unstocked::IsPosted, QVariant(), -2.0},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(std::string(c.code) + (c.rule == Unstocked::IsPosted ? " posted" : " kept"));
        PostStock(code, kMainWarehouse, -2, c.rule);
        EXPECT_EQ(Total(code), c.total);
        EXPECT_EQ(Balance(code, kMainWarehouse), c.balance);
    }
}

}  // namespace
