// Tests of settling on the checkout form: the payment checks, the settled bill and its lines,
// stock, technicians, tags, the open bill's rows, member spending and points, the receipt.
#include "checkout/settle.h"

#include <QTest>

#include "checkout/jzdreport.h"
#include "checkout/settle_fixture.h"
#include "platform/report/report.h"
#include "support/golden.h"

namespace {

using testsupport::SettleFixture;

const QString kBillColumns = QStringLiteral(
    "select [帐单号],[手牌号],[押金],[消费金额],[优惠金额],[实收金额],[签单/抹零],[签单人],"
    "[收款方式],[现金],[储值卡],[代金券],[信用卡],[收款日期],[收款时间],[进店时间],[收款人],"
    "[结帐状态],[信用卡号],[会员编号],[会员姓名],[结帐备注] from [结帐单]");

// Reads a label from the shared receipt form, which outlives the checkout. It shows whatever the
// latest print or settlement put there, so call it after the action under test.
QString Receipt(const char* label) {
    return jzdreportForm->QuickRep1.LabelText(QString::fromLatin1(label));
}

// G 100.00, a signed discount of 10.00 (Y), deposit 50.00: N 40.00.
class SettleBill : public SettleFixture {
protected:
    void SetUp() override {
        SettleFixture::SetUp();
        OpenBill(QStringLiteral("KD1"), QStringLiteral("A1"), 50);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("浴资"), 100);
        AddMember(QStringLiteral("M1"), QStringLiteral("张三"), QStringLiteral("储值卡"), 200);
    }
    // Takes the net amount as it stands at the call and passes the reduced one along with the
    // discount: with the deposit of 50 taken off 100 the net is 50, so 40 is passed. The checkout
    // form must be open.
    static void SignTen() {
        syjzForm->ApplySignedDiscount(QStringLiteral("超级用户"), 10, syjzForm->Figures().net - 10);
    }
};

TEST_F(SettleBill, CashMustCoverTheNetAmount) {
    const bool settled = Checkout(QStringLiteral("A1"), [&] {
        SignTen();
        // One cent below the net of 40. The refusal must leave the form open and write no bill,
        // because the same form is used again below with the exact amount.
        Money("CurrencyEdit2")->setValue(39.99);
        Settle();
        EXPECT_EQ(LastMessage().text, QStringLiteral("付款金额不足，不能结帐！"));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐单]")).toInt(), 0);

        Money("CurrencyEdit2")->setValue(40);
        Settle();
    });
    EXPECT_TRUE(settled);
    // The deposit counts as cash received: 50 held plus 40 paid now gives 90 in both the received
    // and the cash column, which equals 100 less the discount of 10. The "*" cells stand where no
    // card number, member or remark was given.
    EXPECT_EQ(Row(kBillColumns),
              QStringLiteral("ZD202403100001|A1|50|100|10|90|10|超级用户|现金|90|0|0|0|2024-03-10|"
                             "2024-03-10 10:00:00|2024-03-10 08:30:00|超级用户|已结帐|*|*|*|*"));
    EXPECT_EQ(Receipt("QRLabel3"), QStringLiteral("宾客姓名：普通宾客"));
    // The receipt shows the 40 still due at the till, not the 90 stored on the bill.
    EXPECT_EQ(Receipt("QRLabel13"), QStringLiteral("实收：40.00"));
    EXPECT_EQ(Receipt("QRLabel14"), QStringLiteral("卡内余额：0.00"));
    // The receipt's dataset has to be closed again once a settlement is through. Printing the list
    // alone leaves it open while the form is shown, as the last test here checks.
    EXPECT_FALSE(zorvmsDMForm->ADODS_tmpjzd.Active());
}

