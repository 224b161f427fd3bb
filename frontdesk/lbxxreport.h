// Guest list: the A4 list of the guests' visits the guest-information window shows, with the
// sums of deposits and amounts.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TlbxxreportForm, lbxxreport, &TzorvmsDMForm::ADODS_lbxx, Paper::A4);
