// Checkout pricing: the cascade of the checkout settings that prices a bill's lines for an
// ordinary guest or a member, with the rounding of the net amount.
#pragma once

#include <QString>
#include <vector>

// The checkout settings row [消费设置], read afresh at each use.
struct CheckoutSettings {
    bool truncateNet = false;  // [结帐取整]: the net amount down to whole yuan
    bool roundNet = false;     // [结帐四舍五入]: the net amount to cents
    // Rule a: one ratio for the whole bill.
    bool wholeBillOn = false;
    double wholeBillRatio = 1;
    // Rule b: a ratio once the gross reaches a threshold.
    bool spendRatioOn = false;
    double spendRatioThreshold = 0;
    double spendRatio = 1;
    bool spendRatioMembers = false;
    bool spendRatioGuests = false;
    // Rule c: a fixed reduction once the gross reaches a threshold.
    bool reductionOn = false;
    double reductionThreshold = 0;
    double reduction = 0;
    bool reductionMembers = false;
    bool reductionGuests = false;
    // Rule d: per-item ratios of the discount scheme for the gross.
    bool schemesOn = false;
    // The operator may give a line a ratio of his own.
    bool freeLineDiscount = false;
};
CheckoutSettings ReadCheckoutSettings();

enum class GuestKind { Ordinary, Member };

// A checkout line as the pricing sees it.
struct CheckoutLine {
    QString item;
    double price = 0;
    double ratio = 1;
    double quantity = 0;
    double amount = 0;
};

// What the level rule needs of a member.
struct MemberPricing {
    QString level;                     // [会员等级]
    bool storedValueCard = false;      // the card pays (not a discount card)
    bool storedValueDiscount = false;  // [储值卡打折]: a stored-value card gets the level ratios
};

struct PricingResult {
    double shownRatio = 1;  // R, the whole-bill ratio shown on the form; 1 = none
    double discount = 0;    // Y, the starting discount included
    double net = 0;         // N = gross - Y - deposit, rounded
    double goodsRatio = 1;  // level ratios given by the level rule, 1 otherwise
    double roomRatio = 1;
};

// "初始费用" and "门票": never discounted by the whole-bill, spending and level rules and never
// counted in the discount.
bool IsFixedCharge(const QString& item);

// The amount of a line at a ratio, in cents.
double LineAmount(double price, double quantity, double ratio);

// The net amount as the settings round it: always to cents, then truncated toward zero to
// whole yuan when truncation is on.
double RoundNet(const CheckoutSettings& s, double net);

// Prices the lines: the first enabled rule of a (whole bill), b (spending ratio), c (spending
// reduction), d (discount scheme) is tried; for a member, when none is enabled, the level
// rule. Re-prices the lines in place and returns the ratio shown, the discount (from
// startDiscount on, with the rounding difference) and the net amount.
PricingResult PriceCheckout(const CheckoutSettings& s, GuestKind kind, double gross, double deposit,
                            double startDiscount, std::vector<CheckoutLine>& lines,
                            const MemberPricing* member = nullptr);
