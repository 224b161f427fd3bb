/*
 * Reopens the shared lines query for one bill, then previews its report.
 */
#include "members/billlines.h"

#include "core/zorvmsDM.h"
#include "members/grxfmxreport.h"
#include "platform/db/run.h"

void PreviewBillLines(const QString& billNo) {
    db::Reopen(zorvmsDMForm->ADOQ_grxfmx, {{"zdh", billNo}});
    grxfmxreportForm->Preview();
}
