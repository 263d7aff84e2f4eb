#include "numeric/cube_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// The root at extended precision: the library's long double cube root,
// refined by two Newton steps (some libraries' is only as good as a
// double's, MinGW's among them).
long double ExtendedRoot(double x) {
  long double root = std::cbrt(static_cast<long double>(x));
  for (int i = 0; i < 2; ++i) root -= (root * root * root - x) / (3 * root * root);
  return root;
}

// Units in the last place of `value` against the root at extended precision.
double UlpsFromRoot(double value, double x) {
  const long double root = ExtendedRoot(x);
  const double nearest = static_cast<double>(root);
  const double ulp = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
  return static_cast<double>(std::fabs(value - root) / ulp);
}

// About a unit in the last place, 1.6 at worst (the Halley step's own
// rounding): a glibc build's spread reaches 0.98, MinGW's (whose exp2 draws
// other points) 1.17.
TEST(cube_root, within_its_bound_over_the_inline_range) {
  // Every exponent's three residues and the whole of each significand: a
  // log-uniform spread across 2^-1000 to 2^1000, and both ends of a binade.
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> exponent(-1000, 1001);
  double worst = 0;
  for (int i = 0; i < 1000000; ++i) {
    const double x = std::exp2(exponent(random));
    worst = std::fmax(worst, UlpsFromRoot(QuickCubeRoot(x), x));
  }
  for (int e = -1000; e <= 1000; ++e) {
    for (const double m : {1.0, std::nextafter(1.0, 2.0), std::nextafter(2.0, 1.0), 1.5}) {
      const double x = std::ldexp(m, e);
      worst = std::fmax(worst, UlpsFromRoot(QuickCubeRoot(x), x));
    }
  }
  EXPECT_LE(worst, 1.6);
}

TEST(cube_root, exact_cubes_and_values_outside_the_inline_range) {
  EXPECT_NEAR(QuickCubeRoot(27.0), 3.0, 4.5e-16);
  EXPECT_NEAR(QuickCubeRoot(0.125), 0.5, 1.2e-16);
  EXPECT_NEAR(QuickCubeRoot(0x1p-999), 0x1p-333, 0x1p-385);
  // Outside it the library answers: zero, negatives, subnormals, the ends
  // of the range, infinity and NaN.
  const double limits[] = {0.0,
                           -8.0,
                           std::numeric_limits<double>::denorm_min(),
                           0x1p-1001,
                           0x1p1001,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::infinity()};
  for (const double x : limits) EXPECT_EQ(QuickCubeRoot(x), std::cbrt(x)) << x;
  EXPECT_TRUE(std::isnan(QuickCubeRoot(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
