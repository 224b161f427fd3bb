// The printed stock document: the lines of the document being entered under its kind's title,
// date and number, with the sums of quantities and amounts.
#pragma once

#include "core/reportforms.h"

// Labels: QRLabel1 the title, QRLabel2 the date, QRLabel3 the number, QRLabel14 the operator,
// QRLabel15 the moment of printing.
REPORT_FORM(TcgjhreportForm, cgjhreport, &TzorvmsDMForm::ADODS_tmphd, Paper::A4);
