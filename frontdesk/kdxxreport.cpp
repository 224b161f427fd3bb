/*
 * Hands the "kdxxreport" layout resource to the shared report base.
 */
#include "frontdesk/kdxxreport.h"

TkdxxreportForm* kdxxreportForm = nullptr;

TkdxxreportForm::TkdxxreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("kdxxreport"))) {}
