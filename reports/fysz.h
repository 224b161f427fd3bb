// Expense entry "增加费用": the amount typed is stored negative with the kind "费用".
#pragma once

#include "reports/entryform.h"

class TfyszForm : public FinanceEntryForm {
    Q_OBJECT
public:
    explicit TfyszForm(QWidget* parent = nullptr);
};

extern TfyszForm* fyszForm;
