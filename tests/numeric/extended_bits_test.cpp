#include "numeric/extended_bits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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

// The fast lens area reads its inputs' bits and splits them into doubles:
// a split that dropped or doubled a bit, or a wrong `usable`, changes the
// area it proves.
TEST(extended_bits, bits_and_scaled_splits_are_exact) {
  const struct {
    const char* name;
    long double x;
    bool usable;
    int shift;  // for a usable value: hi + lo must be x * 2^-shift exactly
  } rows[] = {
      {"one", 1, true, 0},
      {"six", 6, true, 2},
      {"all 64 bits set", 0x1.fffffffffffffffep0L, true, 0},
      {"low bits only past the double's 53", 1 + 0x1p-60L, true, -5},
      {"odd last bit, large", 0x1.0000000000000002p900L, true, 950},
      {"odd last bit, small", 0x1.8000000000000002p-900L, true, -850},
      {"largest finite", std::numeric_limits<long double>::max(), true, 16383},
      {"smallest normal", std::numeric_limits<long double>::min(), true, -16382},
      {"subnormal", std::numeric_limits<long double>::denorm_min(), false, 0},
      {"zero", 0, false, 0},
      {"negative", -1, false, 0},
      {"infinity", std::numeric_limits<long double>::infinity(), false, 0},
      {"nan", std::numeric_limits<long double>::quiet_NaN(), false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ExtendedBits bits = BitsOf(row.x);
    ASSERT_EQ(bits.usable, row.usable);
    if (!row.usable) continue;
    EXPECT_EQ(bits.exponent, std::ilogb(row.x));
    EXPECT_EQ(std::ldexp(static_cast<long double>(bits.significand), bits.exponent - 63), row.x);
    const DoubleSplit split = SplitScaled(bits, row.shift);
    const long double scaled = std::ldexp(row.x, -row.shift);
    // The leading part holds the top 53 bits, the rest is below its last place.
    EXPECT_EQ(split.hi, std::ldexp(std::trunc(std::ldexp(scaled, 52 - std::ilogb(scaled))),
                                   std::ilogb(scaled) - 52));
    EXPECT_EQ(static_cast<long double>(split.hi) + split.lo, scaled) << Show(scaled);
  }
}

// The constant powers and the reach of lengths taken as they come, against
// the library; and building an extended real from its parts.
TEST(extended_bits, constant_powers_and_built_values_match_the_library) {
  for (const int e : {-16382, -8000, -1, 0, 1, 64, 8001, 16383}) {
    EXPECT_EQ(ConstantPowerOfTwo(e), std::ldexp(1.0L, e)) << e;
  }
  EXPECT_EQ(kLengthFloor, std::ldexp(1.0L, -kLengthReach));
  EXPECT_EQ(kLengthCeiling, std::ldexp(1.0L, kLengthReach + 1));
  EXPECT_EQ(ExtendedFromBits(std::uint64_t{0xc} << 60, kExtendedBias + 2), 6.0L);
  EXPECT_EQ(ExtendedFromBits(std::uint64_t{1} << 63, 0x8000 | kExtendedBias), -1.0L);
  EXPECT_EQ(DoubleFromBits(DoubleBits(-0.1)), -0.1);
  EXPECT_EQ(DoubleExponent(0x1p-1022), -1022);
  EXPECT_EQ(DoublePower(1023), 0x1p1023);
}

}  // namespace
