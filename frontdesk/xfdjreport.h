// Consumption slip: the 58 mm slip of the items booked on a tag since its sheet was opened,
// one row each with their totals; the paper's length follows the number of rows.
#pragma once

#include <QObject>

#include "platform/report/reportform.h"

class TxfdjreportForm : public QObject, public report::ReportForm {
    Q_OBJECT
public:
    explicit TxfdjreportForm(QObject* parent = nullptr);
};

extern TxfdjreportForm* xfdjreportForm;