TEST_F(SettleBill, TheTenderedAmountIsReadAsTypedAndACommaIsRefused) {
    const bool settled = Checkout(QStringLiteral("A1"), [&] {
        // "60,00" is sixty to some and six thousand to a spin box of Qt's own.
        QDoubleSpinBox* tendered = Money("CurrencyEdit2");
        // Real key strokes are needed here: setValue() would hand over a number and skip the
        // reading of the typed text. The focus and the selection make the keys replace the old
        // content.
        tendered->setFocus();
        tendered->selectAll();
        QTest::keyClicks(tendered, QStringLiteral("60,00"));
        // No answer is queued, and the list compared below holds exactly one message, so the
        // amount is refused before the confirmation is ever asked.
        Click(syjzForm, "BitBtn1");
        EXPECT_EQ(MessageTexts(),
                  QStringList("宾客支付“60,00”不是有效的数字：只能输入数字和一个小数点，"
                              "负数在前面加“-”！"));
        Click(syjzForm, "BitBtn3");  // "打印清单" reads it the same way
        // The messages add up over the test: one from the settle button and one from the list
        // button.
        EXPECT_EQ(messages.size(), 2u);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐单]")).toInt(), 0);

        // No discount is signed in this test, so the net is 100 - 50 = 50 and 60 tendered leaves
        // 10 to hand back.
        tendered->selectAll();
        QTest::keyClicks(tendered, QStringLiteral("60"));
        EXPECT_EQ(Text("Label28"), QStringLiteral("10.00"));  // the change
        Settle();
    });
    EXPECT_TRUE(settled);
    // The receipt carries the net of 50, not the 60 handed over.
    EXPECT_EQ(Receipt("QRLabel13"), QStringLiteral("实收：50.00"));
}

TEST_F(SettleBill, StoredValueCardIsDebitedAndTheReceiptShowsTheNewBalance) {
    const bool settled = Checkout(QStringLiteral("A1"), [&] {
        EnterMember(QStringLiteral("M1"));
        SignTen();
        // Nothing was typed into the payment box: with a stored-value member the form fills in the
        // net amount itself, and the box follows when the signed discount lowers it from 50 to 40.
        EXPECT_EQ(Money("CurrencyEdit2")->value(), 40);
        // The blanks around the remark must be gone in the stored bill, whose last cell is
        // compared without them.
        Edit("Edit2")->setText(QStringLiteral("  常客  "));
        Settle();
    });
    EXPECT_TRUE(settled);
    EXPECT_EQ(Scalar(QStringLiteral("select [储值卡余额] from [会员信息]")).toDouble(), 160);
    // Paid by card, the received amount is just the deposit of 50, also shown as cash, while the
    // 40 taken from the card stands in its own column. In the cash test above the same bill shows
    // 90 received.
    EXPECT_EQ(
        Row(kBillColumns),
        QStringLiteral("ZD202403100001|A1|50|100|10|50|10|超级用户|储值卡|50|40|0|0|2024-03-10|"
                       "2024-03-10 10:00:00|2024-03-10 08:30:00|超级用户|已结帐|*|M1|张三|常客"));
    // The open bill's row is closed with the guest as name/number, joined by a slash. The receipt
    // checked below joins the same two with a backslash.
    EXPECT_EQ(Row(QStringLiteral("select [宾客姓名],[当前状态],[结帐单号],[结帐标志],[离店时间] "
                                 "from [顾客开单]")),
              QStringLiteral("张三/M1|已离店|ZD202403100001|1|2024-03-10 10:00:00"));
    EXPECT_EQ(Receipt("QRLabel3"), QStringLiteral("宾客姓名：张三\\M1"));
    EXPECT_EQ(Receipt("QRLabel14"), QStringLiteral("卡内余额：160.00"));
    EXPECT_EQ(Receipt("QRLabel5"), QStringLiteral("结帐单号：ZD202403100001"));
}

