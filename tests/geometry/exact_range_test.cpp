// Exact mode over the whole extended range: a grid of lenses whose lengths
// run from the subnormals to the largest finite values, with radius ratios up
// to 2^32000, thin lenses at both tangencies and areas from the subnormal
// range to past the top. Every area is within one unit in the last place of
// a 50-digit reference or is refused as past the range (or rounds to 0 below
// it); every distance and radius solved from such an area reproduces it
// within one unit in its last place plus what one unit in the answer's moves
// it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "geometry/exact_area.h"
#include "geometry/exact_solve.h"
#include "numeric/arith_fault.h"
#include "tests/geometry/lens_reference.h"
#include "tests/support/extended_print.h"

namespace {

using Limits = std::numeric_limits<long double>;

struct GridLens {
  long double r1, r2, d;  // r1 >= r2
  std::string name;
};

// Binary exponents over the whole range, with the subnormal end and the
// places where one scaling of the range stops being enough.
const int kExponents[] = {-16440, -16300, -12000, -8222, -8000, -4000, -2500, -1000, -151,
                          0,      151,    1000,   2500,  4000,  8000,  12000, 16000, 16382};

// Circle 2 (the smaller or equal one) around circle 1's rim: its centre c r2
// out of circle 1 (negative: inside), from far inside to near the outer
// tangency; and the two thin lenses at the tangencies.
const long double kRimOffsets[] = {-0.999L, -0.5L, 0, 0.5L, 0.999L};
constexpr long double kThin = 0x1p-20L;

std::vector<GridLens> Grid() {
  std::mt19937_64 random(32000);
  std::uniform_real_distribution<long double> significand(1, 2);
  std::vector<GridLens> grid;
  for (int pass = 0; pass < 3; ++pass)  // three draws of significands
    for (int e1 : kExponents) {
      for (int e2 : kExponents) {
        if (e2 > e1) continue;
        const long double r1 = std::ldexp(significand(random), e1);
        const long double r2 = std::ldexp(significand(random), e2);
        if (!(r2 <= r1) || r1 + r2 > Limits::max()) continue;
        const std::string base = "2^" + std::to_string(e1) + " and 2^" + std::to_string(e2);
        for (long double c : kRimOffsets) {
          grid.push_back({r1, r2, r1 + c * r2, base + ", centre " + Show(c) + " r2 out"});
        }
        grid.push_back({r1, r2, r1 + r2 * (1 - kThin), base + ", thin outside"});
        if (e1 != e2) grid.push_back({r1, r2, r1 - r2 * (1 - kThin), base + ", thin inside"});
      }
    }
  return grid;
}

// The reference lens, 0 where the circles do not truly overlap.
Reference ReferenceArea(long double r1, long double r2, long double d) {
  const LensGaps gaps = ExactGaps(r1, r2, d);
  if (gaps.outer <= 0) return 0;
  if (gaps.inner <= 0) {
    const Reference smaller = r1 < r2 ? r1 : r2;
    return boost::math::constants::pi<Reference>() * smaller * smaller;
  }
  return LensAtReference(r1, r2, d).area;
}

// A unit in the last place of an extended real of the reference's size
// (the subnormals' fixed unit below the normal range).
Reference UlpOf(const Reference& value) {
  int exponent = 0;
  frexp(value, &exponent);  // value = f 2^exponent, f in [1/2, 1)
  return ldexp(Reference(1), std::max(exponent - 64, Limits::min_exponent - 64));
}

const Reference kLargest = Limits::max();
const Reference kHalfSmallest = Reference(Limits::denorm_min()) / 2;

// The area, or nothing where it is past the range (a fault).
std::optional<long double> AreaOrOverflow(long double r1, long double r2, long double d) {
  try {
    return ExactIntersectArea(r1, r2, d);
  } catch (const ArithFault& fault) {
    EXPECT_EQ(fault.kind(), FaultKind::kOverflow);
    return std::nullopt;
  }
}

TEST(exact_range, areas_over_the_whole_range_are_right_or_refused) {
  int answered = 0, refused = 0;
  for (const GridLens& lens : Grid()) {
    SCOPED_TRACE(lens.name);
    const Reference reference = ReferenceArea(lens.r1, lens.r2, lens.d);
    const std::optional<long double> area = AreaOrOverflow(lens.r1, lens.r2, lens.d);
    if (reference > kLargest * (1 + 1e-18)) {
      EXPECT_FALSE(area) << Show(*area);
      ++refused;
      continue;
    }
    if (!area) {  // only just at the top of the range may the rounding go either way
      EXPECT_GT(reference, kLargest * (1 - 1e-18)) << reference;
      ++refused;
      continue;
    }
    if (reference < kHalfSmallest) {
      EXPECT_EQ(*area, 0) << Show(*area);
      continue;
    }
    ++answered;
    EXPECT_LE(abs(Reference(*area) - reference), UlpOf(reference))
        << Show(*area) << " vs " << reference;
  }
  // The grid reaches both ends of the range.
  EXPECT_GT(answered, 500);
  EXPECT_GT(refused, 20);
}

// The answer x reproduces the area: the reference lens at x is within one
// unit of the area's last place plus one of x's times the slope.
void ExpectReproduces(const Reference& at_answer, long double area, long double slope,
                      long double answer) {
  const Reference allowed =
      UlpOf(Reference(area)) + Reference(std::fabs(slope)) * UlpOf(Reference(answer));
  EXPECT_LE(abs(at_answer - Reference(area)), allowed)
      << "answer " << Show(answer) << ", area " << Show(area) << ", reached " << at_answer;
}

TEST(exact_range, distances_and_radii_reproduce_areas_over_the_whole_range) {
  int solved = 0;
  for (const GridLens& lens : Grid()) {
    SCOPED_TRACE(lens.name);
    const LensGaps gaps = ExactGaps(lens.r1, lens.r2, lens.d);
    if (!(gaps.outer > 0 && gaps.inner > 0)) continue;
    const std::optional<long double> area = AreaOrOverflow(lens.r1, lens.r2, lens.d);
    if (!area || *area == 0) continue;
    ++solved;

    // A subnormal area keeps few bits: rounded, it may exceed the whole
    // smaller circle, and then there is rightly no solution.
    const bool above_smaller = Reference(*area) > ReferenceArea(lens.r1, lens.r2, 0);
    const ExactSolution distance = ExactDistance(lens.r1, lens.r2, *area);
    if (above_smaller) {
      EXPECT_EQ(distance.outcome, ExactOutcome::kNoSolution);
    } else {
      ASSERT_EQ(distance.outcome, ExactOutcome::kFound) << distance.reason;
      ExpectReproduces(ReferenceArea(lens.r1, lens.r2, distance.value), *area,
                       ExactLensWithChord(lens.r1, lens.r2, distance.value).chord, distance.value);
    }

    // Circle 2's radius from circle 1 and the distance; where circle 2 came
    // out nested in circle 1, the answer is sqrt(area / pi) by any route.
    const ExactSolution radius = ExactRadius(lens.r1, lens.d, *area);
    ASSERT_EQ(radius.outcome, ExactOutcome::kFound) << radius.reason;
    ExpectReproduces(ReferenceArea(lens.r1, radius.value, lens.d), *area,
                     ExactLens(lens.r1, radius.value, lens.d).arc2, radius.value);
  }
  EXPECT_GT(solved, 500);
}

// Areas at the nesting bound (the whole smaller circle) and just below it,
// for every pair of radii of the grid.
TEST(exact_range, areas_at_and_near_the_nesting_bound) {
  for (const GridLens& lens : Grid()) {
    if (lens.d != lens.r1) continue;  // one lens per pair of radii
    SCOPED_TRACE(lens.name);
    std::optional<long double> whole = AreaOrOverflow(lens.r1, lens.r2, 0);
    if (!whole || *whole < Limits::min()) continue;
    const ExactSolution at = ExactDistance(lens.r1, lens.r2, *whole);
    EXPECT_EQ(at.outcome, lens.r1 == lens.r2 ? ExactOutcome::kFound : ExactOutcome::kInterval);
    const long double near = *whole * (1 - 0x1p-40L);
    const ExactSolution below = ExactDistance(lens.r1, lens.r2, near);
    ASSERT_EQ(below.outcome, ExactOutcome::kFound) << below.reason;
    ExpectReproduces(ReferenceArea(lens.r1, lens.r2, below.value), near,
                     ExactLensWithChord(lens.r1, lens.r2, below.value).chord, below.value);
    const ExactSolution above = ExactDistance(lens.r1, lens.r2, *whole * (1 + 0x1p-60L));
    EXPECT_EQ(above.outcome, ExactOutcome::kNoSolution);
    EXPECT_EQ(above.most, *whole);
  }
}

// The cases a user met: no wrong answer, no invalid operation.
TEST(exact_range, the_reported_cases) {
  const Reference pi = boost::math::constants::pi<Reference>();
  EXPECT_LE(abs(Reference(ExactIntersectArea(1e-1300L, 1e1204L, 1e1204L)) -
                ReferenceArea(1e-1300L, 1e1204L, 1e1204L)),
            UlpOf(Reference(1.5708e-2600L)));
  const ExactSolution tiny_radius = ExactRadius(1e1000L, 1e1000L, 1e-3000L);
  ASSERT_EQ(tiny_radius.outcome, ExactOutcome::kFound);
  // A circle centred on a far larger one's rim covers half its disc.
  EXPECT_LE(abs(Reference(tiny_radius.value) - sqrt(2 * Reference(1e-3000L) / pi)),
            4 * UlpOf(Reference(tiny_radius.value)));
  for (const auto& [r1, r2, d] :
       {std::tuple{1e-3000L, 1e2000L, 1e2000L}, std::tuple{1e-4931L, 1e20L, 1e20L},
        std::tuple{1e-4945L, 1e-4945L, 1e-4945L}}) {
    EXPECT_EQ(ExactIntersectArea(r1, r2, d), 0);  // below half the smallest subnormal
  }
  // A subnormal area: the radius is right to its last bits, not to 6 %.
  const long double subnormal = 1e-4950L;
  const ExactSolution radius = ExactRadius(1, 1, subnormal);
  ASSERT_EQ(radius.outcome, ExactOutcome::kFound);
  ExpectReproduces(ReferenceArea(1, radius.value, 1), subnormal, ExactLens(1, radius.value, 1).arc2,
                   radius.value);
}

}  // namespace
