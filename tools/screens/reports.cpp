// Scenes of the business queries: the business-condition page and the finance window.
#include "reports/cwzhgl_fixture.h"
#include "reports/jyqkpage_fixture.h"
#include "screens.h"

namespace {

using testsupport::BusinessConditionTest;
using testsupport::FinanceWindowTest;

// The page with the example's statement and the expense rows' detail (condition.png).
TEST_F(BusinessConditionTest, StatementAndDetail) {
    ArrangeExample();
    Query("2024-03-01", "2024-03-10");
    page->resize(712, 560);
    page->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    MoveTo(7);
    screens::Photograph(page.get(), "condition");
    page->hide();
}

// The statement tab of early March (finance.png).
TEST_F(FinanceWindowTest, Statement) {
    ArrangeJournal();
    Open();
    Query("2024-03-01", "2024-03-10");
    screens::Photograph(cwzhglForm, "finance");
    cwzhglForm->hide();
}

}  // namespace