TEST_F(SettleBill, ShortCardBalanceOffersARechargeAndSettlesOnlyWhenPressedAgain) {
    // 30 is below the net of 40. It is set before the member is entered, so the form and the
    // recharge dialog both start from this balance.
    Exec(QStringLiteral("update [会员信息] set [储值卡余额]=30"));
    const bool settled = Checkout(QStringLiteral("A1"), [&] {
        EnterMember(QStringLiteral("M1"));
        SignTen();
        // Answers are used up in the order they are queued: OK goes to the settle confirmation,
        // Cancel to the question about recharging. Both must be queued before the click, which
        // runs through the questions at once.
        AnswerOk();
        AnswerCancel();  // no recharge
        Click(syjzForm, "BitBtn1");
        EXPECT_EQ(LastMessage().text, QStringLiteral("储值卡余额不足，不能结帐，要充值吗？"));
        EXPECT_TRUE(shownDialogs.filter(QStringLiteral("ThyczForm")).isEmpty());

        // Registered before the click that opens the recharge dialog, as that dialog runs inside
        // the click. It checks that the member and the old balance were handed over, then
        // recharges 100 and gives the dialog's own result back.
        OnModal([&](QDialog* d) {
            EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Label7"))->text(), QStringLiteral("M1"));
            EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Label8"))->text(), QStringLiteral("张三"));
            EXPECT_EQ(Child<QLabel>(d, QStringLiteral("Label9"))->text(), QStringLiteral("30.00"));
            Child<QDoubleSpinBox>(d, QStringLiteral("CurrencyEdit1"))->setValue(100);
            Click(d, "BitBtn1");
            return d->result();
        });
        AnswerOk();
        AnswerOk();  // recharge
        Click(syjzForm, "BitBtn1");
        // 30 + 100 = 130, both on the label and in the figures the next press is judged by. A form
        // still holding 30 would refuse the card again.
        EXPECT_EQ(Text("Label23"), QStringLiteral("130.00"));
        EXPECT_EQ(syjzForm->Figures().balance, 130);
        // Only rows with the settled status are counted, so a row belonging to the recharge would
        // not disturb the check. With the tag still occupied, this shows that the recharge did not
        // carry on into settling.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐单] where [结帐状态]='已结帐'"))
                      .toInt(),
                  0);
        EXPECT_EQ(Scalar(QStringLiteral("select [状态] from [手牌房间]")).toString(),
                  QStringLiteral("占用"));
        Settle();
    });
    EXPECT_TRUE(settled);
    // 130 after the recharge less the net of 40.
    EXPECT_EQ(Scalar(QStringLiteral("select [储值卡余额] from [会员信息]")).toDouble(), 90);
    // The recharge took the day's first number; the bill and its receipt have the next.
    EXPECT_EQ(Scalar(QStringLiteral("select [帐单号] from [结帐单] where [结帐状态]='已结帐'"))
                  .toString(),
              QStringLiteral("ZD202403100002"));
    EXPECT_EQ(Receipt("QRLabel5"), QStringLiteral("结帐单号：ZD202403100002"));
}

