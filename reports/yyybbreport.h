// Monthly business report: the takings per receipt date of a date window, summed.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TyyybbreportForm, yyybbreport, &TzorvmsDMForm::ADODS_yyybb, Paper::A4);
