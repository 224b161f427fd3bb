// Stock alarm list: the goods the stock alarm shows, as filtered.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TkcbjreportForm, kcbjreport, &TzorvmsDMForm::ADODS_kcbj, Paper::A4);
