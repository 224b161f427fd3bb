// Tests of the stock posting rule: an item's balance in one warehouse follows every posting,
// and the first posting creates the balance row.
#include "core/stock.h"

#include "support/fixture.h"

namespace {

class StockPosting : public testsupport::AppFixture {};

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
        AdjustWarehouseStock(QString::fromLatin1(c.code), QString::fromUtf8(c.warehouse),
                             c.quantity);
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

}  // namespace
