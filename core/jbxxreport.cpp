/*
 * Loads the slip's layout and binds no dataset to it.
 */
#include "core/jbxxreport.h"

TjbxxreportForm* jbxxreportForm = nullptr;

TjbxxreportForm::TjbxxreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("jbxxreport"))) {}
