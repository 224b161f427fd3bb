// Bill query list "结帐状态表": the settled bills of the window as filtered, with their
// deposits, receivable and received amounts summed.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TjzdcxreportForm, jzdcxreport, &TzorvmsDMForm::ADOQ_jzdcx, Paper::A4);
