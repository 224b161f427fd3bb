/*
 * Binds the recharge report's layout to ADOQ_hycz, the query behind the members window's recharges
 * page.
 */
#include "members/hyczhzreport.h"

#include "core/zorvmsDM.h"

ThyczhzreportForm* hyczhzreportForm = nullptr;

ThyczhzreportForm::ThyczhzreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("hyczhzreport"))) {
    QuickRep1.SetDataSet(&zorvmsDMForm->ADOQ_hycz);
}
