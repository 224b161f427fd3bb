/*
 * Loads the report's layout resource and feeds it from the member list's dataset ADODS_hyxx.
 */
#include "members/hyxxreport.h"

#include "core/zorvmsDM.h"

ThyxxreportForm* hyxxreportForm = nullptr;

ThyxxreportForm::ThyxxreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("hyxxreport"))) {
    QuickRep1.SetDataSet(&zorvmsDMForm->ADODS_hyxx);
}
