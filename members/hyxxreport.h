// Member list report: the members as the member list shows them, with totals.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(ThyxxreportForm, hyxxreport, &TzorvmsDMForm::ADODS_hyxx, Paper::A4);
