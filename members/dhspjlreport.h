// Exchange report: the points exchanges of a time window, with totals.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TdhspjlreportForm, dhspjlreport, &TzorvmsDMForm::ADOQ_dhspjl, Paper::A4);
