// Handover list: the A4 list of the handovers shown in the handover window's history, with
// the totals of their amounts.
#pragma once

#include <QObject>

#include "platform/report/reportform.h"

// Walks the data module's ADODS_jbxx as it is filtered.
class TjbxxhzreportForm : public QObject, public report::ReportForm {
    Q_OBJECT
public:
    explicit TjbxxhzreportForm(QObject* parent = nullptr);
};

extern TjbxxhzreportForm* jbxxhzreportForm;
