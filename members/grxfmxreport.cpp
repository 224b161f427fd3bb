/*
 * Binds the bill-lines layout to ADOQ_grxfmx, which ThyglForm::SpeedButton13Click opens for one
 * bill.
 */
#include "members/grxfmxreport.h"

#include "core/zorvmsDM.h"

TgrxfmxreportForm* grxfmxreportForm = nullptr;

TgrxfmxreportForm::TgrxfmxreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("grxfmxreport"))) {
    QuickRep1.SetDataSet(&zorvmsDMForm->ADOQ_grxfmx);
}
