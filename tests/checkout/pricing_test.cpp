// Tests of the checkout pricing: the rules of the checkout settings for an ordinary guest and
// for a member card, and the rounding of the net amount.
#include "checkout/pricing.h"

#include "checkout/checkout_fixture.h"

namespace {

using testsupport::CheckoutFixture;

const QString kDefaults = QStringLiteral(
    "[结帐取整]=0,[结帐四舍五入]=0,[启用全场打折]=0,[全场打折比率]=1,[启用消费打折]=0,"
    "[消费打折金额]=0,[消费打折]=1,[会员打折]=0,[非会员打折]=0,[启用消费优惠]=0,"
    "[消费优惠金额]=0,[优惠金额]=0,[会员优惠]=0,[非会员优惠]=0,[启用消费打折方案]=0");

struct Expected {
    const char* ratio;  // Label24
    const char* discount;
    const char* net;
    std::vector<double> ratios;  // 门票, 初始费用, 啤酒, 包间费
};

// One bill of 180.00: 门票 20, 初始费用 10, 啤酒 5 x 10, 包间费 100; no deposit. Members of
// the level 金卡 (goods 0.9, room fee 0.8) with each kind of card, and one whose level is
// missing.
class Pricing : public CheckoutFixture {
protected:
    void SetUp() override {
        CheckoutFixture::SetUp();
        OpenBill(QStringLiteral("KD1"), QStringLiteral("A1"));
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("门票"), 20);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("初始费用"), 10);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("啤酒"), 10, 5);
        AddLine(QStringLiteral("KD1"), QStringLiteral("A1"), QStringLiteral("包间费"), 100);
        AddLevel(QStringLiteral("金卡"), 0.9, 0.8);
        AddMember({.no = QStringLiteral("8001")});
        AddMember({.no = QStringLiteral("8002"), .kind = QStringLiteral("储值卡"), .balance = 300});
        AddMember({.no = QStringLiteral("8003"),
                   .kind = QStringLiteral("储值卡"),
                   .balance = 300,
                   .storedValueDiscount = true});
        AddMember({.no = QStringLiteral("8004"), .level = QStringLiteral("无此级")});
        // Discount schemes: for everybody from 100 and from 300, for members from 150.
        struct Scheme {
            const char* name;
            int threshold;
            bool members;
        } schemes[] = {{"A100", 100, false}, {"B300", 300, false}, {"M150", 150, true}};
        for (const Scheme& s : schemes)
            Exec(QStringLiteral("insert into [优惠方案] values(?1,?2,?3,0)"),
                 {QString::fromUtf8(s.name), s.threshold, s.members});
        struct Item {
            const char* scheme;
            const char* item;
            double ratio;
        } items[] = {{"A100", "啤酒", 0.5},
                     {"A100", "门票", 0.5},
                     {"B300", "啤酒", 0.1},
                     {"M150", "啤酒", 0.2}};
        for (const Item& i : items)
            Exec(QStringLiteral("insert into [优惠明细] ([方案名称],[项目名称],[打折比例]) "
                                "values(?1,?2,?3)"),
                 {QString::fromUtf8(i.scheme), QString::fromUtf8(i.item), i.ratio});
    }

    void ExpectPriced(const Expected& e, const std::vector<std::pair<double, double>>& lines) {
        EXPECT_EQ(Child<QLabel>(syjzForm, QStringLiteral("Label24"))->text(),
                  QString::fromUtf8(e.ratio));
        EXPECT_EQ(Child<QLabel>(syjzForm, QStringLiteral("Label27"))->text(),
                  QString::fromUtf8(e.discount));
        EXPECT_EQ(money::Format(syjzForm->Figures().net), QString::fromUtf8(e.net));
        EXPECT_EQ(money::Format(
                      Child<QDoubleSpinBox>(syjzForm, QStringLiteral("CurrencyEdit1"))->value()),
                  QString::fromUtf8(e.net));
        const double prices[] = {20, 10, 50, 100};
        ASSERT_EQ(lines.size(), e.ratios.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].first, e.ratios[i]) << "line " << i;
            EXPECT_EQ(lines[i].second, money::Round(prices[i] * e.ratios[i])) << "line " << i;
        }
    }
};

