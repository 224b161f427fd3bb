#include "reports/jyqkpage.h"

#include "core/zorvmsDM.h"
#include "platform/db/run.h"

BusinessConditionPage::BusinessConditionPage(QWidget* parent) : QWidget(parent) {}

BusinessConditionPage::~BusinessConditionPage() = default;

void BusinessConditionPage::ShowEmpty(const QDate&) {}

void BusinessConditionPage::Close() {}

void ClearBusinessCondition() {
    db::Run(zorvmsDMForm->mainADOC, QStringLiteral("delete from [经营情况]"));
}
