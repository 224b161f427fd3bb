// A settlement fails as a whole: a failure at any of its statements, or a card that no longer
// matches one member, leaves the database as it was and the form open to try again.
#include "checkout/settle_fixture.h"
#include "platform/db/connection.h"

namespace {

using testsupport::SettleFixture;

// A two-tag bill with stocked goods, a gift, a cancel, a service with its technician and a
// stored-value member earning points.
class SettleFault : public SettleFixture {
protected:
    void SetUp() override {
        SettleFixture::SetUp();
        AddGoods(QStringLiteral("101"), QStringLiteral("啤酒"), true, 20, 5);
        SetWarehouseStock(QStringLiteral("101"), 20);
        AddGoods(QStringLiteral("102"), QStringLiteral("可乐"), true, 10, 0);
        OpenBill(QStringLiteral("KD1"), QStringLiteral("A1"), 20);
        OpenBill(QStringLiteral("KD1"), QStringLiteral("A2"));
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("啤酒"), 10, 3);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("啤酒(退)"), 10, -1);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A2"), QStringLiteral("可乐(赠)"), 0, 2);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A2"), QStringLiteral("门票"), 20);
        const qint64 massage = AddLine(QStringLiteral("KD1"), QStringLiteral("A2"),
                                       QStringLiteral("按摩"), 120, 1, QStringLiteral("T1"));
        AddTechnician(QStringLiteral("T1"), massage);
        AddMember(QStringLiteral("M1"), QStringLiteral("张三"), QStringLiteral("储值卡"), 500, 10,
                  true, 100);
        SetPoints(true, 10);
        RebuildBoard();
    }

    // Every table a settlement writes, row by row.
    QString Snapshot() {
        QStringList out;
        for (const char* table : {"结帐单", "结帐清单", "会员信息", "商品信息", "商品库存", "技师",
                                  "手牌房间", "顾客开单", "顾客消费", "员工提成"}) {
            db::Dataset q(&Db(),
                          QStringLiteral("select * from [%1]").arg(QString::fromUtf8(table)));
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList cells;
                for (int c = 0; c < q.FieldCount(); ++c) cells << q.Fields(c).AsString();
                out << QString::fromUtf8(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
        }
        return out.join(QLatin1Char('\n'));
    }
};

TEST_F(SettleFault, AFailureAtAnyStatementLeavesEverythingAsBefore) {
    int failures = 0;
    const bool settled = Checkout(QStringLiteral("A1"), [&] {
        EnterMember(QStringLiteral("M1"));
        const QString before = Snapshot();
        for (int n = 1; n < 100; ++n) {
            SCOPED_TRACE(n);
            messages.clear();
            Db().FailAfterWrites(n);
            Settle();
            if (syjzForm->result() == QDialog::Accepted) break;
            ++failures;
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[1].style, ui::MsgStyle::Error);
            EXPECT_TRUE(messages[1].text.contains(QStringLiteral("injected")));
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(Tile(QStringLiteral("A1")), board::kOccupied);
            EXPECT_EQ(Money("CurrencyEdit1")->value(), syjzForm->Figures().net);
        }
        Db().FailAfterWrites(0);
    });
    // Debit, bill, five lines with their sales, stock and technician, two tags, rows and
    // lines closed, spending and points.
    EXPECT_GE(failures, 20);
    EXPECT_TRUE(settled);
    EXPECT_EQ(Scalar(QStringLiteral("select [储值卡余额] from [会员信息]")).toDouble(), 360);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐清单]")).toInt(), 5);
    EXPECT_EQ(Tile(QStringLiteral("A1")), board::kAvailable);
    EXPECT_EQ(Tile(QStringLiteral("A2")), board::kAvailable);
}

TEST_F(SettleFault, CardThatMatchesNoMemberIsNotSettled) {
    const bool settled = Checkout(QStringLiteral("A1"), [&] {
        EnterMember(QStringLiteral("M1"));
        Exec(QStringLiteral("update [会员信息] set [会员编号]='M9'"));
        const QString before = Snapshot();
        Settle();
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
        EXPECT_EQ(LastMessage().text,
                  QStringLiteral("没有找到会员卡M1，储值卡未能扣款，不能结帐！"));
        EXPECT_EQ(Snapshot(), before);
    });
    EXPECT_FALSE(settled);
}

}  // namespace
