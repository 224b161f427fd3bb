/*
 * Loads the slip's layout resource and binds it to ADODS_tmpjzd, so zorvmsDMForm must exist first.
 */
#include "checkout/jzdreport.h"

#include "core/zorvmsDM.h"

TjzdreportForm* jzdreportForm = nullptr;

TjzdreportForm::TjzdreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("jzdreport"))) {
    QuickRep1.SetDataSet(&zorvmsDMForm->ADODS_tmpjzd);
}
