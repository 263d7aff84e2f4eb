#include "geometry/intersect_area.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <random>

#include "numeric/number_text.h"
#include "tests/support/extended_print.h"
#include "tests/support/fault_matchers.h"

namespace {

using Reference = boost::multiprecision::cpp_bin_float_50;

// The lens formula at 50 digits, for inputs where the circles truly overlap.
Reference ReferenceLens(long double r1, long double r2, long double d) {
  const Reference R1 = r1, R2 = r2, D = d;
  const Reference c1 = (D * D + R1 * R1 - R2 * R2) / (2 * D * R1);
  const Reference c2 = (D * D - R1 * R1 + R2 * R2) / (2 * D * R2);
  const Reference root = sqrt((-D + R1 + R2) * (D + R1 - R2) * (D - R1 + R2) * (D + R1 + R2));
  return R1 * R1 * acos(c1) + R2 * R2 * acos(c2) - root / 2;
}

// The error in units of the last place of `scale`: the lens formula
// subtracts terms as large as the larger circle's area, so a thin lens can
// only be as exact as those terms are.
long double Ulps(long double value, const Reference& reference, long double scale) {
  const long double ulp = std::nextafter(std::fabs(scale), INFINITY) - std::fabs(scale);
  return static_cast<long double>(abs(Reference(value) - reference) / Reference(ulp));
}

struct AreaCase {
  const char* name;
  long double r1, r2, d;
  long double expected;   // the exact lens area, to more digits than an extended holds
  long double tolerance;  // relative
};

TEST(intersect_area, examples_match_their_known_areas) {
  const long double pi = 3.14159265358979323846264338327950288L;
  const AreaCase cases[] = {
      {"window defaults", 2, 1, 2.5, 0.52241930206310737881L, 1e-17L},
      {"radii swapped", 1, 2, 2.5, 0.52241930206310737881L, 1e-17L},
      {"equal circles a radius apart", 1, 1, 1, 2 * pi / 3 - 0.866025403784438646763723L, 1e-17L},
      {"touching from outside", 2, 1, 3, 0, 0},
      {"apart", 2, 1, 7.5, 0, 0},
      {"touching from inside", 2, 1, 1, pi, 0},
      {"nested", 2, 1, 0.5, pi, 0},
      {"same centre", 2, 1, 0, pi, 0},
      {"concentric equal", 1.5, 1.5, 0, pi * 2.25L, 0},
      {"zero radius apart", 0, 1, 2, 0, 0},
      {"zero radius inside", 0, 1, 0.5, 0, 0},
      {"nearly touching", 3, 3, 5.9999L, 2.3094e-6L, 1e-4L},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    const long double area = IntersectArea(c.r1, c.r2, c.d);
    if (c.tolerance == 0) {
      EXPECT_EQ(area, c.expected) << Show(area) << " vs " << Show(c.expected);
    } else {
      EXPECT_LE(std::fabs(area - c.expected), c.tolerance * c.expected) << Show(area);
    }
  }
}

// Where r1 - r2 rounds to d, the exact difference decides: below d the
// circles overlap (a small circle centred on a huge one's edge shares about
// half of itself), at or above d they are nested.
TEST(intersect_area, a_difference_rounded_onto_the_distance_is_decided_exactly) {
  const long double pi = 3.14159265358979323846264338327950288L;
  const AreaCase cases[] = {
      {"unit circle on the edge of 1e20 (1e20 - 1 rounds to 1e20)", 1e20L, 1, 1e20L, pi / 2,
       1e-17L},
      {"radii swapped", 1, 1e20L, 1e20L, pi / 2, 1e-17L},
      {"radius 3 on the edge of 1e20", 1e20L, 3, 1e20L, 4.5L * pi, 1e-17L},
      {"unit circle on the edge of 1e1700", 1e1700L, 1, 1e1700L, pi / 2, 1e-17L},
      {"1e20 - 5 rounds down to 1e20 - 8: truly nested", 1e20L, 5, 1e20L - 8, pi * 25, 0},
      {"a difference without rounding touches from inside", 1e6L, 1, 1e6L - 1, pi, 0},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(std::fabs(c.r1 - c.r2), c.d) << "the case must sit on the rounded difference";
    const long double area = IntersectArea(c.r1, c.r2, c.d);
    if (c.tolerance == 0) {
      EXPECT_EQ(area, c.expected) << Show(area) << " vs " << Show(c.expected);
    } else {
      EXPECT_LE(std::fabs(area - c.expected), c.tolerance * c.expected) << Show(area);
    }
  }
}

TEST(intersect_area, defaults_agree_with_reference_to_the_last_bits) {
  const long double area = IntersectArea(2, 1, 2.5);
  EXPECT_LE(Ulps(area, ReferenceLens(2, 1, 2.5), area), 4) << Show(area);
}

TEST(intersect_area, nested_case_uses_pi_times_square_in_extended) {
  // pi * r^2 with the square formed first, pi the nearest extended real.
  const long double r = 1.1L;
  EXPECT_EQ(IntersectArea(r, 5, 0.3L), 3.14159265358979323846264338327950288L * (r * r));
  EXPECT_EQ(IntersectArea(-2, 1, 0), 3.14159265358979323846264338327950288L * 4)
      << "min(-2, 1) is -2";
}

TEST(intersect_area, well_conditioned_random_lenses_agree_with_50_digit_reference) {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<long double> radius(0.5L, 2);
  std::uniform_real_distribution<long double> share(0.1L, 0.9L);
  long double worst = 0;
  for (int i = 0; i < 2000; ++i) {
    const long double r1 = radius(random), r2 = radius(random);
    const long double low = std::fabs(r1 - r2), high = r1 + r2;
    const long double d = low + share(random) * (high - low);
    const long double area = IntersectArea(r1, r2, d);
    const long double largest_term = 4 * std::max(r1, r2) * std::max(r1, r2);
    const long double ulps = Ulps(area, ReferenceLens(r1, r2, d), largest_term);
    worst = std::max(worst, ulps);
    ASSERT_LE(ulps, 16) << r1 << " " << r2 << " " << d << ": " << Show(area);
  }
  std::printf("worst of 2000 random lenses: %.2Lf ulp of the largest term\n", worst);
}

TEST(intersect_area, overflow_past_the_extended_range_is_a_fault) {
  EXPECT_FAULT(IntersectArea(1e1700L, 1.5e1700L, 1e1700L), FaultKind::kOverflow,
               "Floating point overflow");
  EXPECT_FAULT(IntersectArea(1e1300L, 1.5e1300L, 1e1300L), FaultKind::kOverflow,
               "Floating point overflow");
  EXPECT_GT(IntersectArea(1e1200L, 1.5e1200L, 1e1200L), 0) << "four factors still fit";
}

TEST(intersect_area, tiny_lengths_lose_precision_without_a_fault) {
  // Three equal lengths r share (2 pi / 3 - sqrt(3) / 2) r^2, about
  // 1.2284e-4000 here, which the extended range still holds; what is left of
  // it after the products underflow lies between 0 and the smaller circle,
  // pi r^2 = 3.1416e-4000.
  const Extended tiny = IntersectArea(1e-2000L, 1e-2000L, 1e-2000L);
  EXPECT_GE(tiny, 0) << Show(tiny);
  EXPECT_LE(tiny, 3.1416e-4000L) << Show(tiny);
  EXPECT_EQ(IntersectArea(1e-4000L, 1e-4000L, 1.5e-4000L), 0);
}

}  // namespace