TEST_F(SettleBill, StateBoxesLeaveAnUnpaidBillAndNoSpending) {
    // Starts with 500 spent and no points, and points are switched on at 10 each. If an unpaid
    // bill were counted as spending, the final "500|0" would change.
    AddMember(QStringLiteral("M2"), QStringLiteral("李四"), QStringLiteral("折扣卡"), 0, 0, true,
              500);
    SetPoints(true, 10);
    struct Case {
        const char* box;
        const char* member;  // nullptr: ordinary guest
        const char* status;
        const char* method;
    } cases[] = {
        {"CheckBox2", "M2", "挂帐", "现金"},
        {"CheckBox3", nullptr, "免费", "现金"},
        {"CheckBox4", nullptr, "退单", "现金"},
        {"CheckBox3", "M1", "免费", "储值卡"},
    };
    // Each round settles the same bill, so the settled rows are deleted and the open bill, its
    // line and its tag are put back in use first. Without that, the next round would find nothing
    // open, and Row() could read an earlier round's bill.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Exec(QStringLiteral("delete from [结帐单]"));
        Exec(QStringLiteral("delete from [结帐清单]"));
        Exec(QStringLiteral("update [顾客开单] set [结帐标志]=0"));
        Exec(QStringLiteral("update [顾客消费] set [结帐标志]=0"));
        Exec(QStringLiteral("update [手牌房间] set [状态]='占用'"));
        EXPECT_TRUE(Checkout(QStringLiteral("A1"), [&] {
            // The member goes in before the box is ticked, since putting a bill on account is
            // refused without one.
            if (c.member) EnterMember(QString::fromUtf8(c.member));
            Box(c.box)->setChecked(true);
            // Ticking a state box brings the amount due down to 0, so the settlement goes through
            // with no payment entered.
            EXPECT_EQ(Money("CurrencyEdit1")->value(), 0);
            Settle();
        }));
        // Even the deposit of 50 is stored as 0. The payment method still follows the guest: the
        // stored-value member gives 储值卡, while the discount-card member and ordinary guests give
        // 现金.
        EXPECT_EQ(
            Row(QStringLiteral("select [押金],[实收金额],[现金],[储值卡],[结帐状态],[收款方式],"
                               "[会员编号] from [结帐单]")),
            QStringLiteral("0|0|0|0|%1|%2|%3")
                .arg(QString::fromUtf8(c.status), QString::fromUtf8(c.method),
                     c.member ? QString::fromUtf8(c.member) : QStringLiteral("*")));
        // Although nothing was paid, the visit is over: the tag is free, the line is closed and
        // its copy is filed under the bill.
        EXPECT_EQ(Scalar(QStringLiteral("select [状态] from [手牌房间]")).toString(),
                  QStringLiteral("可供"));
        EXPECT_EQ(Scalar(QStringLiteral("select [结帐标志] from [顾客消费]")).toInt(), 1);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐清单] where [帐单号] in "
                                        "(select [帐单号] from [结帐单])"))
                      .toInt(),
                  1);
    }
    EXPECT_EQ(Row(QStringLiteral("select [累计消费金额],[当前积分] from [会员信息] where "
                                 "[会员编号]='M2'")),
              QStringLiteral("500|0"));
    // The stored-value member's free bill took nothing from the card.
    EXPECT_EQ(Scalar(QStringLiteral("select [储值卡余额] from [会员信息] where [会员编号]='M1'"))
                  .toDouble(),
              200);
}

TEST_F(SettleBill, OnAccountNeedsAMember) {
    Checkout(QStringLiteral("A1"), [&] {
        Box("CheckBox2")->setChecked(true);
        Settle();
        EXPECT_EQ(LastMessage().text, QStringLiteral("请输入要挂帐的会员编号后再选择挂帐！"));
    });
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐单]")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select [结帐标志] from [顾客开单]")).toInt(), 0);
}

TEST_F(SettleBill, CancelledConfirmationWritesNothing) {
    Checkout(QStringLiteral("A1"), [&] {
        // 50 covers the whole net, so the cancelled confirmation is the one thing that stops this
        // settlement. Settle() can't be used here because it queues an OK.
        Money("CurrencyEdit2")->setValue(50);
        AnswerCancel();
        Click(syjzForm, "BitBtn1");
    });
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [结帐单]")).toInt(), 0);
}

