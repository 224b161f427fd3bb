// Transfer report: the stored-value transfers of a time window.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(ThyzzhzreportForm, hyzzhzreport, &TzorvmsDMForm::ADOQ_hyzz, Paper::A4);
