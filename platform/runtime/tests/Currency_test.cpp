// Fixed-point money: rounding to the nearest ten-thousandth (halves to even), exact sums,
// and error 6 instead of a wrapped value.
#include "platform/runtime/Currency.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/runtime/Error.h"
#include "platform/runtime/tests/RaisesError.h"

namespace m44 {
namespace {

using testing::RaisedNumber;

TEST(Currency, RoundsToTheNearestTenThousandthHalvesToEven) {
    struct Case {
        double in;
        std::int64_t raw;
    };
    // 0.03125 and 0.09375 are exact binary halves of a ten-thousandth.
    for (const Case& c :
         {Case{0.03125, 312}, Case{0.09375, 938}, Case{1.5, 15000}, Case{-0.03125, -312},
          Case{0.15625, 1562}, Case{1000.4, 10004000}, Case{0.0, 0}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Currency::FromDouble(c.in).Raw(), c.raw);
    }
    EXPECT_DOUBLE_EQ(Currency::FromDouble(0.09375).ToDouble(), 0.0938);
}

TEST(Currency, SumsAreExactWhereDoublesDrift) {
    Currency sum;
    for (int i = 0; i < 10; ++i) sum += Currency::FromDouble(0.1);
    EXPECT_EQ(sum, Currency::FromDouble(1.0));
    // Twelve 1,000.4 add to 12,004.8 exactly.
    Currency year;
    for (int m = 0; m < 12; ++m) year += Currency::FromDouble(1000.4);
    EXPECT_EQ(year.Raw(), 120048000);
}

TEST(Currency, OutOfRangeAndNonFiniteRaiseOverflow) {
    EXPECT_EQ(RaisedNumber([] { Currency::FromDouble(std::numeric_limits<double>::quiet_NaN()); }),
              errOverflow);
    EXPECT_EQ(RaisedNumber([] { Currency::FromDouble(std::numeric_limits<double>::infinity()); }),
              errOverflow);
    EXPECT_EQ(RaisedNumber([] { Currency::FromDouble(-std::numeric_limits<double>::infinity()); }),
              errOverflow);
    EXPECT_EQ(RaisedNumber([] { Currency::FromDouble(922337203685478.0); }), errOverflow);
    EXPECT_EQ(RaisedNumber([] { Currency::FromDouble(3.4e38); }), errOverflow);
    // Within range: 900 trillion.
    EXPECT_EQ(Currency::FromDouble(900000000000000.0).Raw(), 9000000000000000000LL);
    EXPECT_EQ(RaisedNumber([] {
                  Currency a = Currency::FromRaw(std::numeric_limits<std::int64_t>::max());
                  a += Currency::FromRaw(1);
              }),
              errOverflow);
    EXPECT_EQ(RaisedNumber([] {
                  Currency a = Currency::FromRaw(std::numeric_limits<std::int64_t>::min());
                  a += Currency::FromRaw(-1);
              }),
              errOverflow);
}

}  // namespace
}  // namespace m44