TEST_F(Pricing, OrdinaryGuestGetsTheFirstEnabledRuleWhenItApplies) {
    struct Case {
        const char* settings;
        Expected e;
    } cases[] = {
        {"", {"无", "0.00", "180.00", {1, 1, 1, 1}}},
        {"[启用全场打折]=1,[全场打折比率]=0.8", {"0.8", "30.00", "150.00", {1, 1, 0.8, 0.8}}},
        // The threshold counts as reached.
        {"[启用消费打折]=1,[消费打折金额]=180,[消费打折]=0.9",
         {"0.9", "15.00", "165.00", {1, 1, 0.9, 0.9}}},
        {"[启用消费打折]=1,[消费打折金额]=180.01,[消费打折]=0.9",
         {"无", "0.00", "180.00", {1, 1, 1, 1}}},
        {"[启用消费打折]=1,[消费打折金额]=100,[消费打折]=0.9,[会员打折]=1",
         {"无", "0.00", "180.00", {1, 1, 1, 1}}},
        {"[启用消费打折]=1,[消费打折金额]=100,[消费打折]=0.9,[非会员打折]=1",
         {"0.9", "15.00", "165.00", {1, 1, 0.9, 0.9}}},
        {"[启用消费优惠]=1,[消费优惠金额]=180,[优惠金额]=25",
         {"无", "25.00", "155.00", {1, 1, 1, 1}}},
        {"[启用消费优惠]=1,[消费优惠金额]=200,[优惠金额]=25",
         {"无", "0.00", "180.00", {1, 1, 1, 1}}},
        {"[启用消费优惠]=1,[消费优惠金额]=100,[优惠金额]=25,[会员优惠]=1",
         {"无", "0.00", "180.00", {1, 1, 1, 1}}},
        // Only the first enabled rule is tried.
        {"[启用全场打折]=1,[全场打折比率]=0.8,[启用消费优惠]=1,[消费优惠金额]=0,[优惠金额]=25",
         {"0.8", "30.00", "150.00", {1, 1, 0.8, 0.8}}},
        {"[启用消费打折]=1,[消费打折金额]=500,[消费打折]=0.9,[启用消费优惠]=1,[优惠金额]=25",
         {"无", "0.00", "180.00", {1, 1, 1, 1}}},
        // The scheme from 100 (the member scheme from 150 is not for him); it re-prices
        // "门票" too, which never counts in the discount.
        {"[启用消费打折方案]=1", {"无", "25.00", "155.00", {0.5, 1, 0.5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Settings(kDefaults);
        Settings(QString::fromUtf8(c.settings));
        Checkout(QStringLiteral("A1"));
        ExpectPriced(c.e, WorkLines());
        EXPECT_EQ(Text("Label25"), money::Format(180 - syjzForm->Figures().discount));
    }
}

TEST_F(Pricing, NoSchemeAtOrBelowTheGrossLeavesTheLines) {
    Settings(QStringLiteral("[启用消费打折方案]=1"));
    Exec(QStringLiteral("update [优惠方案] set [消费金额]=[消费金额]+200"));
    Checkout(QStringLiteral("A1"));
    ExpectPriced({"无", "0.00", "180.00", {1, 1, 1, 1}}, WorkLines());
}

TEST_F(Pricing, MemberCardIsPricedByTheMemberRulesOrItsLevel) {
    struct Case {
        const char* settings;
        const char* member;
        Expected e;
        double goodsRatio, roomRatio;
    } cases[] = {
        // The level rule: goods 0.9, room fee 0.8, fixed charges untouched.
        {"", "8001", {"0.9", "25.00", "155.00", {1, 1, 0.9, 0.8}}, 0.9, 0.8},
        // A stored-value card without its own discount pays full price; the ratio shows.
        {"", "8002", {"0.9", "0.00", "180.00", {1, 1, 1, 1}}, 1, 1},
        {"", "8003", {"0.9", "25.00", "155.00", {1, 1, 0.9, 0.8}}, 0.9, 0.8},
        {"", "8004", {"无", "0.00", "180.00", {1, 1, 1, 1}}, 1, 1},
        {"[启用消费打折]=1,[消费打折金额]=100,[消费打折]=0.9,[会员打折]=1",
         "8001",
         {"0.9", "15.00", "165.00", {1, 1, 0.9, 0.9}},
         1,
         1},
        // Not eligible: no ratio shown, but the lines keep the guest's ratio.
        {"[启用消费打折]=1,[消费打折金额]=100,[消费打折]=0.9,[非会员打折]=1",
         "8001",
         {"无", "15.00", "165.00", {1, 1, 0.9, 0.9}},
         1,
         1},
        {"[启用消费优惠]=1,[消费优惠金额]=100,[优惠金额]=25,[会员优惠]=1",
         "8001",
         {"无", "25.00", "155.00", {1, 1, 1, 1}},
         1,
         1},
        // The member scheme from 150; "门票" keeps the guest's scheme ratio.
        {"[启用消费打折方案]=1", "8001", {"无", "40.00", "140.00", {0.5, 1, 0.2, 1}}, 1, 1},
        // With the whole-bill ratio the launcher's prices stand.
        {"[启用全场打折]=1,[全场打折比率]=0.8",
         "8001",
         {"0.8", "30.00", "150.00", {1, 1, 0.8, 0.8}},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " " + c.member);
        Settings(kDefaults);
        Settings(QString::fromUtf8(c.settings));
        Checkout(QStringLiteral("A1"));
        EnterMember(QString::fromUtf8(c.member));
        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(Edit("Edit1")->isEnabled());
        ExpectPriced(c.e, WorkLines());
        EXPECT_EQ(syjzForm->GoodsDiscountRatio, c.goodsRatio);
        EXPECT_EQ(syjzForm->RoomDiscountRatio, c.roomRatio);
        EXPECT_EQ(Text("Panel9"), QStringLiteral("A1 消费清单  合计：") +
                                      money::Format(180 - syjzForm->Figures().discount));
    }
}

TEST_F(Pricing, TheLevelRuleUndoesLineDiscounts) {
    Settings(QStringLiteral("[任意打折]=1"));
    Checkout(QStringLiteral("A1"));
    Grid()->setCurrentIndex(Grid()->model()->index(2, 2));
    syjzForm->N1Click();
    Edit("Edit3")->setText(QStringLiteral("0.5"));
    syjzForm->BitBtn5Click();
    ASSERT_EQ(WorkLines()[2], std::make_pair(0.5, 25.0));
    EnterMember(QStringLiteral("8004"));
    ExpectPriced({"无", "0.00", "180.00", {1, 1, 1, 1}}, WorkLines());
}

// The net amount is always in cents; the settings may cut it to whole yuan.
class Rounding : public CheckoutFixture {};

TEST_F(Rounding, NetAmountIsRoundedAndTheDifferenceJoinsTheDiscount) {
    struct Case {
        const char* settings;
        std::vector<double> prices;
        double deposit;
        const char* net;
        const char* discount;
    } cases[] = {
        {"[结帐四舍五入]=1,[启用全场打折]=1,[全场打折比率]=0.5", {0.25}, 0, "0.12", "0.13"},
        {"[结帐四舍五入]=1,[启用全场打折]=1,[全场打折比率]=0.5", {0.75}, 0, "0.38", "0.37"},
        // Without a rounding setting the net amount is in cents all the same.
        {"[启用全场打折]=1,[全场打折比率]=0.85", {12.5}, 0, "10.62", "1.88"},
        {"[结帐取整]=1", {123.45}, 0, "123.00", "0.45"},
        {"[结帐取整]=1", {0.01, 4.14, 0.85}, 0, "5.00", "0.00"},
        {"[结帐取整]=1,[结帐四舍五入]=1", {123.45}, 0, "123.00", "0.45"},
        // A deposit above the bill: truncated toward zero.
        {"[结帐取整]=1", {}, 100.5, "-100.00", "-0.50"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const QString bill = QStringLiteral("KD%1").arg(++n);
        const QString tag = QStringLiteral("T%1").arg(n);
        OpenBill(bill, tag, c.deposit);
        for (double price : c.prices) AddLine(bill, tag, QStringLiteral("啤酒"), price);
        Settings(kDefaults);
        Settings(QString::fromUtf8(c.settings));
        Checkout(tag);
        EXPECT_EQ(money::Format(syjzForm->Figures().net), QString::fromUtf8(c.net));
        EXPECT_EQ(Text("Label27"), QString::fromUtf8(c.discount));
        const CheckoutFigures& f = syjzForm->Figures();
        EXPECT_EQ(money::Round(f.gross - f.discount - f.deposit), f.net);
    }
}

}  // namespace
