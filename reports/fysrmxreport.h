// Finance window list "费用及收入明细表": the entries of the type shown below the statement,
// with their sum.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TfysrmxreportForm, fysrmxreport, &TzorvmsDMForm::ADOQ_fysrmx, Paper::A4);
