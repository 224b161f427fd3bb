// Commission totals: each technician's commission in the window, summed.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TygtctjreportForm, ygtctjreport, &TzorvmsDMForm::ADODS_ygtchz, Paper::A4);
