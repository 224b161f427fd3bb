// Income entry "增加收入": the amount typed is stored as it is with the kind "收入".
#pragma once

#include "reports/entryform.h"

class TsrszForm : public FinanceEntryForm {
    Q_OBJECT
public:
    explicit TsrszForm(QWidget* parent = nullptr);
};

extern TsrszForm* srszForm;
