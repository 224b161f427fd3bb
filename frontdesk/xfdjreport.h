// Consumption slip: the 58 mm slip of the items booked on a tag since its sheet was opened,
// one row each with their totals; the paper's length follows the number of rows.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TxfdjreportForm, xfdjreport, &TzorvmsDMForm::ADODS_xzxf, Paper::SlipByRows);
