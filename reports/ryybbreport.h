// Daily business report: the bills of the daily list as filtered, with their amounts summed.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TryybbreportForm, ryybbreport, &TzorvmsDMForm::ADOQ_ryybb, Paper::A4);