// A bill whose lines touch goods in every way the posting knows.
TEST_F(SettleFixture, LinesPostSalesStockAndFreeTheirTechnician) {
    // The three goods differ on purpose: 101 is stocked and has a warehouse row, 102 is stocked
    // without one, and 201 is a service that keeps no stock.
    AddGoods(QStringLiteral("101"), QStringLiteral("啤酒"), true, 20, 5);
    SetWarehouseStock(QStringLiteral("101"), 20);
    AddGoods(QStringLiteral("102"), QStringLiteral("可乐"), true, 0, 0);
    AddGoods(QStringLiteral("201"), QStringLiteral("按摩"), false, 0, 3);
    OpenBill(QStringLiteral("KD1"), QStringLiteral("A1"));
    AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("啤酒"), 10, 2);
    // Lines carry a suffix for a return or a gift, yet must post to the goods of the plain name.
    // The return has a negative quantity, which puts stock back and lowers the sales count.
    AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("啤酒(退)"), 10, -1);
    AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("可乐(赠)"), 0, 1);
    // This item and the next two have no goods record. They must still be settled and copied to
    // the bill's lines.
    AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("果盘"), 30);
    AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("门票"), 20);
    AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("初始费用"), 5);
    const qint64 massage = AddLine(QStringLiteral("KD1"), QStringLiteral("A1"),
                                   QStringLiteral("按摩"), 80, 1, QStringLiteral("T1"));
    AddTechnician(QStringLiteral("T1"), massage);

    EXPECT_TRUE(Checkout(QStringLiteral("A1"), [&] {
        // The lines add up to 20 - 10 + 0 + 30 + 20 + 5 + 80 = 145, so 200 is more than enough.
        Money("CurrencyEdit2")->setValue(200);
        Settle();
    }));

    struct Goods {
        const char* code;
        const char* stockAndSold;
        const char* warehouse;
    } goods[] = {
        {"101", "19|6", "19"},     // 2 sold, 1 returned
        {"102", "-1|1", "-1"},     // a gift counts as sold; its first posting adds the row
        {"201", "0|4", "<none>"},  // a service: sold, no stock
    };
    for (const Goods& g : goods) {
        SCOPED_TRACE(g.code);
        EXPECT_EQ(
            Row(QStringLiteral("select [当前库存],[销售总数] from [商品信息] where [项目编码]=:p1"),
                {QString::fromLatin1(g.code)}),
            QString::fromUtf8(g.stockAndSold));
        EXPECT_EQ(Row(QStringLiteral("select [数量] from [商品库存] where [项目编码]=:p1 and "
                                     "[仓库名称]='主仓库'"),
                      {QString::fromLatin1(g.code)}),
                  QString::fromUtf8(g.warehouse));
    }
    EXPECT_EQ(
        Scalar(QStringLiteral("select count(*) from [商品信息] where [项目编码]='abc'")).toInt(),
        0);
    // The technician is idle again, and the empty cell after the bar means that nobody is being
    // served any more.
    EXPECT_EQ(Row(QStringLiteral("select [当前状态],[当前服务对象] from [技师]")),
              QStringLiteral("闲|"));

    // There is no "order by", so the comparison expects the rows in the order they were written,
    // and "select *" ties the cells to the table's column order.
    db::Dataset lines(&Db(), QStringLiteral("select * from [结帐清单]"));
    lines.Open();
    QStringList rows;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        QStringList cells;
        for (int c = 0; c < lines.FieldCount(); ++c) cells << lines.Fields(c).AsString();
        rows << cells.join(QLatin1Char('|'));
    }
    const QString tail = QStringLiteral("|2024-03-10 09:00:00|2024-03-10 10:00:00|小李|");
    // The return and gift suffixes are dropped from the copied names; the return is still
    // recognisable by its quantity of -1 and amount of -10.
    EXPECT_EQ(rows, (QStringList{
                        "ZD202403100001|A1|啤酒|10|1|2|20" + tail + "*",
                        "ZD202403100001|A1|啤酒|10|1|-1|-10" + tail + "*",
                        "ZD202403100001|A1|可乐|0|1|1|0" + tail + "*",
                        "ZD202403100001|A1|果盘|30|1|1|30" + tail + "*",
                        "ZD202403100001|A1|门票|20|1|1|20" + tail + "*",
                        "ZD202403100001|A1|初始费用|5|1|1|5" + tail + "*",
                        "ZD202403100001|A1|按摩|80|1|1|80" + tail + "T1",
                    }));
}

