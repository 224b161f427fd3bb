// Opening slip: the 58 mm slip shown when a bill is opened, with the main tag, the other
// tags of the group, the deposit, the arrival time and a place for the guest's signature.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TkdxxreportForm, kdxxreport, nullptr, Paper::Slip);
