/*
 * Fixes the shared finance entry dialog to expenses; its behaviour is inherited.
 */
#include "reports/fysz.h"

TfyszForm* fyszForm = nullptr;

TfyszForm::TfyszForm(QWidget* parent) : FinanceEntryForm(QStringLiteral("费用"), 1, parent) {}
