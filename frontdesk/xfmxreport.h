// Personal consumption list: the A4 list of one tag's open lines as the consumption window
// shows them, with the time it was printed and the sums of quantities and amounts.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TxfmxreportForm, xfmxreport, &TzorvmsDMForm::ADOQ_xfmx, Paper::A4);
