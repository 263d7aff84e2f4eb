#include "geometry/rough_lens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "geometry/exact_area.h"
#include "tests/geometry/hard_lenses.h"
#include "tests/support/extended_print.h"

namespace {

std::string Describe(const Lens& lens) {
  return "r1 " + Show(lens.r1) + ", r2 " + Show(lens.r2) + ", d " + Show(lens.d);
}

TEST(rough_lens, agrees_with_the_exact_lens_to_double_precision) {
  // Every figure within 1e-14 of the exact one, times how far the longest
  // length exceeds the narrower gap (both gaps are formed in double); the
  // chord's slope within 1e-6 of a central difference of the exact chord.
  LensSampler sampler(11);
  for (int i = 0; i < 200; ++i) {
    const Lens lens = sampler.Anywhere(4, 0);
    if (!LensSampler::IsLens(lens)) continue;
    const double r1 = static_cast<double>(lens.r1), r2 = static_cast<double>(lens.r2),
                 d = static_cast<double>(lens.d);
    const RoughLensSlopes rough = RoughLens(r1, r2, d);
    const LensSlopes exact = ExactLens(r1, r2, d);
    const LensGaps gaps = ExactGaps(r1, r2, d);
    const long double longest = std::fmax(std::fmax(r1, r2), d);
    const long double spread = std::fmax(1.0L, longest / std::fmin(gaps.outer, gaps.inner));
    const long double close = 1e-14L * spread;
    const double step = 1e-7 * d;
    const long double chord_slope =
        (ExactLensWithChord(r1, r2, d + step).chord - ExactLensWithChord(r1, r2, d - step).chord) /
        (2 * step);
    const struct {
      const char* name;
      double computed;
      long double expected, tolerance;
    } checks[] = {
        {"area", rough.area, exact.area, close},
        {"chord", rough.chord, exact.chord, close},
        {"arc1", rough.arc1, exact.arc1, close},
        {"arc2", rough.arc2, exact.arc2, close},
        {"chord slope", rough.chord_slope, chord_slope, 1e-6L * spread},
        {"chord without the arcs", RoughLensWithChord(r1, r2, d).chord, exact.chord, close},
        {"area without the arcs", RoughLensWithChord(r1, r2, d).area, exact.area, close},
        {"arc2 alone", RoughLensWithArc2(r1, r2, d).arc2, exact.arc2, close},
        {"arc2 by itself", RoughArc2(r1, r2, d), exact.arc2, close},
    };
    for (const auto& check : checks) {
      SCOPED_TRACE(check.name);
      EXPECT_LE(std::fabs(check.computed - check.expected),
                check.tolerance * std::fabs(check.expected) + 1e-300L)
          << Describe(lens) << ": " << Show(check.computed) << " vs " << Show(check.expected);
    }
  }
}

TEST(rough_lens, segments_on_both_sides_of_the_half_circle) {
  // Equal circles d apart: each segment is a quarter of the lens, its depth
  // over the diameter (2 - d) / 4 from thin to a half circle at d = 0; a
  // circle of radius 1 at d from the centre of one of radius 3 spans more
  // than half of its own circle. Both within 1e-15 of the exact lens on a
  // fine sweep, where the segment measure changes its formula at the half.
  for (int i = 1; i < 2000; ++i) {
    const double t = i / 2000.0;
    const struct {
      double r1, r2, d;
    } lenses[] = {{1, 1, 2 * t}, {1, 3, 2 + 2 * t}, {3, 1, 2 + 2 * t}};
    for (const auto& lens : lenses) {
      const RoughLensSlopes rough = RoughLens(lens.r1, lens.r2, lens.d);
      const LensSlopes exact = ExactLens(lens.r1, lens.r2, lens.d);
      const LensGaps gaps = ExactGaps(lens.r1, lens.r2, lens.d);
      const long double spread =
          std::fmax(1.0L, std::fmax(lens.r1, lens.r2) / std::fmin(gaps.outer, gaps.inner));
      for (const auto& [computed, expected] :
           {std::pair{rough.area, exact.area}, std::pair{rough.arc1, exact.arc1},
            std::pair{rough.arc2, exact.arc2}}) {
        ASSERT_LE(std::fabs(computed - expected), 1e-15L * spread * expected)
            << lens.r1 << " " << lens.r2 << " " << lens.d << ": " << Show(computed) << " vs "
            << Show(expected);
      }
    }
  }
}

TEST(rough_lens, apart_and_nested_are_nothing_and_the_smaller_circle) {
  struct Row {
    const char* name;
    double r1, r2, d, area, arc1, arc2;
  };
  const double pi = std::numbers::pi;
  const Row rows[] = {
      {"touching from outside", 2, 1, 3, 0, 0, 0},
      {"apart", 2, 1, 7.5, 0, 0, 0},
      {"nested, circle 2 smaller", 2, 1, 0.5, pi, 0, 2 * pi},
      {"nested, circle 1 smaller", 1, 2, 1, pi, 2 * pi, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const RoughLensSlopes rough = RoughLens(row.r1, row.r2, row.d);
    EXPECT_EQ(rough.area, row.area);
    EXPECT_EQ(rough.chord, 0);
    EXPECT_EQ(rough.arc1, row.arc1);
    EXPECT_EQ(rough.arc2, row.arc2);
    EXPECT_EQ(RoughLensWithArc2(row.r1, row.r2, row.d).arc2, row.arc2);
    EXPECT_EQ(RoughArc2(row.r1, row.r2, row.d), row.arc2);
  }
}

}  // namespace
