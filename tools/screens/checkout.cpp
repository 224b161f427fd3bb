// Scenes of checkout's windows: the voucher register.
#include "checkout/djq_fixture.h"
#include "screens.h"

namespace {

using testsupport::Vouchers;

// The register after two ranges were issued (vouchers.png).
TEST_F(Vouchers, Register) {
    AddVoucher(88, "2024-03-09 18:30:00");
    InRegister([&] {
        Issue("1001", "1005", 50);
        Issue("2001", "2002", 100,
              [&] { Field(ffdjqForm, "Edit3")->setText(QStringLiteral("开业酬宾")); });
        screens::Photograph(djqglForm, "vouchers");
    });
}

}  // namespace
