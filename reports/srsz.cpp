/*
 * Fixes the kind of a finance entry form to "收入".
 */
#include "reports/srsz.h"

TsrszForm* srszForm = nullptr;

TsrszForm::TsrszForm(QWidget* parent) : FinanceEntryForm(QStringLiteral("收入"), 2, parent) {}
