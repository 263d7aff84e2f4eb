/*
 * Runs SolveRadius on small problems with answers worked out beforehand and checks outcome,
 * radius, pass counts and drawings; two tests at the end check RoundArea, the rounding the search
 * compares areas with. A RecordingHost supplies step and decimals, keeps the drawn circles and
 * calls on_events, through which a test changes settings or ends the search midway. The step comes
 * from Step, so that radii advance by the number the text parser yields. Expected result texts are
 * padded to six characters, so their leading spaces count.
 */
#include "geometry/radius_search.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "numeric/number_text.h"
#include "numeric/result_text.h"
#include "tests/support/extended_print.h"
#include "tests/support/fault_matchers.h"
#include "tests/support/recording_host.h"

namespace {

// The parsed value is dereferenced unchecked, so item must be a valid number with '.' as its
// decimal separator.
long double Step(const char* item) { return *ReadNumberText(item, '.'); }

// k is the known radius and d the distance between centres. The step (resolution) and the rounding
// of areas (decimals) are set separately, so a new row must keep them in agreement itself.
struct RadiusCase {
  const char* name;
  long double k, d, area;
  const char* resolution;
  int decimals;
  RadiusOutcome outcome;
  const char* text;  // result text of the answer, for kFound
};

// The search stops at an exact match or once the error grows, and then steps back only if that
// error is at least 0.1. For area 0.5226, radius 1.000 gives 0.522 (error 0.0006) and 1.001 gives
// 0.524 (error 0.0014), so 1.001 stays. For area 1.05 at one decimal, 0.6 gives 1.1 (error 0.05)
// and 0.5 gives 0.8 (error 0.25), so the answer returns to 0.6.
TEST(radius_search, finds_radii_as_the_examples_show) {
  const RadiusCase cases[] = {
      {"radius 2 of the defaults", 2, 2.5, 0.522L, "0.001", 3, RadiusOutcome::kFound, " 1.000"},
      {"radius 1 of the defaults", 1, 2.5, 0.522L, "0.001", 3, RadiusOutcome::kFound, " 2.000"},
      {"radius 2 at 0.1 steps back", 2, 2.5, 0.522L, "0.1", 1, RadiusOutcome::kFound, "   1.0"},
      {"radius 1 at 0.1 steps back", 1, 2.5, 0.522L, "0.1", 1, RadiusOutcome::kFound, "   2.0"},
      {"going down keeps the step past the best", 2, 0.5, 1, "0.001", 3, RadiusOutcome::kFound,
       " 0.563"},
      {"going down steps back up", 2, 0.5, 1.05L, "0.1", 1, RadiusOutcome::kFound, "   0.6"},
      {"no exact match keeps the step past", 2, 2.5, 0.5226L, "0.001", 3, RadiusOutcome::kFound,
       " 1.001"},
      {"zero area steps once", 1, 2.5, 0, "0.001", 3, RadiusOutcome::kFound, " 1.501"},
      {"climbing to the limit", 2, 0.5, 13, "0.001", 3, RadiusOutcome::kNoRadius, ""},
      {"going below zero", 2, 0.5, 0.0002L, "0.001", 3, RadiusOutcome::kNoRadius, ""},
      {"first error above the starting best", 2, 0.5, 2000000, "0.001", 3, RadiusOutcome::kNoRadius,
       ""},
      {"more than the known circle", 1, 2.5, 4, "0.001", 3, RadiusOutcome::kNoSolution, ""},
      {"just more than the known circle", 1, 2.5, 3.142L, "0.001", 3, RadiusOutcome::kNoSolution,
       ""},
      {"step lost against a huge radius", 1, 1e20L, 0.5L, "0.001", 3, RadiusOutcome::kNoRadius, ""},
  };
  for (const RadiusCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHost host(Step(c.resolution), c.decimals, true);
    const RadiusResult result = SolveRadius(false, c.k, c.d, c.area, host);
    // ASSERT leaves the whole test, so a wrong outcome here also keeps the later rows from
    // running.
    ASSERT_EQ(result.outcome, c.outcome) << Show(result.radius);
    if (c.outcome == RadiusOutcome::kFound) {
      EXPECT_EQ(ResultText(result.radius, c.decimals, '.'), c.text);
    }
    EXPECT_TRUE(host.drawings.empty()) << "the silent search draws nothing";
  }
}

TEST(radius_search, defaults_match_after_500_steps) {
  RecordingHost host(Step("0.001"), 3);
  const RadiusResult result = SolveRadius(false, 2, 2.5, 0.522L, host);
  // The climb starts at 2.5 - 2 = 0.5 and reaches 1.000 in steps of 0.001, hence 500.
  EXPECT_EQ(result.counts.passes, 500);
  EXPECT_EQ(result.counts.accepted, 500);
}

TEST(radius_search, going_below_zero_reports_the_negative_radius_reached) {
  RecordingHost host(Step("0.001"), 3);
  const RadiusResult result = SolveRadius(false, 2, 0.5, 0.0002L, host);
  EXPECT_EQ(result.outcome, RadiusOutcome::kNoRadius);
  // From 0.012 down to -0.012 the area pi r^2 rounds to 0.000, an unchanged error of 0.0002, and
  // equal errors do not stop the search. At -0.013 it is 0.00053, which rounds to 0.001 and raises
  // the error to 0.0008.
  EXPECT_EQ(ResultText(result.radius, 3, '.'), "-0.013");
}

TEST(radius_search, animation_draws_every_step_with_circle_one_as_radius_one) {
  RecordingHost host(Step("0.001"), 3, true);
  SolveRadius(true, 2, 2.5, 0.522L, host);
  ASSERT_EQ(host.drawings.size(), 500u);
  EXPECT_EQ(host.drawings.front().r1, 2) << "radius 2 unknown: the known circle is circle 1";
  EXPECT_EQ(ResultText(host.drawings.back().r2, 3, '.'), " 1.000");

  RecordingHost one(Step("0.001"), 3, true);
  one.radius_one_unknown = true;
  SolveRadius(true, 1, 2.5, 0.522L, one);
  ASSERT_FALSE(one.drawings.empty());
  EXPECT_EQ(one.drawings.front().r2, 1) << "radius 1 unknown: the known circle is circle 2";
}

TEST(radius_search, animate_box_unticked_mid_search_stops_the_drawing) {
  RecordingHost host(Step("0.001"), 3, true);
  host.on_events = [](RecordingHost& h) {
    // The fifth drawing is already recorded when this runs; the search still finishes, only
    // without drawing.
    if (h.drawings.size() == 5) h.animate = false;
    return true;
  };
  const RadiusResult result = SolveRadius(true, 2, 2.5, 0.522L, host);
  EXPECT_EQ(result.outcome, RadiusOutcome::kFound);
  EXPECT_EQ(host.drawings.size(), 5u);
}

TEST(radius_search, resolution_is_read_once_but_decimals_at_every_evaluation) {
  RecordingHost host(Step("0.001"), 3, true);
  host.on_events = [](RecordingHost& h) {
    if (h.drawings.size() == 5) h.resolution = Step("0.1");
    return true;
  };
  const RadiusResult same_step = SolveRadius(true, 2, 2.5, 0.522L, host);
  EXPECT_EQ(host.drawings[5].r2, host.drawings[4].r2 + Step("0.001")) << "step fixed at the start";
  EXPECT_EQ(ResultText(same_step.radius, 3, '.'), " 1.000");

  RecordingHost coarse(Step("0.001"), 3, true);
  coarse.on_events = [](RecordingHost& h) {
    if (h.drawings.size() == 10) h.decimals = 1;
    return true;
  };
  const RadiusResult rounded = SolveRadius(true, 2, 2.5, 0.522L, coarse);
  // At one decimal the next area rounds to 0.2, an error above the best so
  // far: the search stops there and, as that error is not below 0.1, steps back.
  ASSERT_EQ(coarse.drawings.size(), 10u);
  EXPECT_EQ(rounded.outcome, RadiusOutcome::kFound);
  // A pass draws and handles events before it evaluates, so the tenth radius drawn is the one
  // measured at one decimal, and stepping back lands on the ninth.
  EXPECT_EQ(rounded.radius, coarse.drawings[9].r2 - Step("0.001"));
}

TEST(radius_search, stops_when_the_host_says_the_window_is_closing) {
  RecordingHost host(Step("0.001"), 3, true);
  host.on_events = [](RecordingHost& h) { return h.drawings.size() < 3; };
  EXPECT_EQ(SolveRadius(true, 2, 2.5, 0.522L, host).outcome, RadiusOutcome::kStopped);
}

TEST(radius_search, a_long_silent_search_lets_the_window_stop_it) {
  // Climbing from 1000 towards a root millions of steps away.
  RecordingHost host(Step("0.0001"), 4, false);
  int rounds = 0;
  // Without drawings, events get a turn only once per keep-alive interval: the first call returns
  // true, the second false, hence two intervals of passes.
  host.on_events = [&rounds](RecordingHost&) { return ++rounds < 2; };
  const RadiusResult result = SolveRadius(false, 2000, 3000, 1e6L, host);
  EXPECT_EQ(result.outcome, RadiusOutcome::kStopped);
  EXPECT_EQ(result.counts.passes, 2 * kKeepAlivePasses) << "the first round let it go on";
}

TEST(round_area, rounds_through_doubles_to_the_decimals) {
  // The expected value is the double 0.522 widened, not 0.522L, because the result has passed
  // through a double.
  EXPECT_EQ(RoundArea(0.52241930206L, 3), static_cast<long double>(0.522));
  EXPECT_EQ(RoundArea(0.0625L, 3), static_cast<long double>(0.062)) << "ties to even";
  EXPECT_EQ(RoundArea(0.0635L, 3), static_cast<long double>(0.063))
      << "0.0635 is below it as a double";
  // 126 * 0.1 in extended lies nearer the double above 12.6 than 12.6 itself.
  EXPECT_EQ(RoundArea(12.5663706L, 1), static_cast<long double>(std::nextafter(12.6, 13.0)));
}

TEST(round_area, areas_too_large_for_the_rounding_are_faults) {
  // Scaled by 1000 this is 1e19, past the signed 64-bit limit of about 9.22e18, while 9e15 gives
  // 9e18 and fits.
  EXPECT_FAULT(RoundArea(1e16L, 3), FaultKind::kInvalidOperation,
               "Invalid floating point operation");
  EXPECT_EQ(RoundArea(9e15L, 3), 9e15L) << "still fits 64 bits";
  // Twice DBL_MAX is finite as an extended but not as a double, so the conversion overflows, a
  // different fault from the one above.
  EXPECT_FAULT(RoundArea(static_cast<long double>(DBL_MAX) * 2, 3), FaultKind::kOverflow,
               "Floating point overflow");
}

}  // namespace
