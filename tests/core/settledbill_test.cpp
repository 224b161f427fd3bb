// Tests of the settled-bill row: one insert of [结帐单] with every column bound.
#include "core/settledbill.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

namespace {

using SettledBillTest = testsupport::AppFixture;

// SQLite's || gives null as soon as one operand is null, so the arrival, which may be null, goes
// through ifnull; a null in another column would blank the whole text and fail the comparison.
// There is no where clause, so the table must hold a single row when this is read.
const QString kRow = QStringLiteral(
    "select [帐单号]||'|'||[手牌号]||'|'||[押金]||'|'||[消费金额]||'|'||[优惠金额]||'|'||"
    "[实收金额]||'|'||[签单/抹零]||'|'||[签单人]||'|'||[收款方式]||'|'||[现金]||'|'||[储值卡]||"
    "'|'||[代金券]||'|'||[信用卡]||'|'||[收款日期]||'|'||[收款时间]||'|'||"
    "ifnull([进店时间],'null')||'|'||[收款人]||'|'||[结帐状态]||'|'||[信用卡号]||'|'||"
    "[会员编号]||'|'||[会员姓名]||'|'||[结帐备注] from [结帐单]");

TEST_F(SettledBillTest, WritesEveryColumnAndNoArrivalAsNull) {
    SettledBill b;
    b.billNo = QStringLiteral("ZD202403100001");
    b.tagNo = QStringLiteral("8");
    b.deposit = 100;
    b.gross = 58.5;
    b.discount = 8.5;
    b.received = 50;
    b.signedOff = 0.5;
    b.signer = QStringLiteral("老板");
    b.method = QStringLiteral("联合支付");
    b.cash = 10;
    b.storedValue = 20;
    b.voucher = 5;
    b.creditCard = 15;
    b.at = QDateTime(QDate(2024, 3, 10), QTime(10, 5, 0));
    b.payee = QStringLiteral("小王");
    b.status = QStringLiteral("已结帐");
    b.creditCardNo = QStringLiteral("6222");
    b.memberNo = QStringLiteral("M1");
    b.memberName = QStringLiteral("张三");
    b.memo = QStringLiteral("*");
    InsertSettledBill(Db(), b);
    // The one value b.at fills two columns, the date alone and the date with time, while the unset
    // b.arrival shows as null. Amounts come back as reals, so 100 reads 100.0.
    EXPECT_EQ(Scalar(kRow).toString(),
              QStringLiteral("ZD202403100001|8|100.0|58.5|8.5|50.0|0.5|老板|联合支付|10.0|20.0|"
                             "5.0|15.0|2024-03-10|2024-03-10 10:05:00|null|小王|已结帐|6222|M1|"
                             "张三|*"));
    // kRow reads whichever row comes first, so the first bill has to go before the second is
    // written.
    Exec(QStringLiteral("delete from [结帐单]"));

    b.arrival = QDateTime(QDate(2024, 3, 10), QTime(8, 0, 0));
    InsertSettledBill(Db(), b);
    EXPECT_TRUE(Scalar(kRow).toString().contains(QStringLiteral("|2024-03-10 08:00:00|小王|")));
}

}  // namespace
