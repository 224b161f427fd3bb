// Stock document headers: the document query's header list, as filtered.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TdjhzreportForm, djhzreport, &TzorvmsDMForm::ADOQ_djhz, Paper::A4);
