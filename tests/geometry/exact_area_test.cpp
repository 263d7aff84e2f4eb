/*
 * Holds the area shared by two circles, and its slopes, to known values, to a high-precision
 * reference and to the areas of neighbouring lengths. The fast functions may decline a lens; where
 * they answer, the single one is compared with the full evaluation and the paired one with the
 * single one. The full evaluation is in turn measured against the reference, and the reference
 * against the plain formula, so each link rests on the next. Several tests draw their lenses from
 * LensSampler, whose draws need not be true lenses, so IsLens filters them where the check needs
 * one.
 */
#include "geometry/exact_area.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "geometry/fast_area.h"
#include "geometry/intersect_area.h"
#include "tests/geometry/hard_lenses.h"
#include "tests/geometry/lens_reference.h"
#include "tests/support/extended_print.h"
#include "tests/support/fault_matchers.h"

namespace {

constexpr long double kAreaUlpGoal = 4;

std::string Describe(const Lens& lens) {
  return "r1 " + Show(lens.r1) + ", r2 " + Show(lens.r2) + ", d " + Show(lens.d);
}

TEST(exact_area, examples_match_their_known_areas) {
  const long double pi = kPi;
  struct Row {
    const char* name;
    long double r1, r2, d, expected;
  };
  const Row rows[] = {
      {"window defaults", 2, 1, 2.5L, 0.522419302063107378898L},
      {"radii swapped", 1, 2, 2.5L, 0.522419302063107378898L},
      {"equal circles a radius apart", 1, 1, 1, 1.22836969860875684554L},
      {"touching from outside", 2, 1, 3, 0},
      {"apart", 2, 1, 7.5L, 0},
      {"touching from inside", 2, 1, 1, pi},
      {"nested", 2, 1, 0.5L, pi},
      {"same centre", 2, 1, 0, pi},
      {"concentric equal", 1.5L, 1.5L, 0, 7.06858347057703478654L},
      {"zero radius inside", 0, 1, 0.5L, 0},
      {"zero radius apart", 0, 1, 2, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const long double area = ExactIntersectArea(row.r1, row.r2, row.d);
    // An expected 0 makes the tolerance 0 as well, so those rows demand an exact zero. For 0.522
    // it is about 5.2e-20, just under the unit of 5.4e-20 there; for pi it lets one unit pass.
    EXPECT_LE(std::fabs(area - row.expected), 1e-19L * row.expected)
        << Show(area) << " vs " << Show(row.expected);
  }
}

TEST(exact_area, reference_agrees_with_the_plain_formula_where_the_lens_is_not_thin) {
  LensSampler sampler(11);
  for (int i = 0; i < 200; ++i) {
    const Lens lens = sampler.Anywhere(4, 0);
    if (!LensSampler::IsLens(lens)) continue;
    const Reference careful = LensAtReference(lens.r1, lens.r2, lens.d).area;
    const Reference plain = PlainLensAtReference(lens.r1, lens.r2, lens.d);
    // The plain formula loses digits to cancellation as a lens gets thinner; asking for 40 of the
    // 50 digits leaves room for that.
    ASSERT_LT(abs(careful - plain), Reference(1e-40) * careful) << Describe(lens);
  }
}

// One family of lenses and how many of them to draw.
struct Family {
  const char* name;
  std::function<Lens(LensSampler&)> draw;
};

// Built once and shared by three tests. The first argument bounds the ratio of the radii as a
// power of two, so 50 means up to 2^50, about 1.1e15; the second is the exponent of the overall
// scale.
const std::vector<Family>& HardFamilies() {
  static const std::vector<Family> families = {
      {"anywhere, ratio up to 2^8", [](LensSampler& s) { return s.Anywhere(8, 0); }},
      {"thin near outer tangency", [](LensSampler& s) { return s.NearOuterTangency(8, 0); }},
      {"thin near inner tangency", [](LensSampler& s) { return s.NearInnerTangency(8, 0); }},
      {"ratio up to 1e15, outer", [](LensSampler& s) { return s.NearOuterTangency(50, 0); }},
      {"ratio up to 1e15, inner", [](LensSampler& s) { return s.NearInnerTangency(50, 0); }},
      {"ratio up to 1e15, anywhere", [](LensSampler& s) { return s.Anywhere(50, 0); }},
      {"scale 2^-1000", [](LensSampler& s) { return s.NearOuterTangency(20, -1000); }},
      {"scale 2^1000", [](LensSampler& s) { return s.NearInnerTangency(20, 1000); }},
      {"scale 2^-4000, anywhere", [](LensSampler& s) { return s.Anywhere(20, -4000); }},
      {"scale 2^4000, anywhere", [](LensSampler& s) { return s.Anywhere(20, 4000); }},
  };
  return families;
}

constexpr int kDrawsPerFamily = 1000;

TEST(exact_area, hard_lenses_are_within_four_ulp_of_the_reference) {
  LensSampler sampler(20261222);
  long double worst_overall = 0;
  for (const Family& family : HardFamilies()) {
    SCOPED_TRACE(family.name);
    long double worst = 0;
    for (int i = 0; i < kDrawsPerFamily; ++i) {
      const Lens lens = family.draw(sampler);
      // Draws that touch, nest or lie apart are left out, as the checks below demand an area above
      // 0.
      if (!LensSampler::IsLens(lens)) continue;
      const long double area = ExactIntersectArea(lens.r1, lens.r2, lens.d);
      const Reference reference = LensAtReference(lens.r1, lens.r2, lens.d).area;
      const long double ulps = UlpError(area, reference);
      worst = std::max(worst, ulps);
      ASSERT_LE(ulps, kAreaUlpGoal) << Describe(lens) << ": " << Show(area) << " vs "
                                    << Show(static_cast<long double>(reference));
      ASSERT_GT(area, 0) << Describe(lens);
    }
    std::printf("exact area, %-28s worst %.3Lf ulp\n", family.name, worst);
    worst_overall = std::max(worst_overall, worst);
  }
  // Printed on success too, so a change that eats into the limit of four units shows before it
  // breaks the test. A failed ASSERT leaves the test at once, and then this line does not appear.
  std::printf("exact area, all families: worst %.3Lf ulp\n", worst_overall);
}

// The fast path must give the full evaluation's very value wherever it
// answers, and must fall back where that value lies too near a rounding
// boundary to vouch for, or outside its domain.
TEST(exact_area, fast_path_answers_as_the_full_evaluation_or_falls_back) {
  LensSampler sampler(1512);
  // The count goes out by reference because ASSERT_EQ needs a function that returns void. A
  // failure leaves only the lambda, so the loops around it go on.
  const auto check = [](const Lens& lens, int& answered) {
    const std::optional<long double> fast = FastIntersectArea(lens.r1, lens.r2, lens.d);
    if (!fast) return;
    ++answered;
    const long double full = ExactLens(lens.r1, lens.r2, lens.d).area;
    ASSERT_EQ(*fast, full) << Describe(lens) << ": " << Show(*fast) << " vs " << Show(full);
  };
  // The hard families, and ordinary lenses, where it must nearly always answer.
  for (const Family& family : HardFamilies()) {
    SCOPED_TRACE(family.name);
    // No least count is demanded here, since falling back is a right answer for a hard lens; only
    // the values that do come are compared.
    int answered = 0;
    for (int i = 0; i < 5000; ++i) check(family.draw(sampler), answered);
  }
  int answered = 0;
  constexpr int kOrdinary = 100000;
  for (int i = 0; i < kOrdinary; ++i) {
    Lens lens = sampler.Anywhere(4, 0);
    // Gaps of at least 1/1000 of the largest length: a lens of a diagram.
    const long double low = std::fabs(lens.r1 - lens.r2), high = lens.r1 + lens.r2;
    // For radii 2 and 1 the distance runs from 1.002 to 2.998, so neither gap falls below 0.002.
    lens.d = low + (0.001L + 0.998L * sampler.Unit()) * (high - low);
    check(lens, answered);
  }
  EXPECT_GT(answered, kOrdinary * 0.99) << "the fast path answers ordinary lenses";

  // Lenses whose full sum lies within 2^-14 of half a unit from a midpoint
  // between two extended reals (what the full evaluation's low part shows):
  // the fast path cannot vouch for their rounding and must fall back.
  int hard = 0, fell_back = 0;
  // If the low parts are spread evenly, about one draw in 2^14 = 16384 qualifies, so 20 hits take
  // some 330000 draws. The cap leaves about six times that and still ends the loop if hits stop
  // coming.
  for (int i = 0; i < 2000000 && hard < 20; ++i) {
    const Lens lens = sampler.Anywhere(4, 0);
    const LensSlopes full = ExactLens(lens.r1, lens.r2, lens.d);
    int exponent = 0;
    // At a power of two the spacing below is half the spacing above, so a single half_unit would
    // be wrong on one side. A zero area has no exponent to take a unit from.
    if (!(full.area > 0) || std::frexp(full.area, &exponent) == 0.5L) continue;  // uneven units
    // An area in [1, 2) has ilogb 0 and a unit of 2^-63, so half a unit is 2^-64.
    const long double half_unit = std::ldexp(1.0L, std::ilogb(full.area) - 64);
    if (std::fabs(full.area_low) < half_unit * (1 - 0x1p-14L)) continue;
    ++hard;
    if (!FastIntersectArea(lens.r1, lens.r2, lens.d)) ++fell_back;
  }
  // Without this the next check could pass as 0 == 0.
  EXPECT_EQ(hard, 20) << "hard cases found";
  EXPECT_EQ(fell_back, hard);

  // Outside its domain: no true lens, gaps below 2^-16 of the largest length,
  // a radius below 2^-150 of it, lengths past 2^960, and invalid inputs.
  const struct {
    const char* name;
    Lens lens;
  } outside[] = {
      {"nested", {2, 1, 0.5L}},
      {"apart", {2, 1, 3}},
      {"thin outside", {1, 3, 4 - 1e-9L}},
      {"thin inside", {1, 3, 2 + 1e-9L}},
      {"tiny circle", {1, 0x1p-200L, 1}},
      {"huge lengths", {0x1p1000L, 0x1p1000L, 0x1p1000L}},
      {"zero distance", {1, 1, 0}},
      {"negative radius", {-1, 1, 1}},
      {"nan", {1, 1, std::numeric_limits<long double>::quiet_NaN()}},
  };
  for (const auto& row : outside) {
    EXPECT_FALSE(FastIntersectArea(row.lens.r1, row.lens.r2, row.lens.d).has_value()) << row.name;
  }
  // A fast path that never answered would pass all the rows above, so one plain lens must get an
  // answer.
  EXPECT_TRUE(FastIntersectArea(2, 1, 2.5L).has_value());
  EXPECT_EQ(ExactIntersectArea(2, 1, 2.5L), ExactLens(2, 1, 2.5L).area);
}

// Two lenses at once in four lanes must give each lens the answer it gets
// alone, to the bit, whether both, one or neither lie in the fast path's
// domain: lenses of every family paired with ordinary ones and with each other.
TEST(exact_area, fast_pairs_answer_as_one_lens_at_a_time) {
  LensSampler sampler(2402);
  // Narrowing takes lengths near 2^4000 to infinity and those near 2^-4000 to 0, which gives the
  // pairs lenses outside the domain.
  const auto as_doubles = [](const Lens& lens) {
    return DoubleLens{static_cast<double>(lens.r1), static_cast<double>(lens.r2),
                      static_cast<double>(lens.d)};
  };
  const auto ordinary = [&sampler, &as_doubles] { return as_doubles(sampler.Anywhere(4, 0)); };
  int both = 0;
  for (const Family& family : HardFamilies()) {
    SCOPED_TRACE(family.name);
    for (int i = 0; i < 2000; ++i) {
      const DoubleLens hard = as_doubles(family.draw(sampler));
      // Each hard lens takes both positions, so a mix-up of lanes shows. The two calls of
      // ordinary() draw different lenses.
      const DoubleLens pairs[][2] = {{hard, ordinary()}, {ordinary(), hard}, {hard, hard}};
      for (const auto& pair : pairs) {
        const std::array<std::optional<double>, 2> together = FastRoundedAreas(pair[0], pair[1]);
        for (int k = 0; k < 2; ++k) {
          const DoubleLens& lens = pair[k];
          const std::optional<double> alone = FastRoundedArea(lens.r1, lens.r2, lens.d);
          // Comparing the optionals covers refusals too: a neighbour may neither cost a lens its
          // answer nor lend it one.
          ASSERT_EQ(together[static_cast<std::size_t>(k)], alone)
              << "r1 " << lens.r1 << ", r2 " << lens.r2 << ", d " << lens.d;
        }
        both += together[0] && together[1];
      }
    }
  }
  // Ten families of 2000 draws make 60000 pairs; the bound keeps the test from passing on refusals
  // alone.
  EXPECT_GT(both, 5000) << "pairs answered together";
}

// Lenses whose area lies within 2^-12 of a unit of a midpoint, where the
// series' terms carried in plain doubles once moved the sum by more than
// that (near a depth of 1/16 they reached 2^-75 of it): both the fast path
// and the full evaluation must round them correctly.
TEST(exact_area, areas_next_to_a_midpoint_are_correctly_rounded) {
  const Lens lenses[] = {
      {5.70003042455674L, 5.020031467477324L, 9.48808632878827L},
      {9.89926228370756L, 7.968479132905213L, 16.908892822440695L},
      {2.8961668402010297L, 1.3316143508414235L, 4.0107334672254655L},
  };
  for (const Lens& lens : lenses) {
    // Rounding the 50-digit area once gives the very value a correctly rounded result must have,
    // so the checks below use equality and no tolerance.
    const auto nearest = static_cast<long double>(LensAtReference(lens.r1, lens.r2, lens.d).area);
    EXPECT_EQ(ExactIntersectArea(lens.r1, lens.r2, lens.d), nearest) << Describe(lens);
    EXPECT_EQ(ExactLens(lens.r1, lens.r2, lens.d).area, nearest) << Describe(lens);
  }
}

TEST(exact_area, gaps_down_to_1e300_of_the_distance_keep_every_digit) {
  struct Row {
    const char* name;
    long double r1, r2, d;
  };
  const Row rows[] = {
      {"tiny circle on the rim, outside", 1, 1e-300L, 1 + 0.5e-300L},
      {"tiny circle on the rim, inside", 1, 1e-300L, 1 - 0.5e-300L},
      {"tiny circle just touching", 1, 3e-300L, 1 + 2.9999e-300L},
      {"the plain formula's negative case", 1, 3, 4 - 1e-9L},
      {"equal huge circles one part in 2^63 apart", 0x1p1000L, 0x1p1000L,
       0x1.fffffffffffffffep1000L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const long double area = ExactIntersectArea(row.r1, row.r2, row.d);
    // The reference takes the lengths as already rounded to extended reals, so the rounding of the
    // row's literals counts against neither side. In the last row the gap left is 2^1001 - d =
    // 2^937.
    const Reference reference = LensAtReference(row.r1, row.r2, row.d).area;
    EXPECT_LE(UlpError(area, reference), kAreaUlpGoal)
        << Show(area) << " vs " << Show(static_cast<long double>(reference));
  }
}

TEST(exact_area, slopes_are_the_chord_and_the_arcs_inside) {
  // Central differences of the 50-digit area vouch for the slope formulas.
  const Reference step = Reference(1e-25);
  LensSampler sampler(5);
  for (int i = 0; i < 100; ++i) {
    const Lens lens = i % 2 ? sampler.Anywhere(6, 0) : sampler.NearOuterTangency(6, 0);
    if (!LensSampler::IsLens(lens)) continue;
    const Reference R1 = lens.r1, R2 = lens.r2, D = lens.d;
    const auto area = [](const Reference& a, const Reference& b, const Reference& c) {
      return LensAtReference(a, b, c).area;
    };
    const Reference by_d = (area(R1, R2, D + step) - area(R1, R2, D - step)) / (2 * step);
    const Reference by_r1 = (area(R1 + step, R2, D) - area(R1 - step, R2, D)) / (2 * step);
    const Reference by_r2 = (area(R1, R2 + step, D) - area(R1, R2 - step, D)) / (2 * step);
    const LensSlopes slopes = ExactLens(lens.r1, lens.r2, lens.d);
    const struct {
      const char* name;
      long double computed;
      Reference expected;
    } checks[] = {
        {"chord", -slopes.chord, by_d}, {"arc1", slopes.arc1, by_r1}, {"arc2", slopes.arc2, by_r2}};
    for (const auto& check : checks) {
      SCOPED_TRACE(check.name);
      EXPECT_LE(abs(Reference(check.computed) - check.expected),
                Reference(1e-15) * abs(check.expected))
          << Describe(lens) << ": " << Show(check.computed);
    }
  }
}

TEST(exact_area, slopes_at_the_ends_of_the_lens) {
  struct Row {
    const char* name;
    long double r1, r2, d;
    LensSlopes expected;
  };
  const long double two_pi = 2 * kPi;
  // A nested circle has its whole rim inside the other, so its arc is 2 pi and the larger circle's
  // is 0. Equal concentric circles could be read either way; circle 1 counts as the inner one.
  const Row rows[] = {
      {"apart", 2, 1, 3.5L, {}},
      {"nested, circle 2 smaller", 2, 1, 0.5L, {kPi, 0, 0, 0, two_pi}},
      {"nested, circle 1 smaller", 1, 2, 0.5L, {kPi, 0, 0, two_pi, 0}},
      {"equal and concentric", 1, 1, 0, {kPi, 0, 0, two_pi, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LensSlopes slopes = ExactLens(row.r1, row.r2, row.d);
    EXPECT_EQ(slopes.area, row.expected.area) << Show(slopes.area);
    EXPECT_EQ(slopes.chord, row.expected.chord);
    EXPECT_EQ(slopes.arc1, row.expected.arc1) << Show(slopes.arc1);
    EXPECT_EQ(slopes.arc2, row.expected.arc2) << Show(slopes.arc2);
  }
}

TEST(exact_area, steps_of_one_ulp_never_reverse_the_area) {
  struct Row {
    const char* name;
    long double r1, r2, d;  // the start of a ladder of 2000 neighbouring values
  };
  // Near 3 extended reals lie 2^-62 apart, so in the second row the distance reaches the tangency
  // after 2^7 = 128 rungs and the ladder goes on through areas of 0.
  const Row rows[] = {
      {"middle of the lens", 2, 1, 2.5L},
      {"next to touching from outside", 2, 1, 3 - 0x1p-55L},
      {"flat next to touching from inside", 2, 1, 1 + 0x1p-50L},
      {"equal circles nearly concentric", 1, 1, 0x1p-40L},
      {"ratio 1e15 on the rim", 1, 1e-15L, 1},
  };
  constexpr int kRungs = 2000;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    long double d = row.d, r1 = row.r1, r2 = row.r2;
    long double by_d = ExactIntersectArea(row.r1, row.r2, d);
    long double by_r1 = by_d, by_r2 = by_d;
    for (int i = 0; i < kRungs; ++i) {
      d = std::nextafter(d, INFINITY);
      r1 = std::nextafter(r1, INFINITY);
      r2 = std::nextafter(r2, INFINITY);
      // Each ladder moves one length and keeps the other two at the row's values. Equal neighbours
      // are allowed, as the true areas often differ by less than a unit; errors within four units
      // could still reverse them, which the accuracy test would not notice.
      const long double next_d = ExactIntersectArea(row.r1, row.r2, d);
      const long double next_r1 = ExactIntersectArea(r1, row.r2, row.d);
      const long double next_r2 = ExactIntersectArea(row.r1, r2, row.d);
      ASSERT_LE(next_d, by_d) << "d " << Show(d) << ": " << Show(next_d) << " after " << Show(by_d);
      ASSERT_GE(next_r1, by_r1) << "r1 " << Show(r1);
      ASSERT_GE(next_r2, by_r2) << "r2 " << Show(r2);
      by_d = next_d;
      by_r1 = next_r1;
      by_r2 = next_r2;
    }
  }
}

TEST(exact_area, invalid_inputs_are_a_fault_and_never_nan) {
  const long double nan = NAN, inf = INFINITY;
  struct Row {
    const char* name;
    long double r1, r2, d;
  };
  // An infinite radius counts as an invalid input and not as an overflow; finite lengths whose
  // area is too large give kOverflow, as range_limits shows.
  const Row rows[] = {
      {"negative radius 1", -1, 1, 0.5L}, {"negative radius 2", 1, -1, 0.5L},
      {"negative distance", 1, 1, -0.5L}, {"nan radius", nan, 1, 0.5L},
      {"nan distance", 1, 1, nan},        {"infinite radius", inf, 1, 0.5L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FAULT(ExactIntersectArea(row.r1, row.r2, row.d), FaultKind::kInvalidOperation,
                 "Invalid floating point operation");
  }
}

TEST(exact_area, range_limits) {
  // The square of 1e2470 is 1e4940, past the largest extended real of about 1.2e4932, both for a
  // true lens and for the whole circle at distance 0. With 1e2400 the area is near 1.2e4800 and
  // fits.
  EXPECT_FAULT(ExactIntersectArea(1e2470L, 1e2470L, 1e2470L), FaultKind::kOverflow,
               "Floating point overflow");
  EXPECT_FAULT(ExactIntersectArea(1e2470L, 1e2470L, 0), FaultKind::kOverflow,
               "Floating point overflow");
  EXPECT_GT(ExactIntersectArea(1e2400L, 1e2400L, 1e2400L), 0) << "no square overflows on the way";
  const long double tiny = ExactIntersectArea(1e-2460L, 1e-2460L, 1e-2460L);
  EXPECT_GT(tiny, 0) << "a subnormal area is still an area";
  // The true area is near 1e-8000. Unlike an area past the top, it rounds to 0 without a fault.
  EXPECT_EQ(ExactIntersectArea(1e-4000L, 1e-4000L, 1e-4000L), 0) << "below the subnormals";
}

}  // namespace
