// Business-condition statement: the rows of the statement as last built.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TjyqkreportForm, jyqkreport, &TzorvmsDMForm::ADODS_jyqk, Paper::A4);
