// Recharge slip: the 58 mm slip a member gets after a stored-value recharge.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(ThyczreportForm, hyczreport, nullptr, Paper::Slip);
