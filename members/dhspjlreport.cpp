/*
 * Binds the exchange report's layout to ADOQ_dhspjl, the query behind the members window's
 * exchanges page.
 */
#include "members/dhspjlreport.h"

#include "core/zorvmsDM.h"

TdhspjlreportForm* dhspjlreportForm = nullptr;

TdhspjlreportForm::TdhspjlreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("dhspjlreport"))) {
    QuickRep1.SetDataSet(&zorvmsDMForm->ADOQ_dhspjl);
}
