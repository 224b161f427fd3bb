// Recharge report: the stored-value recharges of a time window, with totals.
#pragma once

#include <QObject>

#include "platform/report/reportform.h"

class ThyczhzreportForm : public QObject, public report::ReportForm {
    Q_OBJECT
public:
    explicit ThyczhzreportForm(QObject* parent = nullptr);
};

extern ThyczhzreportForm* hyczhzreportForm;
