// Recharge slip: the 58 mm slip a member gets after a stored-value recharge.
#pragma once

#include <QObject>

#include "platform/report/reportform.h"

class ThyczreportForm : public QObject, public report::ReportForm {
    Q_OBJECT
public:
    explicit ThyczreportForm(QObject* parent = nullptr);
};

extern ThyczreportForm* hyczreportForm;
