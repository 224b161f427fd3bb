// List of bills on account: the A4 list of the bills the hung-bill window lists, with their
// deposit, gross, discount and received amounts summed.
#pragma once

#include <QObject>

#include "platform/report/reportform.h"

class TgzdreportForm : public QObject, public report::ReportForm {
    Q_OBJECT
public:
    explicit TgzdreportForm(QObject* parent = nullptr);
};

extern TgzdreportForm* gzdreportForm;
