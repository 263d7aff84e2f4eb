// The rounding rule of the fast double answers: whatever it returns must be
// the double nearest every value within the bound (2^-78 of the pair) of
// the pair it was given, checked in 256-bit binary floats, at the edges of
// its acceptance and at random; and it must refuse where it cannot vouch.
#include "geometry/double_rounding.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <optional>
#include <random>

namespace {

using Wide = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<256, boost::multiprecision::digit_base_2>,
    boost::multiprecision::et_off>;

// Whether every value within 2^-78 |hi + lo| of hi + lo, times 2^scale,
// lies strictly between the midpoints of `got` with its neighbours.
bool RoundsToIt(double hi, double lo, int scale, double got) {
  const Wide sum = Wide(hi) + Wide(lo);
  const Wide bound = ldexp(abs(sum), -78);
  const Wide low = ldexp(sum - bound, scale), high = ldexp(sum + bound, scale);
  const Wide below = (Wide(got) + Wide(std::nextafter(got, 0.0))) / 2;
  const Wide above = (Wide(got) + Wide(std::nextafter(got, INFINITY))) / 2;
  return below < low && high < above;
}

TEST(double_rounding, edges_of_the_rule) {
  const double h = 1.75;                  // in [1, 2)
  const double u = 0x1p-53;               // half of h's unit
  const double edge = u * (1 - 0x1p-20);  // the least |lo| refused
  struct Row {
    const char* name;
    double hi, lo;
    int scale;
    std::optional<double> expected;
  };
  const Row rows[] = {
      {"exact pair", h, 0, 0, h},
      {"scaled up", h, 0, 10, h * 1024},
      {"scaled down", h, u / 2, -1000, std::ldexp(h, -1000)},
      {"low part just inside, above", h, std::nextafter(edge, 0.0), 0, h},
      {"low part just inside, below", h, -std::nextafter(edge, 0.0), 0, h},
      {"low part at the edge", h, edge, 0, std::nullopt},
      {"low part at a midpoint", h, u, 0, std::nullopt},
      {"low part past it, below", h, -u, 0, std::nullopt},
      {"a power of two", 1, 0, 0, std::nullopt},
      {"a power of two, low part below", 0x1p-3, -0x1p-80, 0, std::nullopt},
      {"scaled to the largest exponent", h, 0, 1023, std::ldexp(h, 1023)},
      {"scaled past the largest", h, 0, 1024, std::nullopt},
      {"scaled to the smallest normal", h, 0, -1022, std::ldexp(h, -1022)},
      {"scaled below the normals", h, 0, -1023, std::nullopt},
      {"zero", 0, 0, 0, std::nullopt},
      {"negative", -h, 0, 0, std::nullopt},
      {"infinite", INFINITY, 0, 0, std::nullopt},
      {"not a number", NAN, 0, 0, std::nullopt},
      {"subnormal", 0x1p-1060, 0, 1060, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<double> got = DecidedDouble(row.hi, row.lo, row.scale);
    ASSERT_EQ(got.has_value(), row.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(*got, *row.expected);
    EXPECT_TRUE(RoundsToIt(row.hi, row.lo, row.scale, *got));
  }
}

// Random pairs at every exponent, the low part anywhere up to half a unit
// and crowded near the refusal edge: every answer is right, and all but
// the edge's share get one.
TEST(double_rounding, every_answer_holds_for_the_whole_bound) {
  std::mt19937_64 random(24);
  std::uniform_real_distribution<double> unit(0, 1);
  int answered = 0, drawn = 0;
  for (int i = 0; i < 20000; ++i) {
    const int e = std::uniform_int_distribution<int>(-900, 900)(random);
    const double hi = std::ldexp(1 + unit(random), e);
    const double u = std::ldexp(1.0, std::ilogb(hi) - 53);
    // Half the draws within 2^-18 of half a unit of the edge.
    const double share = i % 2 ? unit(random) : 1 - std::ldexp(unit(random), -18);
    const double lo = (i % 4 < 2 ? 1 : -1) * share * u;
    const int scale = std::uniform_int_distribution<int>(-100, 100)(random);
    ++drawn;
    const std::optional<double> got = DecidedDouble(hi, lo, scale);
    if (!got) continue;
    ++answered;
    ASSERT_TRUE(RoundsToIt(hi, lo, scale, *got))
        << std::hexfloat << hi << " + " << lo << " times 2^" << scale << " -> " << *got;
  }
  // Every draw of the first kind but those within 2^-20 of the edge is answered.
  EXPECT_GT(answered, drawn / 2 + drawn / 4);
}

}  // namespace
