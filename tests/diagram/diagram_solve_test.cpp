#include "diagram/diagram_solve.h"

#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <cmath>
#include <limits>
#include <random>

#include "geometry/exact_area.h"
#include "tests/geometry/lens_reference.h"
#include "tests/support/extended_print.h"

namespace {

const Reference kRefPi = boost::math::constants::pi<Reference>();

// The area the answer's circles share, at 50 digits, whatever their placing.
Reference OverlapAtReference(const Diagram& g) {
  const Reference r1 = g.r1, r2 = g.r2, d = g.d;
  if (GapOf(r1, r2, -d) <= 0) return 0;
  const Reference inner = r1 >= r2 ? GapOf(d, -r1, r2) : GapOf(d, -r2, r1);
  if (inner <= 0) return kRefPi * (r1 < r2 ? r1 * r1 : r2 * r2);
  return LensAtReference(r1, r2, d).area;
}

Extended Ulp(Extended v) { return std::nextafter(std::fabs(v), INFINITY) - std::fabs(v); }

// The overlap the circles have is the one asked for, to within what a few
// units in the last place of d (and the overlap's own rounding) allow: the
// problem's condition, chord * ulp(d), sets the scale.
void ExpectFaithful(const DiagramSizes& s, const char* kind) {
  const DiagramResult r = SolveDiagram(s);
  ASSERT_EQ(r.outcome, DiagramOutcome::kSolved) << kind << ": " << r.reason;
  const Diagram& g = r.diagram;
  const Reference asked = s.overlap;
  const Reference got = OverlapAtReference(g);
  Reference chord = 0;
  if (g.points.size() == 2) chord = LensAtReference(g.r1, g.r2, g.d).chord;
  const Reference allowed = 4 * Reference(Ulp(g.d)) * chord + 4 * Reference(Ulp(s.overlap));
  EXPECT_LE(abs(got - asked), allowed)
      << kind << " sizes " << Show(s.size1) << " " << Show(s.size2) << " " << Show(s.overlap)
      << "\n  d " << Show(g.d) << " overlap at 50 digits " << static_cast<long double>(got);
  // The distance itself within a few units in its last place of the 50-digit
  // root for these radii, plus what the overlap's own rounding moves it.
  if (g.points.size() == 2) {
    const Reference root = DistanceAtReference(g.r1, g.r2, s.overlap, g.d);
    const Reference slack = 4 * Reference(Ulp(g.d)) + 2 * Reference(Ulp(s.overlap)) / chord;
    EXPECT_LE(abs(Reference(g.d) - root), slack)
        << kind << " d " << Show(g.d) << " root " << static_cast<long double>(root);
  }
  // The overlap reported is the exact lens area of the answer's circles.
  EXPECT_LE(UlpError(g.overlap, got), 1.0L) << kind << " reported " << Show(g.overlap);
  // Radii within a unit or so of sqrt(size / pi).
  EXPECT_LE(UlpError(g.r1, sqrt(Reference(s.size1) / kRefPi)), 1.5L) << kind;
  EXPECT_LE(UlpError(g.r2, sqrt(Reference(s.size2) / kRefPi)), 1.5L) << kind;
}

Extended Uniform(std::mt19937_64& rng, Extended lo, Extended hi) {
  return lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(rng);
}

TEST(diagram_solve, circles_reproduce_the_overlap_asked_for) {
  std::mt19937_64 rng(17);
  const auto size = [&] { return std::pow(10.0L, Uniform(rng, -6, 6)); };
  for (int i = 0; i < 300; ++i) {
    const Extended a = size(), b = size();
    const Extended smaller = std::min(a, b);
    ExpectFaithful({a, b, smaller * Uniform(rng, 0.001L, 0.999L)}, "random");
    ExpectFaithful({a, b, smaller * std::pow(10.0L, Uniform(rng, -30, -12))}, "thin");
    ExpectFaithful({a, b, smaller * (1 - std::pow(10.0L, Uniform(rng, -18, -4)))}, "near-nested");
    ExpectFaithful({a, a, a * Uniform(rng, 0.001L, 0.999L)}, "equal-size");
    ExpectFaithful({a, a * 1e-15L, a * 1e-15L * Uniform(rng, 0.001L, 0.999L)}, "ratio 1e-15");
    ExpectFaithful({a * 1e-15L, a, a * 1e-15L * Uniform(rng, 0.001L, 0.999L)}, "ratio 1e15");
  }
}

TEST(diagram_solve, crossing_points_lie_on_both_circles) {
  const Diagram g = SolveDiagram({120, 80, 30}).diagram;
  ASSERT_EQ(g.points.size(), 2u);
  for (const DiagramPoint& p : g.points) {
    const Reference x = p.x, y = p.y;
    EXPECT_LE(UlpError(g.r1, sqrt(x * x + y * y)), 4.0L);
    EXPECT_LE(UlpError(g.r2, sqrt((x - Reference(g.d)) * (x - Reference(g.d)) + y * y)), 4.0L);
  }
  EXPECT_EQ(g.points[0].x, g.points[1].x);
  EXPECT_EQ(g.points[0].y, -g.points[1].y);
}

struct EdgeCase {
  const char* name;
  DiagramSizes sizes;
  DiagramOutcome outcome;
  DiagramCase kind;
  std::size_t points;
};

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

const EdgeCase kEdgeCases[] = {
    {"nested_second_inside_first", {120, 80, 80}, DiagramOutcome::kSolved, DiagramCase::kNested, 1},
    {"nested_first_inside_second", {80, 120, 80}, DiagramOutcome::kSolved, DiagramCase::kNested, 1},
    {"apart_touching", {120, 80, 0}, DiagramOutcome::kSolved, DiagramCase::kApart, 1},
    {"apart_with_a_gap", {120, 80, 0, 2}, DiagramOutcome::kSolved, DiagramCase::kApart, 0},
    {"equal_sets", {50, 50, 50}, DiagramOutcome::kSolved, DiagramCase::kEqual, 0},
    {"equal_sizes_crossing", {50, 50, 25}, DiagramOutcome::kSolved, DiagramCase::kLens, 2},
    {"tiny_sets", {1e-4000L, 3e-4000L, 5e-4001L}, DiagramOutcome::kSolved, DiagramCase::kLens, 2},
    {"huge_sets", {1e4000L, 3e4000L, 5e3999L}, DiagramOutcome::kSolved, DiagramCase::kLens, 2},
    {"overlap_above_the_smaller_size", {120, 80, 80.5}, DiagramOutcome::kNoSolution, {}, 0},
    {"zero_size", {0, 80, 0}, DiagramOutcome::kInvalid, {}, 0},
    {"negative_size", {120, -80, 10}, DiagramOutcome::kInvalid, {}, 0},
    {"negative_overlap", {120, 80, -1}, DiagramOutcome::kInvalid, {}, 0},
    {"infinite_size", {kInf, 80, 10}, DiagramOutcome::kInvalid, {}, 0},
    {"nan_overlap", {120, 80, kNaN}, DiagramOutcome::kInvalid, {}, 0},
    {"negative_gap", {120, 80, 0, -1}, DiagramOutcome::kInvalid, {}, 0},
};

TEST(diagram_solve, every_edge_is_answered) {
  for (const EdgeCase& c : kEdgeCases) {
    SCOPED_TRACE(c.name);
    const DiagramResult r = SolveDiagram(c.sizes);
    ASSERT_EQ(r.outcome, c.outcome) << r.reason;
    if (r.outcome != DiagramOutcome::kSolved) {
      EXPECT_FALSE(r.reason.empty());
      continue;
    }
    const Diagram& g = r.diagram;
    EXPECT_EQ(g.kind, c.kind);
    EXPECT_EQ(g.points.size(), c.points);
    const LensGaps gaps = ExactGaps(g.r1, g.r2, g.d);
    switch (g.kind) {
      case DiagramCase::kNested:
        // Touching from inside: the smaller circle wholly in, no room to spare.
        EXPECT_LE(gaps.inner, 0);
        EXPECT_GE(g.d, std::fabs(g.r1 - g.r2) - 2 * Ulp(g.r1 + g.r2));
        EXPECT_EQ(g.d_low, 0);
        EXPECT_EQ(g.d_high, g.d);
        EXPECT_EQ(g.points[0].x, g.r1 > g.r2 ? g.r1 : -g.r1);
        break;
      case DiagramCase::kApart:
        EXPECT_LE(gaps.outer, 0);
        EXPECT_EQ(g.overlap, 0);
        EXPECT_EQ(g.residual, 0);
        EXPECT_TRUE(std::isinf(g.d_high));
        EXPECT_NEAR(static_cast<double>(g.d - g.d_low), static_cast<double>(c.sizes.gap), 1e-15);
        break;
      case DiagramCase::kEqual:
        EXPECT_EQ(g.d, 0);
        EXPECT_EQ(g.r1, g.r2);
        break;
      case DiagramCase::kLens:
        EXPECT_LE(std::fabs(g.residual), 1e-17L) << Show(g.residual);
        break;
    }
  }
}

// An overlap a hair below the smaller size that the smaller circle, as its
// radius is held, cannot reach: drawn touching from inside, the residual
// showing the hair.
TEST(diagram_solve, overlap_within_rounding_of_nesting_touches_from_inside) {
  int found = 0;
  for (Extended s = 1; s <= 400 && found < 5; ++s) {
    const DiagramSizes sizes{2 * s, s, std::nextafter(s, Extended(0))};
    const Diagram g = SolveDiagram(sizes).diagram;
    if (ExactIntersectArea(g.r1, g.r2, 0) >= sizes.overlap) continue;
    ++found;
    SCOPED_TRACE(Show(s));
    EXPECT_EQ(g.kind, DiagramCase::kLens);
    ASSERT_EQ(g.points.size(), 1u);
    EXPECT_LE(ExactGaps(g.r1, g.r2, g.d).inner, 0);
    EXPECT_LT(std::fabs(g.residual), 1e-18L);
  }
  EXPECT_GT(found, 0) << "no size whose circle falls short of it";
}

TEST(diagram_solve, condition_matches_the_distance_shift) {
  const Diagram g = SolveDiagram({120, 80, 30}).diagram;
  const Extended k = DiagramCondition(g);
  // A 1 % change moves d by about k %, in the opposite direction.
  EXPECT_NEAR(static_cast<double>(DistanceShift(g, 1.01L)), static_cast<double>(-k / 100), 1e-4);
  EXPECT_NEAR(static_cast<double>(DistanceShift(g, 0.99L)), static_cast<double>(k / 100), 1e-4);
  // Past the smaller size there is no lens to shift to.
  const Diagram near = SolveDiagram({120, 80, 79.5}).diagram;
  EXPECT_TRUE(std::isnan(DistanceShift(near, 1.01L)));
  EXPECT_EQ(DiagramCondition(SolveDiagram({120, 80, 80}).diagram), 0);
}

}  // namespace
