// The figures of a checkout: what the checkout form shows and the settlement writes, apart
// from any window.
#pragma once

#include <QString>

// The tag text of a whole bill of several tags.
inline const QString kSeveralTags = QStringLiteral("多个手牌");

// The member card at the till: none (ordinary guest), a discount card (the guest pays and
// earns points) or a stored-value card (the card pays).
enum class CardKind { None, Discount, StoredValue };

// The figures of a checkout. The form shows them and the settlement reads them here; the
// labels only display them.
struct CheckoutFigures {
    QString settlementNo;   // proposed "ZD" number (Label17)
    QString tagText;        // the tag, or kSeveralTags for a whole bill of several tags (Label18)
    double gross = 0;       // G, the sum of the lines' amounts (Label20)
    double deposit = 0;     // D, the deposits taken at open order (Label26)
    double discount = 0;    // Y: pricing, rounding difference and signed discount (Label27)
    double net = 0;         // N = G - Y - D, what is to be collected; 0 while a state box is
                            // ticked (CurrencyEdit1)
    double tendered = 0;    // cash tendered, or what the stored-value card pays (CurrencyEdit2)
    double shownRatio = 1;  // whole-bill ratio shown (Label24); 1 shows "无"

    CardKind card = CardKind::None;
    QString memberNo;  // the accepted card number, trimmed
    QString memberName;
    QString memberLevel;
    qint64 points = 0;   // a discount card's points
    double balance = 0;  // a stored-value card's balance (Label23)

    double Receivable() const;  // G - Y (Label25)
    double Change() const;      // tendered - N (Label28); negative when short
    bool CardPays() const { return card == CardKind::StoredValue; }
    bool MultipleTags() const { return tagText == kSeveralTags; }
};
