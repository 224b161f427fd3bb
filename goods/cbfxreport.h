// Cost analysis list: the items of the last calculation, as filtered.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TcbfxreportForm, cbfxreport, &TzorvmsDMForm::ADODS_cbfx, Paper::A4);
