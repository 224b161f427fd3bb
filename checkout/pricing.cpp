#include "checkout/pricing.h"

#include <cmath>

#include "core/card.h"
#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/db/run.h"

namespace {

const QString kRoomFee = QStringLiteral("包间费");

// Who may have a rule: the guest's own flag, or everybody when neither flag is set.
bool Eligible(GuestKind kind, bool members, bool guests) {
    if (!members && !guests) return true;
    return kind == GuestKind::Member ? members : guests;
}

void Reprice(CheckoutLine& line, double ratio) {
    line.ratio = ratio;
    line.amount = LineAmount(line.price, line.quantity, ratio);
}

// Every line but the fixed charges at one ratio.
void RepriceAll(std::vector<CheckoutLine>& lines, double ratio) {
    for (CheckoutLine& line : lines)
        if (!IsFixedCharge(line.item)) Reprice(line, ratio);
}

// The scheme of the highest threshold not above the gross among those for this kind of
// guest; empty when there is none.
QString SchemeFor(GuestKind kind, double gross) {
    db::Dataset& q = db::Reopen(zorvmsDMForm->ADOQ_yhfa, {{"xfje", gross}});
    q.SetFilter(kind == GuestKind::Member
                    ? QStringLiteral("([会员方案]<>0) or (([会员方案]=0) and ([非会员方案]=0))")
                    : QStringLiteral("([非会员方案]<>0) or (([会员方案]=0) and ([非会员方案]=0))"));
    q.SetFiltered(true);
    q.First();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("方案名称")).AsString();
}

// Gives every line the scheme's ratio for its item; items the scheme lacks keep theirs.
void ApplyScheme(const QString& scheme, std::vector<CheckoutLine>& lines) {
    db::Dataset q(&zorvmsDMForm->mainADOC,
                  QStringLiteral("select [打折比例] from [优惠明细] where [方案名称]=:famc and "
                                 "[项目名称]=:xmmc"));
    for (CheckoutLine& line : lines) {
        db::Reopen(q, {{"famc", scheme}, {"xmmc", line.item}});
        const double ratio = q.IsEmpty() ? line.ratio : q.Fields(0).AsFloat();
        Reprice(line, ratio);
    }
}

// The level rule: the member level's goods and room-fee ratios.
void ApplyLevel(const MemberPricing& member, std::vector<CheckoutLine>& lines, PricingResult& r) {
    const MemberLevel level = ReadMemberLevel(member.level);
    if (level.found) {
        r.goodsRatio = level.goodsRatio;
        r.roomRatio = level.roomRatio;
        r.shownRatio = r.goodsRatio;
        // A stored-value card without its own discount pays the full price; the level's
        // ratio is still shown.
        if (member.storedValueCard && !member.storedValueDiscount) {
            r.goodsRatio = 1;
            r.roomRatio = 1;
        }
    }
    for (CheckoutLine& line : lines) {
        if (IsFixedCharge(line.item)) continue;
        Reprice(line, line.item == kRoomFee ? r.roomRatio : r.goodsRatio);
    }
}

}  // namespace

CheckoutSettings ReadCheckoutSettings() {
    db::Dataset& q = zorvmsDMForm->ADODS_xfsz;
    q.Close();
    q.Open();
    CheckoutSettings s;
    if (!q.IsEmpty()) {
        auto flag = [&q](const char* name) {
            return q.FieldByName(QString::fromUtf8(name)).AsBoolean();
        };
        auto number = [&q](const char* name) {
            return q.FieldByName(QString::fromUtf8(name)).AsFloat();
        };
        s.truncateNet = flag("结帐取整");
        s.roundNet = flag("结帐四舍五入");
        s.wholeBillOn = flag("启用全场打折");
        s.wholeBillRatio = number("全场打折比率");
        s.spendRatioOn = flag("启用消费打折");
        s.spendRatioThreshold = number("消费打折金额");
        s.spendRatio = number("消费打折");
        s.spendRatioMembers = flag("会员打折");
        s.spendRatioGuests = flag("非会员打折");
        s.reductionOn = flag("启用消费优惠");
        s.reductionThreshold = number("消费优惠金额");
        s.reduction = number("优惠金额");
        s.reductionMembers = flag("会员优惠");
        s.reductionGuests = flag("非会员优惠");
        s.schemesOn = flag("启用消费打折方案");
        s.freeLineDiscount = flag("任意打折");
    }
    q.Close();
    return s;
}

bool IsFixedCharge(const QString& item) {
    return item == QStringLiteral("初始费用") || item == QStringLiteral("门票");
}

double LineAmount(double price, double quantity, double ratio) {
    return money::Round(price * quantity * ratio);
}

double RoundNet(const CheckoutSettings& s, double net) {
    const double cents = money::Round(net);
    return s.truncateNet ? std::trunc(cents) : cents;
}

PricingResult PriceCheckout(const CheckoutSettings& s, GuestKind kind, double gross, double deposit,
                            double startDiscount, std::vector<CheckoutLine>& lines,
                            const MemberPricing* member) {
    PricingResult r;
    double discount = startDiscount;
    if (s.wholeBillOn) {
        r.shownRatio = s.wholeBillRatio;
        RepriceAll(lines, r.shownRatio);
    } else if (s.spendRatioOn) {
        if (Eligible(kind, s.spendRatioMembers, s.spendRatioGuests) &&
            gross >= s.spendRatioThreshold) {
            r.shownRatio = s.spendRatio;
            RepriceAll(lines, r.shownRatio);
        }
    } else if (s.reductionOn) {
        if (Eligible(kind, s.reductionMembers, s.reductionGuests) && gross >= s.reductionThreshold)
            discount += s.reduction;
    } else if (s.schemesOn) {
        const QString scheme = SchemeFor(kind, gross);
        if (!scheme.isEmpty()) ApplyScheme(scheme, lines);
    } else if (kind == GuestKind::Member && member) {
        ApplyLevel(*member, lines, r);
    }

    for (const CheckoutLine& line : lines)
        if (!IsFixedCharge(line.item)) discount += line.quantity * line.price * (1 - line.ratio);

    r.net = RoundNet(s, gross - discount - deposit);
    // The rounding difference becomes part of the discount, so gross - Y - deposit = N.
    r.discount = money::Round(gross - deposit - r.net);
    return r;
}