TEST_F(SettleFixture, FreedTagBecomesReservedWhileAReservationWaits) {
    OpenBill(QStringLiteral("KD1"), QStringLiteral("A1"));
    OpenBill(QStringLiteral("KD1"), QStringLiteral("A2"));
    AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("浴资"), 38);
    // Just the reservation still waiting may turn its tag to reserved. The cancelled one on A1
    // must be ignored, so that A1 becomes available.
    Exec(
        QStringLiteral("insert into [预订包间] ([预订状态],[房间编号]) values('已取消','A1'),"
                       "('预订中','A2')"));
    // Tile() finds a tag by its text on the board, so the tiles have to be there before the
    // checkout. No rebuild follows it: settling itself must update the pictures.
    RebuildBoard();
    EXPECT_EQ(Tile(QStringLiteral("A2")), board::kOccupied);
    EXPECT_TRUE(Checkout(QStringLiteral("A1"), [&] {
        EXPECT_EQ(Text("Label18"), QStringLiteral("多个手牌"));
        Money("CurrencyEdit2")->setValue(38);
        Settle();
    }));
    EXPECT_EQ(Row(QStringLiteral("select group_concat([编号]||'='||[状态]) from [手牌房间]")),
              QStringLiteral("A1=可供,A2=预订"));
    EXPECT_EQ(Tile(QStringLiteral("A1")), board::kAvailable);
    EXPECT_EQ(Tile(QStringLiteral("A2")), board::kReserved);
}

TEST_F(SettleFixture, MemberSpendingAndPoints) {
    struct Case {
        bool pointsOn;
        double perPoint;
        bool earns;
        qint64 points;
    } cases[] = {
        {true, 10, true, 9},  // 95.50 at 10 a point
        {true, 0, true, 0},   // no amount per point: no points, and no failure
        {false, 10, true, 0}, {true, 10, false, 0}, {true, 0.1, true, 955},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // The first initialiser raises n and the other two then use the new value, so bill, tag
        // and member share one number. The trace above shows the number before it is raised,
        // counting the cases from 0.
        const QString bill = QStringLiteral("KD%1").arg(++n), tag = QStringLiteral("A%1").arg(n),
                      member = QStringLiteral("M%1").arg(n);
        OpenBill(bill, tag);
        AddLine(bill, tag, QStringLiteral("浴资"), 95.5);
        AddMember(member, QStringLiteral("王五"), QStringLiteral("折扣卡"), 0, 100, c.earns, 1000);
        // The setting is shared by all members, so it is written anew for each case before the
        // checkout.
        SetPoints(c.pointsOn, c.perPoint);
        EXPECT_TRUE(Checkout(tag, [&] {
            EnterMember(member);
            Money("CurrencyEdit2")->setValue(95.5);
            Settle();
        }));
        // Spending grows by 95.5 in every case, whatever the points settings say. Points are added
        // to the 100 already there and fractions are dropped: 95.5 / 10 gives 9, so 109.
        EXPECT_EQ(Row(QStringLiteral("select [累计消费金额],[当前积分] from [会员信息] where "
                                     "[会员编号]=:p1"),
                      {member}),
                  QStringLiteral("1095.5|%1").arg(100 + c.points));
    }
}

