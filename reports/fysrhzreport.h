// Finance window list "费用及收入统计表": the expense and income totals per type of the
// statement's window, with their net sum.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TfysrhzreportForm, fysrhzreport, &TzorvmsDMForm::ADODS_fysrhz, Paper::A4);
