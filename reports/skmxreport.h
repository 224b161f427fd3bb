// Receipts by cashier: the A4 landscape list of the receipt window's bills as filtered, with
// the takings of each way of paying summed.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TskmxreportForm, skmxreport, &TzorvmsDMForm::ADOQ_jzd, Paper::A4Landscape);
