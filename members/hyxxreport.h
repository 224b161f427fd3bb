// Member list report: the members as the member list shows them, with totals.
#pragma once

#include <QObject>

#include "platform/report/reportform.h"

class ThyxxreportForm : public QObject, public report::ReportForm {
    Q_OBJECT
public:
    explicit ThyxxreportForm(QObject* parent = nullptr);
};

extern ThyxxreportForm* hyxxreportForm;
