// Guest consumption details: the consumption lines of the in-store or the departed tab. Its
// print handler binds the tab's dataset, the title, the amount and time fields and the total.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TbkxfmxreportForm, bkxfmxreport, nullptr, Paper::A4);
