// Commission details: one technician's priced services, titled with his name and number.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TygtcmxreportForm, ygtcmxreport, &TzorvmsDMForm::ADODS_ygtcmx, Paper::A4);
