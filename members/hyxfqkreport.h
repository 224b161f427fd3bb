// Members' consumption report: members' settled bills and recharges of a time window.
#pragma once

#include <QObject>

#include "platform/report/reportform.h"

class ThyxfqkreportForm : public QObject, public report::ReportForm {
    Q_OBJECT
public:
    explicit ThyxfqkreportForm(QObject* parent = nullptr);
};

extern ThyxfqkreportForm* hyxfqkreportForm;
