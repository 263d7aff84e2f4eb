// IntersectArea where the plain lens formula cancels: thin lenses of very
// unequal circles, against the 50-digit lens of tests/geometry/lens_reference.h,
// and the step searches that stand on it.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "geometry/distance_search.h"
#include "geometry/intersect_area.h"
#include "geometry/radius_search.h"
#include "numeric/number_text.h"
#include "numeric/result_text.h"
#include "tests/geometry/lens_reference.h"
#include "tests/support/extended_print.h"
#include "tests/support/recording_host.h"

namespace {

const Reference kTruePi = boost::math::constants::pi<Reference>();

long double Step(const char* item) { return *ReadNumberText(item, '.'); }

struct Lengths {
  long double r1, r2, d;
};

// The true area of circles r1, r2 at distance d, whatever their position.
Reference TrueArea(long double r1, long double r2, long double d) {
  const Reference R1 = r1, R2 = r2, D = d;
  if (D >= R1 + R2) return 0;
  if (D <= abs(R1 - R2)) {
    const Reference m = R1 < R2 ? R1 : R2;
    return kTruePi * m * m;
  }
  return LensAtReference(R1, R2, D).area;
}

// How far IntersectArea may lie from the true area: the formula's own
// tolerance (2^-32, or 2^-20 of the area where that is less) where it
// vouches for itself, or a few units in the last place of the exact area.
long double Allowed(const Reference& truth) {
  const long double area = static_cast<long double>(truth);
  const long double tolerance = std::fmin(0x1p-32L, 0x1p-20L * area) * (1 + 0x1p-18L);
  const long double ulp = area > 0 ? std::ldexp(1.0L, std::ilogb(area) - 63) : 0;
  return tolerance + 4 * ulp + 4 * std::numeric_limits<long double>::denorm_min();
}

// Checks one problem: the area is within Allowed of the truth, never
// negative, never above the smaller circle, and shows at every resolution
// what the true area shows (rounded half away from zero), unless the truth
// lies within Allowed of the halfway point between two shown values.
void ExpectTrueArea(long double r1, long double r2, long double d) {
  const Reference truth = TrueArea(r1, r2, d);
  const long double area = IntersectArea(r1, r2, d);
  const long double allowed = Allowed(truth);
  const std::string where = "r1 " + Show(r1) + " r2 " + Show(r2) + " d " + Show(d) + ": " +
                            Show(area) + " vs " + Show(static_cast<long double>(truth));
  ASSERT_LE(abs(Reference(area) - truth), Reference(allowed)) << where;
  ASSERT_GE(area, 0) << where;
  ASSERT_LE(area, SmallerCircleArea(r1, r2)) << where;
  Reference scale = 1;
  for (int decimals = 1; decimals <= 4; ++decimals) {
    scale *= 10;
    const Reference to_halfway = abs(truth * scale - (floor(truth * scale) + Reference(0.5)));
    if (to_halfway <= Reference(allowed) * scale) continue;
    ASSERT_EQ(ResultText(area, decimals, '.'),
              ResultText(static_cast<long double>(truth), decimals, '.'))
        << where << " at " << decimals << " decimals";
  }
}

struct TableRow {
  long double r1, r2, d;
  const char* shown;  // at resolution 0.0001
};

TEST(intersect_area_accuracy, thin_lenses_of_very_unequal_circles_show_their_true_area) {
  const TableRow rows[] = {
      {1000000, 1, 1000000.999L, "0.0001"}, {100000, 1, 100000.999L, "0.0001"},
      {100000, 1, 100000.99L, "0.0019"},    {10000000, 1, 10000000.5L, "0.6142"},
      {10000000, 1, 10000000, "1.5708"},    {100000000, 1, 100000000.5L, "0.6142"},
  };
  for (const TableRow& row : rows) {
    SCOPED_TRACE(Show(row.r1) + " " + Show(row.d));
    EXPECT_EQ(ResultText(IntersectArea(row.r1, row.r2, row.d), 4, '.'), row.shown);
    EXPECT_EQ(ResultText(IntersectArea(row.r2, row.r1, row.d), 4, '.'), row.shown)
        << "radii swapped";
    ExpectTrueArea(row.r1, row.r2, row.d);
  }
}

// Radius ratios 10^0 to 10^15 (the smaller radius 1, either circle the
// larger) and gaps of 10^-1 to 10^-300 of the larger radius on both sides of
// both tangencies.
TEST(intersect_area_accuracy, every_ratio_and_gap_to_tangency_gives_the_true_area) {
  for (int k = 0; k <= 15; ++k) {
    const long double larger = std::pow(10.0L, k);
    for (int j = 1; j <= 300; ++j) {
      const long double gap = larger * std::pow(10.0L, -j);
      const long double distances[] = {
          larger + 1 - gap,  // a thin lens at the outer tangency
          larger + 1 + gap,  // just apart
          larger - 1 + gap,  // the smaller circle poking out of the larger
          larger - 1 - gap,  // just nested (below 0 for equal circles: left out)
      };
      for (long double d : distances) {
        if (d < 0) continue;
        ExpectTrueArea(larger, 1, d);
        ExpectTrueArea(1, larger, d);
      }
    }
  }
}

// Random radii and gaps across the region where the formula's own bound
// stops vouching for it, so both sides of that line are checked. A distance
// equal to |r1 - r2| as rounded counts as touching from inside, the whole
// smaller circle, even where the exact difference is a little less (the
// distance search starts there on that area); such draws are left out.
TEST(intersect_area_accuracy, random_thin_lenses_give_the_true_area) {
  std::mt19937_64 random(16);
  std::uniform_real_distribution<long double> exponent(0, 1);
  for (int i = 0; i < 3000; ++i) {
    const long double smaller = std::pow(10.0L, 4 * exponent(random) - 2);
    const long double larger = smaller * std::pow(10.0L, 15 * exponent(random));
    const long double gap = larger * std::pow(10.0L, -20 * exponent(random));
    const long double d = i % 2 == 0 ? larger + smaller - gap : larger - smaller + gap;
    if (d == larger - smaller && Reference(d) > Reference(larger) - Reference(smaller)) continue;
    ExpectTrueArea(larger, smaller, d);
    ExpectTrueArea(smaller, larger, d);
  }
}

// The lens formula written plainly, each expression left to right.
long double PlainFormula(long double r1, long double r2, long double d) {
  const long double p = (-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2);
  const long double c1 = (d * d + r1 * r1 - r2 * r2) / (2 * d * r1);
  const long double c2 = (d * d - r1 * r1 + r2 * r2) / (2 * d * r2);
  return r1 * r1 * std::atan2(std::sqrt(1 - c1 * c1), c1) +
         r2 * r2 * std::atan2(std::sqrt(1 - c2 * c2), c2) - 0.5L * std::sqrt(p * (d + r1 + r2));
}

// Where the formula vouches for itself its bits stay: every lens the
// default distance search steps through, a few from the examples, and
// random lenses of comparable circles, thin ones included.
TEST(intersect_area_accuracy, ordinary_lenses_keep_the_formulas_bits) {
  for (long double d = 1 + Step("0.001"); d < 3; d += Step("0.001")) {
    ASSERT_EQ(IntersectArea(2, 1, d), PlainFormula(2, 1, d)) << Show(d);
  }
  const Lengths examples[] = {{3, 3, 5.9999L}, {1, 1, 1}, {2, 1, 2.999L}, {100, 1, 100}};
  for (const Lengths& x : examples) {
    EXPECT_EQ(IntersectArea(x.r1, x.r2, x.d), PlainFormula(x.r1, x.r2, x.d)) << Show(x.d);
  }
  std::mt19937_64 random(1616);
  std::uniform_real_distribution<long double> radius(0.5L, 2);
  std::uniform_real_distribution<long double> share(0.001L, 0.999L);
  for (int i = 0; i < 2000; ++i) {
    const long double r1 = radius(random), r2 = radius(random);
    const long double low = std::fabs(r1 - r2), high = r1 + r2;
    const long double d = low + share(random) * (high - low);
    ASSERT_EQ(IntersectArea(r1, r2, d), PlainFormula(r1, r2, d)) << Show(r1) << " " << Show(d);
  }
}

// A distance deep among the subnormals beside radii near 1, where the
// formula's product F1 F2 F3 underflows to 0 beside a clearly positive F1,
// so the lens goes to the exact area: the whole circle to every digit
// shown, and no fault.
TEST(intersect_area_accuracy, a_subnormal_distance_answers_the_whole_circle_without_a_fault) {
  const long double d = 0x1p-16444L;  // twice the smallest subnormal
  const long double area = IntersectArea(2.5L, 2.5L, d);
  EXPECT_EQ(ResultText(area, 4, '.'), "19.6350");
  EXPECT_LE(area, SmallerCircleArea(2.5L, 2.5L));
}

// The root of area(d) = area between low (area above) and high (below).
Reference DistanceRoot(long double r1, long double r2, long double area, Reference low,
                       Reference high) {
  for (int i = 0; i < 120; ++i) {
    const Reference mid = (low + high) / 2;
    (LensAtReference(r1, r2, mid).area > area ? low : high) = mid;
  }
  return (low + high) / 2;
}

// The root of area(r) = area for circle 2 between low (below) and high.
Reference RadiusRoot(long double k, long double d, long double area, Reference low,
                     Reference high) {
  for (int i = 0; i < 120; ++i) {
    const Reference mid = (low + high) / 2;
    (LensAtReference(k, mid, d).area < area ? low : high) = mid;
  }
  return (low + high) / 2;
}

struct DistanceProblem {
  long double r1, r2, area;
  const char* resolution;
};

TEST(intersect_area_accuracy, distance_search_lands_within_a_step_of_the_true_root) {
  const DistanceProblem problems[] = {
      {1e6L, 1, 0.5L, "0.01"},
      {1, 1e6L, 0.5L, "0.01"},
      {1e15L, 1, 1.5L, "0.1"},
      {1e8L, 1, 0.001L, "0.001"},
  };
  for (const DistanceProblem& p : problems) {
    SCOPED_TRACE(Show(p.r1) + " " + Show(p.r2) + " " + Show(p.area));
    const long double step = Step(p.resolution);
    RecordingHost host(step, 2);
    const DistanceResult result = SearchDistance(p.r1, p.r2, p.area, host);
    ASSERT_EQ(result.outcome, DistanceOutcome::kFound);
    const long double larger = std::fmax(p.r1, p.r2);
    const Reference root = DistanceRoot(p.r1, p.r2, p.area, Reference(larger) - 1 + 1e-30,
                                        Reference(larger) + 1 - 1e-30);
    EXPECT_LE(abs(Reference(result.distance) - root), Reference(step) * 1.01)
        << Show(result.distance) << " vs " << Show(static_cast<long double>(root));
  }
}

struct RadiusProblem {
  long double k, d, area;
  const char* resolution;
  int decimals;
  long double below, above;  // bracket the root
};

TEST(intersect_area_accuracy, radius_search_lands_within_a_step_of_the_true_root) {
  const RadiusProblem problems[] = {
      {1e6L, 1e6L + 0.5L, 0.31L, "0.01", 2, 0.5L, 1.5L},
      {1, 1e6L + 0.5L, 0.3L, "0.01", 2, 1e6L - 0.5L, 1e6L + 0.5L},
      {1e12L, 1e12L + 0.25L, 1.0L, "0.1", 1, 0.25L, 2},
  };
  for (const RadiusProblem& p : problems) {
    SCOPED_TRACE(Show(p.k) + " " + Show(p.d) + " " + Show(p.area));
    const long double step = Step(p.resolution);
    RecordingHost host(step, p.decimals);
    const RadiusResult result = SolveRadius(false, p.k, p.d, p.area, host);
    ASSERT_GT(result.radius, 0);
    const Reference root = RadiusRoot(p.k, p.d, p.area, p.below, p.above);
    // The search compares areas rounded to its decimals: a rounded match may
    // lie as far from the root as half a unit of area over the slope.
    const Reference slope = LensAtReference(p.k, root, p.d).arc2;
    const Reference reach =
        Reference(step) * 1.01 + Reference(0.5) * pow(Reference(10), -p.decimals) / slope;
    EXPECT_LE(abs(Reference(result.radius) - root), reach)
        << Show(result.radius) << " vs " << Show(static_cast<long double>(root));
  }
}

}  // namespace
