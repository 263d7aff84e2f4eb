#include "geometry/exact_starts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "geometry/exact_solve.h"
#include "tests/geometry/lens_reference.h"
#include "tests/support/extended_print.h"

namespace {

using namespace exact_starts;

// Two parabolic segments of reach rho over a gap g hold (4/3) sqrt(2 rho)
// g^(3/2): the gap inverts that, in the double phase's formula (through the
// square of the area) and the extended one's (without it) alike.
TEST(exact_starts, parabolic_gap_inverts_the_area_of_two_parabolic_segments) {
  const struct {
    const char* name;
    long double area, rho;
  } rows[] = {
      {"unit", 1, 1},
      {"thin lens of a small reach", 1e-9L, 0.25L},
      {"large area, large reach", 40, 300},
      {"tiny area", 1e-150L, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const long double gap = ParabolicGap(row.area, row.rho);
    const long double area = 4 * std::sqrt(2 * row.rho) * std::pow(gap, 1.5L) / 3;
    EXPECT_LE(std::fabs(area - row.area), 1e-17L * row.area) << Show(gap);
    const double rough = ParabolicGap(static_cast<double>(row.area), static_cast<double>(row.rho));
    EXPECT_LE(std::fabs(rough - gap), 1e-14L * gap) << Show(rough);
  }
}

// The larger of the two understated gaps: the parabolic one near the
// tangency, the band's (area over the widest chord) where the lens is wide,
// and the band's alone where the reach is infinite (equal radii, nested).
TEST(exact_starts, tangency_gap_keeps_the_larger_of_the_parabolic_and_the_band_gap) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const struct {
    const char* name;
    long double area, rho, smallest;
    bool parabolic_wins;
  } rows[] = {
      {"thin lens", 1e-6L, 0.5L, 1, true},
      {"wide lens of a small circle", 2, 10, 0.1L, false},
      {"infinite reach", 0.3L, inf, 1, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const long double band = row.area / (2 * row.smallest);
    const long double expected = row.parabolic_wins ? ParabolicGap(row.area, row.rho) : band;
    EXPECT_EQ(TangencyGap(row.area, row.rho, row.smallest), expected);
    EXPECT_GT(expected, row.parabolic_wins ? band : ParabolicGap(row.area, row.rho));
  }
}

enum class StartKind { kTangentDistance, kNestedDistance, kOutsideRadius, kInsideRadius, kMissing };

// A problem's inputs: r1 and r2 (or the known radius and the distance), the
// smaller (or the known) radius, and the area and the part of that circle
// it leaves.
struct StartInputs {
  long double a, b, smaller, area, missing;
};

// A start in doubles (the double phase's, from the same inputs) or in
// extended reals.
template <class Real>
Real StartOf(StartKind kind, const StartInputs& in) {
  const Real a = static_cast<Real>(in.a), b = static_cast<Real>(in.b);
  const Real smaller = static_cast<Real>(in.smaller), area = static_cast<Real>(in.area);
  const Real missing = static_cast<Real>(in.missing);
  switch (kind) {
    case StartKind::kTangentDistance:
      return TangentDistanceStart(a, b, a + b, smaller, area);
    case StartKind::kNestedDistance:
      return NestedDistanceStart(a, b, std::fabs(a - b), smaller, missing);
    case StartKind::kOutsideRadius:
      return OutsideRadiusStart(a, b, area);
    case StartKind::kInsideRadius: {
      const Real nested = std::is_same_v<Real, double>
                              ? static_cast<Real>(std::sqrt(static_cast<double>(in.area / kPi)))
                              : static_cast<Real>(NestedRadius(in.area));
      return InsideRadiusStart(a, b, area, nested);
    }
    case StartKind::kMissing:
      return MissingRadiusStart(a, b, missing);
  }
  return 0;
}

// Every start against the root the solver finds: how far the start lies
// from the tangency it starts from, over how far the root lies (for a
// circle centred inside the known one, the start over the root). The
// models overstate the area a gap gives, so the distance's starts and the
// inside radius's understate (at most 1); every start lies near the root,
// and next to a tangency, where the models become exact, on it. The double
// phase's start is the same to double precision.
TEST(exact_starts, every_start_lies_near_the_root_and_on_it_next_to_a_tangency) {
  using enum StartKind;
  const struct {
    const char* name;
    StartKind kind;
    long double a, b;       // r1 and r2, or the known radius and the distance
    long double share;      // of the smaller (or the known) circle
    long double low, high;  // the ratio's bounds
  } rows[] = {
      {"distance, equal circles, a thin lens", kTangentDistance, 1, 1, 1e-9L, 0.9999L, 1},
      {"distance, equal circles, half", kTangentDistance, 1, 1, 0.5L, 0.9L, 1},
      {"distance, 10 to 1, a tenth", kTangentDistance, 10, 1, 0.1L, 0.95L, 1},
      {"distance, 2 to 1, nearly the whole circle", kNestedDistance, 2, 1, 1 - 1e-9L, 0.9999L, 1},
      {"distance, 2 to 1, nine tenths", kNestedDistance, 2, 1, 0.9L, 0.9L, 1},
      {"distance, equal circles, nine tenths", kNestedDistance, 1, 1, 0.9L, 0.95L, 1},
      {"radius outside, a thin lens", kOutsideRadius, 1, 3, 1e-9L, 0.9999L, 1.0001L},
      {"radius outside, half", kOutsideRadius, 1, 10, 0.5L, 0.85L, 1.5L},
      {"radius inside, centre on the rim", kInsideRadius, 1, 1, 0.3L, 0.85L, 1},
      {"radius inside, a small circle", kInsideRadius, 2, 1, 1e-9L, 0.9999L, 1},
      {"radius above half, nearly the whole circle", kMissing, 1, 3, 1 - 1e-9L, 0.9999L, 1.0001L},
      {"radius above half, centre inside", kMissing, 1, 0.5L, 0.8L, 0.85L, 1.02L},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const bool distance = row.kind == kTangentDistance || row.kind == kNestedDistance;
    const long double smaller = distance ? std::fmin(row.a, row.b) : row.a;
    const long double whole = kPi * smaller * smaller, area = row.share * whole;
    const StartInputs in{row.a, row.b, smaller, area, whole - area};
    const long double start = StartOf<long double>(row.kind, in);
    const long double root =
        distance ? ExactDistance(row.a, row.b, area).value : ExactRadius(row.a, row.b, area).value;
    const long double from = row.kind == kTangentDistance || row.kind == kMissing ? row.a + row.b
                             : row.kind == kNestedDistance ? std::fabs(row.a - row.b)
                             : row.kind == kOutsideRadius  ? row.b - row.a
                                                           : 0;
    const long double ratio = (start - from) / (root - from);
    EXPECT_GE(ratio, row.low) << "start " << Show(start) << ", root " << Show(root);
    EXPECT_LE(ratio, row.high) << "start " << Show(start) << ", root " << Show(root);
    const double rough = StartOf<double>(row.kind, in);
    EXPECT_LE(std::fabs(rough - start), 1e-12L * start) << Show(rough);
  }
}

// The radius of a circle of the given area within a unit in the last
// place, against the 50-digit square root; an area whose radius underflows
// gives the smallest positive length.
TEST(exact_starts, nested_radius_is_the_root_of_the_area_over_pi_within_a_unit) {
  EXPECT_EQ(NestedRadius(kPi), 1);
  EXPECT_EQ(NestedRadius(4 * kPi), 2);
  EXPECT_EQ(NestedRadius(0), std::numeric_limits<long double>::denorm_min());
  const Reference pi = boost::math::constants::pi<Reference>();
  for (const long double area : {1e-300L, 0.522419302063107378898L, 2.0L, 1e10L, 3e4000L}) {
    const Reference radius = sqrt(Reference(area) / pi);
    EXPECT_LE(UlpError(NestedRadius(area), radius), 1) << Show(area);
  }
}

}  // namespace
