#include "geometry/exact_solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "geometry/exact_area.h"
#include "geometry/exact_phases.h"
#include "geometry/fast_area.h"
#include "geometry/rough_lens.h"
#include "tests/geometry/hard_lenses.h"
#include "tests/geometry/lens_reference.h"
#include "tests/support/extended_print.h"

namespace {

constexpr long double kRootUlpGoal = 2;
// Beyond this condition number (relative change of the unknown over relative
// change of the area) the given area's own last bit moves the root by more
// than the goal, so only the bound it implies is checked.
constexpr long double kWellConditioned = 1;
constexpr long double kInf = INFINITY;

TEST(exact_solve, published_checks) {
  // Two unit circles sharing half of one circle's area, and a circle centred
  // on the rim of a unit circle covering half of it.
  const ExactSolution distance = ExactDistance(1, 1, kPi / 2);
  const ExactSolution radius = ExactRadius(1, 1, kPi / 2);
  ASSERT_EQ(distance.outcome, ExactOutcome::kFound);
  ASSERT_EQ(radius.outcome, ExactOutcome::kFound);
  EXPECT_LE(std::fabs(distance.value - 0.80794550659903441864L), 2e-19L) << Show(distance.value);
  EXPECT_LE(std::fabs(radius.value - 1.15872847301812151783L), 3e-19L) << Show(radius.value);
}

TEST(exact_solve, every_outcome_of_the_distance) {
  struct Row {
    const char* name;
    long double r1, r2, area;
    ExactOutcome outcome;
    long double value, upper;
    std::string reason;
  };
  const long double pi = kPi;
  const Row rows[] = {
      {"window defaults", 2, 1, 0.522419302063107378898L, ExactOutcome::kFound, 2.5L, 0, ""},
      {"whole smaller circle", 2, 1, pi, ExactOutcome::kInterval, 0, 1, ""},
      {"whole circle, radii swapped", 1, 2, pi, ExactOutcome::kInterval, 0, 1, ""},
      {"equal circles, whole area", 1, 1, pi, ExactOutcome::kFound, 0, 0, ""},
      {"nothing shared", 2, 1, 0, ExactOutcome::kInterval, 3, kInf, ""},
      {"above the smaller circle", 2, 1, 3.2L, ExactOutcome::kNoSolution, 0, 0,
       "the area exceeds the smaller circle"},
      {"one bit above the smaller circle", 2, 1, std::nextafter(pi, 4.0L),
       ExactOutcome::kNoSolution, 0, 0, "the area exceeds the smaller circle"},
      {"negative area", 2, 1, -1, ExactOutcome::kNoSolution, 0, 0, "the area is negative"},
      {"zero radius", 0, 1, 1, ExactOutcome::kInvalid, 0, 0, "the radii must be positive"},
      {"negative radius", 1, -1, 1, ExactOutcome::kInvalid, 0, 0, "the radii must be positive"},
      {"nan radius", NAN, 1, 1, ExactOutcome::kInvalid, 0, 0, "the radii must be positive"},
      {"infinite radius", kInf, 1, 1, ExactOutcome::kInvalid, 0, 0, "the radii must be positive"},
      {"nan area", 1, 1, NAN, ExactOutcome::kInvalid, 0, 0, "the area must be a finite number"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ExactSolution s = ExactDistance(row.r1, row.r2, row.area);
    EXPECT_EQ(s.outcome, row.outcome);
    EXPECT_EQ(std::string(s.reason), row.reason);
    if (row.outcome == ExactOutcome::kFound || row.outcome == ExactOutcome::kInterval) {
      EXPECT_LE(std::fabs(s.value - row.value), 4e-19L * row.value) << Show(s.value);
    }
    if (row.outcome == ExactOutcome::kInterval) {
      EXPECT_EQ(s.upper, row.upper) << Show(s.upper);
    }
  }
}

TEST(exact_solve, every_outcome_of_the_radius) {
  struct Row {
    const char* name;
    long double known, d, area;
    ExactOutcome outcome;
    long double value, upper;
    std::string reason;
  };
  const long double pi = kPi;
  const Row rows[] = {
      {"window defaults", 2, 2.5L, 0.522419302063107378898L, ExactOutcome::kFound, 1, 0, ""},
      {"nested inside the known circle", 2, 0.5L, pi, ExactOutcome::kFound, 1, 0, ""},
      {"concentric, smaller", 2, 0, pi, ExactOutcome::kFound, 1, 0, ""},
      {"pokes out of the known circle", 2, 1.5L, 3.5L, ExactOutcome::kFound,
       1.28521727942870624968L, 0, ""},
      {"holding the whole known circle", 1, 2, pi, ExactOutcome::kInterval, 3, kInf, ""},
      {"concentric, whole known circle", 1, 0, pi, ExactOutcome::kInterval, 1, kInf, ""},
      {"nothing shared, apart", 1, 3, 0, ExactOutcome::kInterval, 0, 2, ""},
      {"nothing shared, centre inside", 1, 0.5L, 0, ExactOutcome::kNoSolution, 0, 0,
       "circles at this distance always overlap"},
      {"nothing shared, centre on the rim", 1, 1, 0, ExactOutcome::kNoSolution, 0, 0,
       "circles at this distance always overlap"},
      {"above the known circle", 1, 2, 3.2L, ExactOutcome::kNoSolution, 0, 0,
       "the area exceeds the known circle"},
      {"negative area", 1, 2, -1, ExactOutcome::kNoSolution, 0, 0, "the area is negative"},
      {"zero known radius", 0, 2, 1, ExactOutcome::kInvalid, 0, 0,
       "the known radius must be positive"},
      {"negative distance", 1, -2, 1, ExactOutcome::kInvalid, 0, 0,
       "the distance must not be negative"},
      {"infinite area", 1, 2, kInf, ExactOutcome::kInvalid, 0, 0,
       "the area must be a finite number"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ExactSolution s = ExactRadius(row.known, row.d, row.area);
    EXPECT_EQ(s.outcome, row.outcome);
    EXPECT_EQ(std::string(s.reason), row.reason);
    if (row.outcome == ExactOutcome::kFound || row.outcome == ExactOutcome::kInterval) {
      EXPECT_LE(std::fabs(s.value - row.value), 4e-19L * row.value) << Show(s.value);
    }
    if (row.outcome == ExactOutcome::kInterval) {
      EXPECT_EQ(s.upper, row.upper) << Show(s.upper);
    }
  }
}

TEST(exact_solve, found_answers_reproduce_the_area) {
  // The "pokes out" row above, and others, checked to the last bits: the
  // radius's area is the area asked for.
  struct Row {
    const char* name;
    long double known, d, area;
  };
  const Row rows[] = {
      {"pokes out", 2, 1.5L, 3.5L},
      {"nearly the whole known circle", 1, 2, kPi * (1 - 1e-12L)},
      {"a sliver", 1, 2, 1e-30L},
      {"centre on the rim", 1, 1, 1e-3L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ExactSolution s = ExactRadius(row.known, row.d, row.area);
    ASSERT_EQ(s.outcome, ExactOutcome::kFound);
    const long double area = ExactIntersectArea(row.known, s.value, row.d);
    const long double above = ExactIntersectArea(row.known, std::nextafter(s.value, kInf), row.d);
    const long double below = ExactIntersectArea(row.known, std::nextafter(s.value, 0.0L), row.d);
    EXPECT_LE(below, row.area) << Show(s.value) << " gives " << Show(area);
    EXPECT_GE(above, row.area) << Show(s.value) << " gives " << Show(area);
  }
}

// "The whole smaller circle" (and the known circle) is the area
// ExactLensWithChord gives nested circles, to the bit, at every scale the
// solvers meet it: in the comfortable range, past it (solved scaled by a
// power of two), and for radius ratios that leave the smaller circle
// beyond the pairs' reach. An area of exactly that bound is the interval,
// one unit above it exceeds it (and the message's most is that bound), one
// unit below it is a root. Radii near the bound's rounding are the hard
// part: the solvers place most areas by a plain product of pi r^2.
TEST(exact_solve, the_whole_circle_is_the_nested_lens_to_the_bit) {
  struct Row {
    const char* name;
    long double r1, r2;
  };
  const Row rows[] = {
      {"unit circles", 1, 1},
      {"window defaults", 2, 1},
      {"a third", 1, 0.3L},
      {"digits in every place", 1.7320508075688772935L, 0.5772156649015328606L},
      {"tiny smaller circle", 0x1p100L, 0x1.3p-7999L},
      {"near the top of the comfortable range", 0x1.bp8000L, 0x1.1p7999L},
      {"past the comfortable range", 0x1.4p8100L, 0x1.9p8099L},
      {"below the pairs' reach", 1, 0x1.3p-8100L},
      {"far below it", 0x1p16000L, 0x1.5p-4000L},
  };
  LensSampler sampler(31);
  std::vector<Row> cases(std::begin(rows), std::end(rows));
  for (int i = 0; i < 300; ++i) {
    cases.push_back({"random", sampler.Scaled(sampler.Between(-60, 60)),
                     sampler.Scaled(sampler.Between(-60, 60))});
  }
  for (const Row& row : cases) {
    SCOPED_TRACE(std::string(row.name) + " " + Show(row.r1) + " " + Show(row.r2));
    const long double full = ExactLensWithChord(row.r1, row.r2, 0).area;
    ASSERT_TRUE(std::isnormal(full));
    const long double nested = std::fabs(row.r1 - row.r2);
    const ExactSolution at = ExactDistance(row.r1, row.r2, full);
    if (nested == 0) {
      EXPECT_EQ(at.outcome, ExactOutcome::kFound);
    } else {
      EXPECT_EQ(at.outcome, ExactOutcome::kInterval);
    }
    const ExactSolution above = ExactDistance(row.r1, row.r2, std::nextafter(full, kInf));
    EXPECT_EQ(above.outcome, ExactOutcome::kNoSolution);
    EXPECT_TRUE(above.above_most);
    EXPECT_EQ(above.most, full) << Show(above.most);
    EXPECT_EQ(ExactDistance(row.r1, row.r2, std::nextafter(full, 0.0L)).outcome,
              ExactOutcome::kFound);
    // The smaller circle as the known one of a radius, the larger radius as
    // the distance.
    const long double k = std::fmin(row.r1, row.r2), d = std::fmax(row.r1, row.r2);
    EXPECT_EQ(ExactRadius(k, d, full).outcome, ExactOutcome::kInterval);
    const ExactSolution past = ExactRadius(k, d, std::nextafter(full, kInf));
    EXPECT_TRUE(past.above_most);
    EXPECT_EQ(past.most, full) << Show(past.most);
    EXPECT_EQ(ExactRadius(k, d, std::nextafter(full, 0.0L)).outcome, ExactOutcome::kFound);
  }
}

// The double phase's starts and steps: ordinary problems (radii 0.25 to 4,
// areas 1 % to 99 % of the smaller circle, the radius from the distance
// that gives them) end in the double phase's two or three steps and the
// exact step, never in the extended phase (which takes five and more).
TEST(exact_solve, ordinary_problems_take_at_most_four_evaluations) {
  std::mt19937_64 random(2026);
  std::uniform_real_distribution<long double> radius(0.25L, 4), share(0.01L, 0.99L);
  int solved = 0;
  for (int i = 0; i < 2000; ++i) {
    const long double r1 = radius(random), r2 = radius(random);
    const long double smaller = std::fmin(r1, r2);
    const long double area = share(random) * kPi * smaller * smaller;
    const ExactSolution distance = ExactDistance(r1, r2, area);
    ASSERT_EQ(distance.outcome, ExactOutcome::kFound);
    EXPECT_LE(distance.evaluations, 4) << Show(r1) << " " << Show(r2) << " " << Show(area);
    for (const long double known : {r1, r2}) {
      const ExactSolution r = ExactRadius(known, distance.value, area);
      ASSERT_EQ(r.outcome, ExactOutcome::kFound);
      if (r.evaluations == 0) continue;  // nested inside the known circle: no search
      ++solved;
      EXPECT_LE(r.evaluations, 4) << Show(known) << " " << Show(distance.value) << " "
                                  << Show(area);
    }
  }
  EXPECT_GT(solved, 3000);
}

struct RootStats {
  long double worst_well = 0;  // worst error where well conditioned
  long double worst_any = 0;   // worst error over everything, in units of its bound
};

// Checks one answer against the 50-digit root: within kRootUlpGoal where the
// root is well conditioned, and within the goal plus what the area's last
// bit can move it (kappa ulp for a condition number kappa) anywhere else.
void CheckRoot(const char* what, long double answer, const Reference& root, long double slope,
               long double area, RootStats& stats) {
  const long double ulps = UlpError(answer, root);
  const long double kappa = std::fabs(area / (static_cast<long double>(root) * slope));
  const long double bound = kRootUlpGoal + (kappa > kWellConditioned ? kappa : 0);
  if (kappa <= kWellConditioned) stats.worst_well = std::max(stats.worst_well, ulps);
  stats.worst_any = std::max(stats.worst_any, ulps / bound);
  ASSERT_LE(ulps, bound) << what << " " << Show(answer) << " vs "
                         << Show(static_cast<long double>(root)) << ", condition " << kappa;
}

struct SolveFamily {
  const char* name;
  Lens (LensSampler::*draw)(int, int);
  int ratio_bits, scale;
};

constexpr SolveFamily kSolveFamilies[] = {
    {"anywhere", &LensSampler::Anywhere, 8, 0},
    {"near outer tangency", &LensSampler::NearOuterTangency, 8, 0},
    {"near inner tangency", &LensSampler::NearInnerTangency, 8, 0},
    {"ratio up to 1e15", &LensSampler::Anywhere, 50, 0},
    {"ratio up to 1e15, outer", &LensSampler::NearOuterTangency, 50, 0},
    {"scale 2^-1000", &LensSampler::NearOuterTangency, 20, -1000},
    {"scale 2^1000", &LensSampler::Anywhere, 20, 1000},
};
constexpr int kSolvesPerFamily = 400;

TEST(exact_solve, distances_match_the_reference_root) {
  LensSampler sampler(99);
  for (const SolveFamily& family : kSolveFamilies) {
    SCOPED_TRACE(family.name);
    RootStats stats;
    for (int i = 0; i < kSolvesPerFamily; ++i) {
      const Lens lens = (sampler.*family.draw)(family.ratio_bits, family.scale);
      if (!LensSampler::IsLens(lens)) continue;
      const long double area = ExactIntersectArea(lens.r1, lens.r2, lens.d);
      if (!(area > 0)) continue;
      const ExactSolution s = ExactDistance(lens.r1, lens.r2, area);
      if (s.outcome == ExactOutcome::kInterval) continue;  // rounded to the whole circle
      ASSERT_EQ(s.outcome, ExactOutcome::kFound);
      ASSERT_GT(s.evaluations, 0);  // a root found by iterating counts its evaluations
      ASSERT_LT(s.evaluations, kMaxExactIterations);
      const Reference root = DistanceAtReference(lens.r1, lens.r2, area, s.value);
      const long double chord =
          static_cast<long double>(LensAtReference(lens.r1, lens.r2, root).chord);
      CheckRoot("distance", s.value, root, chord, area, stats);
    }
    std::printf(
        "exact distance, %-24s worst %.3Lf ulp well conditioned, %.3Lf of the bound overall\n",
        family.name, stats.worst_well, stats.worst_any);
  }
}

TEST(exact_solve, radii_match_the_reference_root) {
  LensSampler sampler(77);
  for (const SolveFamily& family : kSolveFamilies) {
    SCOPED_TRACE(family.name);
    RootStats stats;
    for (int i = 0; i < kSolvesPerFamily; ++i) {
      const Lens lens = (sampler.*family.draw)(family.ratio_bits, family.scale);
      if (!LensSampler::IsLens(lens)) continue;
      const long double area = ExactIntersectArea(lens.r1, lens.r2, lens.d);
      if (!(area > 0)) continue;
      const ExactSolution s = ExactRadius(lens.r1, lens.d, area);
      if (s.outcome == ExactOutcome::kInterval) continue;  // rounded to the whole known circle
      ASSERT_EQ(s.outcome, ExactOutcome::kFound);
      ASSERT_GT(s.evaluations, 0);  // a root found by iterating counts its evaluations
      ASSERT_LT(s.evaluations, kMaxExactIterations);
      const bool nested = ExactGaps(lens.r1, s.value, lens.d).inner <= 0;
      const Reference root = nested
                                 ? sqrt(Reference(area) / boost::math::constants::pi<Reference>())
                                 : RadiusAtReference(lens.r1, lens.d, area, s.value);
      const long double slope =
          nested ? static_cast<long double>(2 * boost::math::constants::pi<Reference>() * root)
                 : static_cast<long double>(LensAtReference(lens.r1, root, lens.d).arc2);
      CheckRoot("radius", s.value, root, slope, area, stats);
    }
    std::printf(
        "exact radius,   %-24s worst %.3Lf ulp well conditioned, %.3Lf of the bound overall\n",
        family.name, stats.worst_well, stats.worst_any);
  }
}

TEST(exact_solve, roots_below_the_resolution_of_the_unknown) {
  // The true distance lies between two neighbouring extended reals; the
  // answer is one of them and the iteration ends at once.
  const ExactSolution thin = ExactDistance(1, 1, 1e-30L);
  ASSERT_EQ(thin.outcome, ExactOutcome::kFound);
  EXPECT_GE(thin.value, std::nextafter(2.0L, 0.0L));
  EXPECT_LT(thin.value, 2.0L);
  // A circle of radius 1e-300 just short of touching a unit circle from
  // outside: the distance 1 + 1e-300 - 6e-308 is 1 to the last bit.
  const ExactSolution tiny = ExactDistance(1, 1e-300L, 1e-610L);
  ASSERT_EQ(tiny.outcome, ExactOutcome::kFound);
  EXPECT_TRUE(tiny.value == 1.0L || tiny.value == std::nextafter(1.0L, 2.0L)) << Show(tiny.value);
  EXPECT_LT(tiny.evaluations, kMaxExactIterations);
}

// The extended phase's guarded iteration where Newton's method cycles
// between the ends of a wide bracket: the steps from near either end of
// (r - 1.5, r + 1.5) on atan(x - r) each land past the other end by less
// than the bracket's width. Stopping every such step next to the end it
// crossed would narrow the bracket by one unit at a time until the cap;
// the second one bisects, and the iteration then converges.
TEST(exact_iteration, newton_cycling_between_the_ends_bisects) {
  const long double root = 0.25L;
  const auto equation = [&](long double x) {
    const long double t = x - root;
    return exact_iteration::Probe{std::atan(t), 1 / (1 + t * t)};
  };
  int evaluations = 0;
  const long double lo = root - 1.5L, hi = root + 1.5L;
  const auto reached = exact_iteration::Iterate(equation, exact_phases::ExtendedRules{true}, lo, hi,
                                                std::nextafter(hi, lo), evaluations);
  EXPECT_LE(std::fabs(reached.x - root), 1e-18L) << Show(reached.x);
  EXPECT_LT(evaluations, 20);
}

// The distance solver's exact step from the fast path of the exact area: the
// enclosure must hold the full evaluation's area and give its very chord,
// and the step it certifies must be the step from the full evaluation, for
// points as near the root as the double phase leaves them and farther.
TEST(exact_distance, the_certified_step_is_the_exact_step) {
  LensSampler sampler(4242);
  int steps = 0, certified = 0;
  for (int i = 0; i < 4000; ++i) {
    Lens lens = sampler.Anywhere(6, 0);
    const long double low = std::fabs(lens.r1 - lens.r2), high = lens.r1 + lens.r2;
    lens.d = low + (0.001L + 0.998L * sampler.Unit()) * (high - low);
    const long double area = ExactIntersectArea(lens.r1, lens.r2, lens.d);
    for (const long double offset : {0.0L, 0x1p-60L, -0x1p-52L, 0x1p-45L, -0x1p-41L}) {
      const long double x = lens.d * (1 + offset);
      const LensSlopes full = ExactLensWithChord(lens.r1, lens.r2, x);
      const std::optional<AreaEnclosure> fast = EnclosedLensWithChord(lens.r1, lens.r2, x);
      ASSERT_TRUE(fast.has_value()) << Show(lens.r1) << " " << Show(lens.r2) << " " << Show(x);
      ASSERT_EQ(fast->chord, full.chord) << Show(x);
      const long double off = (full.area - fast->rounded) + (full.area_low - fast->rest);
      ASSERT_LE(std::fabs(off), fast->bound) << Show(x);
      // As the solver forms it: the residual's enclosure, then both steps.
      const long double middle = (area - fast->rounded) - fast->rest;
      const long double reach = 2 * fast->bound + std::fabs(middle) * 0x1p-62L;
      const std::optional<long double> step =
          exact_phases::CertifiedStep(middle - reach, middle + reach, fast->chord, x, low, high);
      const std::optional<long double> exact = exact_phases::ExactStep(
          {(area - full.area) - full.area_low, full.chord}, x, low, high, 0);
      if (step) {
        ASSERT_EQ(step, exact) << Show(lens.r1) << " " << Show(lens.r2) << " " << Show(x);
      }
      if (exact) {
        ++steps;
        if (step) ++certified;
      }
    }
  }
  EXPECT_GT(certified, steps * 0.95)
      << "the fast step settles nearly every step the exact one takes";
}

// The same for the radius solver's step, whose slope is the arc, which both
// steps take from the lens in doubles at the same point.
TEST(exact_radius, the_certified_step_is_the_exact_step) {
  LensSampler sampler(4343);
  int steps = 0, certified = 0;
  for (int i = 0; i < 4000; ++i) {
    Lens lens = sampler.Anywhere(6, 0);
    const long double low = std::fabs(lens.r1 - lens.r2), high = lens.r1 + lens.r2;
    lens.d = low + (0.001L + 0.998L * sampler.Unit()) * (high - low);
    const long double area = ExactIntersectArea(lens.r1, lens.r2, lens.d);
    const long double lo = std::fabs(lens.d - lens.r1), hi = lens.d + lens.r1;
    for (const long double offset : {0.0L, 0x1p-60L, -0x1p-52L, 0x1p-45L, -0x1p-41L}) {
      const long double r = lens.r2 * (1 + offset);
      const LensSlopes full = ExactLensWithChord(lens.r1, r, lens.d);
      const std::optional<AreaEnclosure> fast = EnclosedLensWithChord(lens.r1, r, lens.d);
      const long double arc = RoughArc2(static_cast<double>(lens.r1), static_cast<double>(r),
                                        static_cast<double>(lens.d));
      const std::optional<long double> exact =
          exact_phases::ExactStep({(full.area - area) + full.area_low, arc}, r, lo, hi, 0);
      std::optional<long double> step;
      if (fast) {
        const long double middle = (fast->rounded - area) + fast->rest;
        const long double reach = 2 * fast->bound + std::fabs(middle) * 0x1p-62L;
        step = exact_phases::CertifiedStep(middle - reach, middle + reach, arc, r, lo, hi);
      }
      if (step) {
        ASSERT_EQ(step, exact) << Show(lens.r1) << " " << Show(r) << " " << Show(lens.d);
      }
      if (exact) {
        ++steps;
        if (step) ++certified;
      }
    }
  }
  EXPECT_GT(certified, steps * 0.95)
      << "the fast step settles nearly every step the exact one takes";
}

}  // namespace