TEST_F(SettleFixture, WholeBillAfterASplitCheckoutClosesOnlyTheOpenRows) {
    OpenBill(QStringLiteral("KD1"), QStringLiteral("A1"));
    OpenBill(QStringLiteral("KD1"), QStringLiteral("A2"));
    OpenBill(QStringLiteral("KD1"), QStringLiteral("A3"));
    for (const char* tag : {"A1", "A2", "A3"})
        AddLine(QStringLiteral("KD1"), QString::fromLatin1(tag), QStringLiteral("浴资"), 38);
    AddMember(QStringLiteral("M1"), QStringLiteral("张三"), QStringLiteral("折扣卡"), 0);

    // The last argument picks the checkout of this tag alone, so the form names A1 and asks for
    // its 38, not for the 114 of all three tags.
    EXPECT_TRUE(Checkout(
        QStringLiteral("A1"),
        [&] {
            EXPECT_EQ(Text("Label18"), QStringLiteral("A1"));
            Money("CurrencyEdit2")->setValue(38);
            Settle();
        },
        false));
    EXPECT_EQ(Row(QStringLiteral("select group_concat([编号]||'='||[状态]) from [手牌房间]")),
              QStringLiteral("A1=可供,A2=占用,A3=占用"));

    // An hour passes so that the two settlements have different leaving times; otherwise a
    // rewritten time on A1's row would go unnoticed.
    now = now.addSecs(3600);
    EXPECT_TRUE(Checkout(QStringLiteral("A2"), [&] {
        EXPECT_EQ(Text("Label18"), QStringLiteral("多个手牌"));
        EnterMember(QStringLiteral("M1"));
        // Two open lines of 38. The line settled with A1 must not be charged again.
        Money("CurrencyEdit2")->setValue(76);
        Settle();
    }));
    db::Dataset rows(&Db(), QStringLiteral("select [手牌号],[结帐单号],[离店时间],[宾客姓名],"
                                           "[结帐标志] from [顾客开单]"));
    rows.Open();
    QStringList got;
    for (rows.First(); !rows.Eof(); rows.Next())
        got << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(rows.Fields(0).AsString(), rows.Fields(1).AsString(),
                        rows.Fields(2).AsString(), rows.Fields(3).AsString(),
                        rows.Fields(4).AsString());
    // A1's row keeps its own bill number, its time and the "*" for no member, though it shares KD1
    // with the rows closed now.
    EXPECT_EQ(got, (QStringList{"A1 ZD202403100001 2024-03-10 10:00:00 * 1",
                                "A2 ZD202403100002 2024-03-10 11:00:00 张三/M1 1",
                                "A3 ZD202403100002 2024-03-10 11:00:00 张三/M1 1"}));
    EXPECT_EQ(
        Scalar(QStringLiteral("select count(*) from [结帐清单] where [帐单号]='ZD202403100002'"))
            .toInt(),
        2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [顾客消费] where [结帐标志]=0")).toInt(),
              0);
}

// A1 settled on its own, opened again on a bill of its own and merged back into KD1 shares
// KD1 with its settled visit: settling it on its own again leaves that visit's row alone.
TEST_F(SettleFixture, ASplitCheckoutLeavesTheTagsSettledVisitOnTheSameBillAlone) {
    OpenBill(QStringLiteral("KD1"), QStringLiteral("A1"));
    OpenBill(QStringLiteral("KD1"), QStringLiteral("A2"));
    AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("浴资"), 38);
    // A1 alone, paid in cash.
    const auto settleA1 = [&] {
        // Used for both visits, so the second settlement differs from the first only in the data
        // and the clock.
        return Checkout(
            QStringLiteral("A1"),
            [&] {
                Money("CurrencyEdit2")->setValue(38);
                Settle();
            },
            false);
    };
    EXPECT_TRUE(settleA1());
    // Opened again and merged back: its new row and line carry KD1.
    seed::Bill("KD1", "A1").Total(0).Arrived("2024-03-10 10:30:00").State("正在消费").Insert(Db());
    // The first settlement freed the tag, so it is set to occupied by hand, as a reopened visit
    // would have it.
    Exec(QStringLiteral("update [手牌房间] set [状态]='占用' where [编号]='A1'"));
    AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("浴资"), 38);
    now = now.addSecs(3600);
    EXPECT_TRUE(settleA1());
    // Both rows have the same bill and tag and differ in whether they were already settled.
    // Closing by bill and tag alone would give the first row the second number and time as well.
    EXPECT_EQ(
        Row(QStringLiteral("select group_concat([结帐单号]||' '||[离店时间],',') from "
                           "[顾客开单] where [手牌号]='A1'")),
        QStringLiteral("ZD202403100001 2024-03-10 10:00:00,ZD202403100002 2024-03-10 11:00:00"));
}

