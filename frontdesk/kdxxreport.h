// Opening slip: the 58 mm slip shown when a bill is opened, with the main tag, the other
// tags of the group, the deposit, the arrival time and a place for the guest's signature.
#pragma once

#include <QObject>

#include "platform/report/reportform.h"

class TkdxxreportForm : public QObject, public report::ReportForm {
    Q_OBJECT
public:
    explicit TkdxxreportForm(QObject* parent = nullptr);
};

extern TkdxxreportForm* kdxxreportForm;
