// Members' consumption report: members' settled bills and recharges of a time window.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(ThyxfqkreportForm, hyxfqkreport, &TzorvmsDMForm::ADOQ_hyxf, Paper::A4);
