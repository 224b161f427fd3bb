/*
 * Loads the report's layout resource and feeds it from the transfers page's dataset ADOQ_hyzz.
 */
#include "members/hyzzhzreport.h"

#include "core/zorvmsDM.h"

ThyzzhzreportForm* hyzzhzreportForm = nullptr;

ThyzzhzreportForm::ThyzzhzreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("hyzzhzreport"))) {
    QuickRep1.SetDataSet(&zorvmsDMForm->ADOQ_hyzz);
}
