// Goods details: the settled lines of the window as filtered, with their amounts summed.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TspxfmxreportForm, spxfmxreport, &TzorvmsDMForm::ADOQ_spxfmx, Paper::A4);
