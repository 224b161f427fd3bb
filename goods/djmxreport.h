// Stock document lines: the document query's line list, as filtered.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TdjmxreportForm, djmxreport, &TzorvmsDMForm::ADOQ_djmx, Paper::A4);
