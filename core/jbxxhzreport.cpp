/*
 * Loads the handover list's layout and makes ADODS_jbxx the dataset its report walks.
 */
#include "core/jbxxhzreport.h"

#include "core/zorvmsDM.h"

TjbxxhzreportForm* jbxxhzreportForm = nullptr;

TjbxxhzreportForm::TjbxxhzreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("jbxxhzreport"))) {
    QuickRep1.SetDataSet(&zorvmsDMForm->ADODS_jbxx);
}
