// List of bills on account: the A4 list of the bills the hung-bill window lists, with their
// deposit, gross, discount and received amounts summed.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TgzdreportForm, gzdreport, &TzorvmsDMForm::ADODS_gzd, Paper::A4);
