// Handover list: the A4 list of the handovers shown in the handover window's history, with
// the totals of their amounts.
#pragma once

#include "core/reportforms.h"

// Walks the data module's ADODS_jbxx as it is filtered.
REPORT_FORM(TjbxxhzreportForm, jbxxhzreport, &TzorvmsDMForm::ADODS_jbxx, Paper::A4);
