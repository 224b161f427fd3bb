// Shift-handover slip: the 58 mm slip of one handover's amounts, printed from the handover
// window.
#pragma once

#include "core/reportforms.h"

// Labels: QRLabel2 to QRLabel16 are the captions, QRLabel17 to QRLabel31 the values beside
// them, in this order: start, end, previous balance, cash, stored value, vouchers, credit
// card, takings, signed, paid in, handed down, deposits, handover amount, operator handing
// over, moment of printing.
REPORT_FORM(TjbxxreportForm, jbxxreport, nullptr, Paper::Slip);
