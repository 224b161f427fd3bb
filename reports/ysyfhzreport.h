// Finance window list "应收应付汇总表": the stock documents of the receivables tab's window with
// what is payable, paid, receivable and received, and their sums.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TysyfhzreportForm, ysyfhzreport, &TzorvmsDMForm::ADOQ_ysyfhz, Paper::A4);
