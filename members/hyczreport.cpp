/*
 * Loads the slip's layout without a dataset; ThyczForm::BitBtn1Click fills its labels.
 */
#include "members/hyczreport.h"

ThyczreportForm* hyczreportForm = nullptr;

ThyczreportForm::ThyczreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("hyczreport"))) {}
