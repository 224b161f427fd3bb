/*
 * Rounds each derived amount, so floating-point residue of the subtraction does not reach the
 * checkout.
 */
#include "checkout/figures.h"

#include "platform/db/money.h"

double CheckoutFigures::Receivable() const { return money::Round(gross - discount); }
double CheckoutFigures::Change() const { return money::Round(tendered - net); }
