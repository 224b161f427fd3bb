/*
 * Builds the slip from its layout resource and feeds its rows from ADODS_xzxf.
 */
#include "frontdesk/xfdjreport.h"

#include "core/zorvmsDM.h"

TxfdjreportForm* xfdjreportForm = nullptr;

TxfdjreportForm::TxfdjreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("xfdjreport"))) {
    QuickRep1.SetDataSet(&zorvmsDMForm->ADODS_xzxf);
}
