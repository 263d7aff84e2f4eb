#include "numeric/extended_bits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/extended_print.h"

namespace {

// Every exponent the format has, normal and subnormal, against the library.
TEST(extended_bits, powers_of_two_and_exponents_match_the_library_over_the_whole_range) {
  for (int e = -16445; e <= 16383; ++e) {
    const long double power = PowerOfTwo(e);
    ASSERT_EQ(power, std::ldexp(1.0L, e)) << e;
    ASSERT_EQ(BinaryExponent(power), e) << Show(power);
    const long double inside = power * 1.75L;  // a significand with more bits set
    if (std::isfinite(inside)) {
      ASSERT_EQ(BinaryExponent(inside), std::ilogb(inside)) << Show(inside);
    }
  }
  EXPECT_EQ(BinaryExponent(std::numeric_limits<long double>::max()), 16383);
  EXPECT_EQ(BinaryExponent(-6.0L), 2);  // the sign bit is not part of the exponent
  EXPECT_TRUE(std::isinf(PowerOfTwo(16384)));
  EXPECT_EQ(PowerOfTwo(-16446), 0);
}

}  // namespace
