/*
 * Loads the report's layout resource and feeds it from the shared dataset ADOQ_hyxf.
 */
#include "members/hyxfqkreport.h"

#include "core/zorvmsDM.h"

ThyxfqkreportForm* hyxfqkreportForm = nullptr;

ThyxfqkreportForm::ThyxfqkreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("hyxfqkreport"))) {
    QuickRep1.SetDataSet(&zorvmsDMForm->ADOQ_hyxf);
}
