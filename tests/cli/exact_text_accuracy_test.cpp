// Exact mode's answers as printed, read back as a user would read them:
// each text reads back to the very value the solver computed, and against a
// 50-digit reference the area is within one unit in its last place, the
// distance and the radius within one unit plus what half a unit of the area
// moves them (the problem's condition).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/solver.h"
#include "geometry/exact_area.h"
#include "geometry/exact_solve.h"
#include "numeric/round_trip_text.h"
#include "tests/geometry/hard_lenses.h"
#include "tests/geometry/lens_reference.h"
#include "tests/support/extended_print.h"

namespace {

// The printed answer to `command` with three values, as text.
std::string Printed(const char* command, long double a, long double b, long double c) {
  Problem problem;
  problem.exact = true;
  problem.command = command;
  problem.values = {RoundTripText(a), RoundTripText(b), RoundTripText(c)};
  const Answer answer = Solve(problem);
  EXPECT_EQ(answer.status, kExitOk) << MessageLines(answer.messages);
  return answer.out;
}

long double ReadBack(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

// A unit in the last place of an extended real near the reference.
Reference UlpNear(const Reference& value) {
  return Reference(static_cast<long double>(abs(value)) * 0x1p-63L);
}

struct Family {
  const char* name;
  Lens (LensSampler::*draw)(int, int);
  int ratio_bits;
};

TEST(exact_text_accuracy, printed_answers_read_back_and_match_the_reference) {
  const Family families[] = {
      {"anywhere", &LensSampler::Anywhere, 8},
      {"near touching from outside", &LensSampler::NearOuterTangency, 8},
      {"near touching from inside", &LensSampler::NearInnerTangency, 8},
  };
  LensSampler sampler(1515);
  for (const Family& family : families) {
    SCOPED_TRACE(family.name);
    for (int i = 0; i < 100; ++i) {
      const Lens lens = (sampler.*family.draw)(family.ratio_bits, 0);
      if (!LensSampler::IsLens(lens)) continue;
      const long double area = ExactIntersectArea(lens.r1, lens.r2, lens.d);
      if (!(area > 0)) continue;

      const std::string area_text = Printed("area", lens.r1, lens.r2, lens.d);
      ASSERT_EQ(ReadBack(area_text), area) << area_text;
      const ReferenceLens at_d = LensAtReference(lens.r1, lens.r2, lens.d);
      EXPECT_LE(UlpError(ReadBack(area_text), at_d.area), 1) << area_text;

      const ExactSolution distance = ExactDistance(lens.r1, lens.r2, area);
      if (distance.outcome == ExactOutcome::kFound) {
        const std::string text = Printed("distance", lens.r1, lens.r2, area);
        const long double d = ReadBack(text);
        ASSERT_EQ(d, distance.value) << text;
        const Reference root = DistanceAtReference(lens.r1, lens.r2, area, d);
        const Reference chord = LensAtReference(lens.r1, lens.r2, root).chord;
        EXPECT_LE(abs(Reference(d) - root), UlpNear(root) + UlpNear(Reference(area)) / 2 / chord)
            << text << " vs " << root;
      }

      const ExactSolution radius = ExactRadius(lens.r1, lens.d, area);
      if (radius.outcome == ExactOutcome::kFound) {
        const std::string text = Printed("radius2", lens.r1, lens.d, area);
        const long double r = ReadBack(text);
        ASSERT_EQ(r, radius.value) << text;
        const Reference root = RadiusAtReference(lens.r1, lens.d, area, r);
        const Reference arc = LensAtReference(lens.r1, root, lens.d).arc2;
        EXPECT_LE(abs(Reference(r) - root), UlpNear(root) + UlpNear(Reference(area)) / 2 / arc)
            << text << " vs " << root;
      }
    }
  }
}

}  // namespace
