// Supplier list: the suppliers as the supplier register shows them (its search applied).
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TghsxxreportForm, ghsxxreport, &TzorvmsDMForm::ADODS_ghs, Paper::A4);
