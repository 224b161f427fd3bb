/*
 * Loads the list's layout resource and binds it to ADODS_gzd, so zorvmsDMForm must exist first.
 */
#include "checkout/gzdreport.h"

#include "core/zorvmsDM.h"

TgzdreportForm* gzdreportForm = nullptr;

TgzdreportForm::TgzdreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("gzdreport"))) {
    QuickRep1.SetDataSet(&zorvmsDMForm->ADODS_gzd);
}
