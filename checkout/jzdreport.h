// Receipt: the 58 mm slip of a settled bill with its lines, totals, card balance and the
// business's name, phone and address.
#pragma once

#include "core/reportforms.h"

// Labels: QRLabel1 business name, QRLabel25 time, QRLabel5 number, QRLabel6 cashier,
// QRLabel3 guest, QRLabel11 gross, QRLabel27 deposit, QRLabel12 discount, QRLabel13 net,
// QRLabel14 card balance, QRLabel15 phone, QRLabel2 address. Lines: the checkout work table.
REPORT_FORM(TjzdreportForm, jzdreport, &TzorvmsDMForm::ADODS_tmpjzd, Paper::SlipByRows);
