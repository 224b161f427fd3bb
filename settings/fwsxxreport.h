// Technician list report: the technicians as the technician management list shows them.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TfwsxxreportForm, fwsxxreport, &TzorvmsDMForm::ADODS_jsgl, Paper::A4);
