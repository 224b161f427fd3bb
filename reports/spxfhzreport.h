// Goods summary: quantity, average price and amount sold per item, summed.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TspxfhzreportForm, spxfhzreport, &TzorvmsDMForm::ADODS_spxfhz, Paper::A4);
