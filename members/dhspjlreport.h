// Exchange report: the points exchanges of a time window, with totals.
#pragma once

#include <QObject>

#include "platform/report/reportform.h"

class TdhspjlreportForm : public QObject, public report::ReportForm {
    Q_OBJECT
public:
    explicit TdhspjlreportForm(QObject* parent = nullptr);
};

extern TdhspjlreportForm* dhspjlreportForm;
