// Scenes of the members' windows: the birthday reminder and the points exchange.
#include "core/login.h"
#include "members/mrtx_fixture.h"
#include "members/xzdhsp_fixture.h"
#include "screens.h"

namespace {

using testsupport::BirthdayReminder;
using testsupport::Exchange;

// The reminder listing two members (birthday.png).
TEST_F(BirthdayReminder, TwoMembers) {
    Born("B1", "1980-03-10");
    Born("B2", "1992-03-12", QStringLiteral("停用"));
    OnModal([&](QDialog* d) {
        screens::Photograph(d, "birthday");
        d->reject();
        return d->result();
    });
    emit LoginForm->BirthdayReminderDue(3);
}

// The exchange dialog with two lines in the basket (exchange.png).
TEST_F(Exchange, Basket) {
    InDialog([&] {
        Add("101", "2");
        Add("105", "1");
        Quantity()->setText(QStringLiteral("3"));
        screens::Photograph(xzdhspForm, "exchange");
        xzdhspForm->hide();
    });
}

}  // namespace