TEST_F(SettleFixture, ReceiptOfFiveLinesIsLaidOutOnA106MmSlip) {
    // Fixed contact details, so that the rendered receipt can be compared with the stored golden
    // pages.
    Exec(QStringLiteral("update [用户信息] set [联系电话]='0571-8888',[联系地址]='湖滨路1号'"));
    OpenBill(QStringLiteral("KD1"), QStringLiteral("A8"), 100);
    AddLine(QStringLiteral("KD1"), QStringLiteral("A8"), QStringLiteral("浴资"), 38);
    AddLine(QStringLiteral("KD1"), QStringLiteral("A8"), QStringLiteral("门票"), 20);
    AddLine(QStringLiteral("KD1"), QStringLiteral("A8"), QStringLiteral("啤酒"), 12.5, 2);
    AddLine(QStringLiteral("KD1"), QStringLiteral("A8"), QStringLiteral("啤酒(退)"), 12.5, -1);
    AddLine(QStringLiteral("KD1"), QStringLiteral("A8"), QStringLiteral("足疗"), 88, 1,
            QStringLiteral("T7"));
    AddMember(QStringLiteral("M1"), QStringLiteral("张三"), QStringLiteral("储值卡"), 500);
    EXPECT_TRUE(Checkout(QStringLiteral("A8"), [&] {
        EnterMember(QStringLiteral("M1"));
        // No amount is entered: the lines come to 158.50, the deposit takes off 100, and the
        // remaining 58.50 is well within the card's 500.
        Settle();
    }));
    const report::Pages& pages = jzdreportForm->Rendered();
    // Stops the test here if no page was rendered, because the checks below index the first page.
    ASSERT_EQ(pages.Count(), 1);
    // The slip grows with its lines: the one-line receipt in the next test is 82 high, so four
    // more lines add 24, or 6 each.
    EXPECT_EQ(pages.pages[0].height, 106);
    EXPECT_EQ(pages.pages[0].width, 58);
    EXPECT_TRUE(testsupport::MatchesGolden(pages, QStringLiteral("jzdreport")));
}

TEST_F(SettleBill, PrintingTheListShowsTheBalanceAfterTheDeductionAndWritesNothing) {
    const auto snapshot = [&] {
        // Packs balances, bill counts, tag states and settled flags into one row of text, so a
        // single comparison before and after covers them all.
        return Row(
            QStringLiteral("select (select group_concat([储值卡余额]) from [会员信息]),"
                           "(select count(*) from [结帐单]),(select count(*) from [结帐清单]),"
                           "(select group_concat([状态]) from [手牌房间]),"
                           "(select group_concat([结帐标志]) from [顾客开单])"));
    };
    const QString before = snapshot();
    // The body never settles, so the result stays at the Rejected that Checkout() sets before
    // running it.
    EXPECT_FALSE(Checkout(QStringLiteral("A1"), [&] {
        EnterMember(QStringLiteral("M1"));
        SignTen();
        Click(syjzForm, "BitBtn3");
        // 200 - 40 = 160 is worked out for the printout alone; the card still holds 200, as the
        // snapshot confirms.
        EXPECT_EQ(Receipt("QRLabel14"), QStringLiteral("卡内余额：160.00"));
        // The list already shows the number the next bill would get, but no bill is written under
        // it.
        EXPECT_EQ(Receipt("QRLabel5"), QStringLiteral("结帐单号：ZD202403100001"));
        EXPECT_EQ(jzdreportForm->Rendered().pages.at(0).height, 82);
        EXPECT_TRUE(zorvmsDMForm->ADODS_tmpjzd.Active());
    }));
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
