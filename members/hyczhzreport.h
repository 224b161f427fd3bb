// Recharge report: the stored-value recharges of a time window, with totals.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(ThyczhzreportForm, hyczhzreport, &TzorvmsDMForm::ADOQ_hycz, Paper::A4);
