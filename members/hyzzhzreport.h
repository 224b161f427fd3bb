// Transfer report: the stored-value transfers of a time window.
#pragma once

#include <QObject>

#include "platform/report/reportform.h"

class ThyzzhzreportForm : public QObject, public report::ReportForm {
    Q_OBJECT
public:
    explicit ThyzzhzreportForm(QObject* parent = nullptr);
};

extern ThyzzhzreportForm* hyzzhzreportForm;
