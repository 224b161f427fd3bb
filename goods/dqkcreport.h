// Current stock list: the list the current stock query shows (all warehouses or one), as
// filtered; the print button names the dataset.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TdqkcreportForm, dqkcreport, &TzorvmsDMForm::ADODS_spkc, Paper::A4);
