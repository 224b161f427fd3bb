// Transfer slip: the 58 mm slip of a line moved to another tag's bill, naming both tags, the
// item with its quantity and amount, and the time it was printed.
#pragma once

#include "core/reportforms.h"

REPORT_FORM(TxfzdreportForm, xfzdreport, nullptr, Paper::Slip);
