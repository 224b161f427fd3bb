// Tests of the hourly charge and of the elapsed minutes it is computed from.
#include "core/hourly.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

// 60-minute units at 30 yuan, 15-minute slices, billing from minute 10 with a base fee of 5.
HourlyRule HouseRule() {
    HourlyRule r;
    r.name = QStringLiteral("包间计时");
    r.unit = 60;
    r.unitPrice = 30;
    r.slice = 15;
    r.startAfter = 10;
    r.fee1 = 5;
    // This text selects the slice charge for the remainder; a case that wants a started unit
    // charged whole overwrites it with kWholeUnitRemainder.
    r.remainderRule = QStringLiteral("按最小计费单位计费");
    return r;
}

// One row of the table: the length of the visit, the changes to the house rule and the charge due.
// A cap of 0 means no limit, and an openTime2 of 0 puts the second opening time out of play, so
// fee1 is the base fee.
struct ChargeCase {
    const char* what;
    qint64 minutes;
    bool wholeUnit;
    double cap;
    qint64 openTime2;
    double fee2;
    double expected;
};

class HourlyCharge : public ::testing::TestWithParam<ChargeCase> {};

TEST_P(HourlyCharge, FollowsTheBillingTypesRules) {
    const ChargeCase& c = GetParam();
    SCOPED_TRACE(c.what);
    HourlyRule r = HouseRule();
    if (c.wholeUnit) r.remainderRule = kWholeUnitRemainder;
    r.cap = c.cap;
    r.openTime2 = c.openTime2;
    r.fee2 = c.fee2;
    const std::optional<double> charge = ComputeHourlyCharge(r, c.minutes);
    // This must stop the test before the next line, since dereferencing an empty optional is
    // undefined.
    ASSERT_TRUE(charge.has_value());
    EXPECT_DOUBLE_EQ(*charge, c.expected);
}

// At 85 minutes, 75 are billed: one unit at 30 and a remainder of one slice, 30 * 15 / 60 = 7.5.
// With the base fee of 5 that makes 42.5, while a whole second unit makes 65. At 74 minutes the
// remainder is 4, less than a slice, so 35 is due.
INSTANTIATE_TEST_SUITE_P(
    Cases, HourlyCharge,
    ::testing::Values(
        ChargeCase{"before billing starts: the base fee", 9, false, 0, 0, 0, 5},
        ChargeCase{"at the start minute itself: units from here", 10, false, 0, 0, 0, 5},
        ChargeCase{"85 minutes, complete slices", 85, false, 0, 0, 0, 42.5},
        ChargeCase{"85 minutes, a started unit counts whole", 85, true, 0, 0, 0, 65},
        ChargeCase{"a remainder shorter than a slice costs nothing", 74, false, 0, 0, 0, 35},
        ChargeCase{"the same remainder under the whole-unit rule", 74, true, 0, 0, 0, 65},
        ChargeCase{"exactly one unit", 70, true, 0, 0, 0, 35},
        ChargeCase{"cap below the slice charge", 85, false, 40, 0, 0, 40},
        ChargeCase{"cap below the whole-unit charge", 85, true, 40, 0, 0, 40},
        ChargeCase{"a cap equal to the charge is no cut", 85, false, 42.5, 0, 0, 42.5},
        ChargeCase{"a cap above the charge is no cut", 9, false, 40, 0, 0, 5},
        ChargeCase{"below the second opening time: fee 2", 4, false, 0, 5, 2, 2},
        ChargeCase{"at the second opening time: fee 1", 5, false, 0, 5, 2, 5},
        ChargeCase{"fee 2 is capped too", 4, false, 1.5, 5, 2, 1.5}));

TEST(HourlyChargeRule, ARuleWithoutAUnitOrASliceCannotPrice) {
    HourlyRule noUnit = HouseRule();
    noUnit.unit = 0;
    HourlyRule noSlice = HouseRule();
    noSlice.slice = 0;
    // Nine minutes lie before the billing start, where the base fee alone would be due, yet these
    // rules give no value there either. A charge of 0 would fail this check, because it is a value
    // and not an empty optional.
    for (const HourlyRule& r : {noUnit, noSlice})
        for (qint64 minutes : {0, 9, 85}) EXPECT_FALSE(ComputeHourlyCharge(r, minutes));
}

// Seconds and minutes are both cut off, not rounded: 659999 ms are 659 whole seconds and so 10
// minutes, and 599 seconds are 9.
TEST(ElapsedMinutesTest, CountsWholeMinutesFromWholeSeconds) {
    const QDateTime start(QDate(2024, 3, 10), QTime(9, 50, 0));
    struct {
        QDateTime now;
        qint64 minutes;
    } cases[] = {
        {start.addSecs(600), 10},  // a day fraction in floating point could give 9
        {start.addSecs(599), 9},
        {start.addMSecs(659999), 10},
        {start.addSecs(85 * 60), 85},
        {start.addDays(1), 1440},
        {start.addSecs(-600), 10},  // the other way round counts the same
        {start, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ElapsedMinutes(start, c.now), c.minutes) << c.now.toString().toStdString();
    }
    // Many ten-minute spans across a day, each exactly ten minutes.
    for (int s = 0; s < 86400; s += 37)
        ASSERT_EQ(ElapsedMinutes(start.addSecs(s), start.addSecs(s + 600)), 10) << s;
}

}  // namespace
