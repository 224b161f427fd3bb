// Bill-lines report: the settled lines of one bill.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TgrxfmxreportForm, grxfmxreport, &TzorvmsDMForm::ADOQ_grxfmx, Paper::A4);
