// Bill-lines report: the settled lines of one bill.
#pragma once

#include <QObject>

#include "platform/report/reportform.h"

class TgrxfmxreportForm : public QObject, public report::ReportForm {
    Q_OBJECT
public:
    explicit TgrxfmxreportForm(QObject* parent = nullptr);
};

extern TgrxfmxreportForm* grxfmxreportForm;
