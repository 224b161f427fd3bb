// Reservation list report: the A4 list of the reservations the reservation list shows, in
// its order and under its filter.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TydbjreportForm, ydbjreport, &TzorvmsDMForm::ADODS_ydbj, Paper::A4);
