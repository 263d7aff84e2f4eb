/*
 * Runs the stepwise search for the distance at which two circles share a given area, against a
 * host that supplies the step and records the drawings. The result carries the outcome, the
 * distance and the pass counts, while the host's drawings and event rounds show the path taken.
 * The event callback is the way back into a running search: it can change the step or, by
 * returning false, stop it.
 */
#include "geometry/distance_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numeric/number_text.h"
#include "numeric/result_text.h"
#include "tests/support/recording_host.h"

namespace {

// The steps of the resolution items, read as the window reads them.
long double Step(const char* item) { return *ReadNumberText(item, '.'); }

struct DistanceCase {
  const char* name;
  long double r1, r2, area;
  const char* resolution;
  int decimals;
  DistanceOutcome outcome;
  const char* text;  // result text of the answer, for kFound
  long passes;
};

TEST(distance_search, finds_distances_with_the_expected_passes) {
  // The search starts at the difference of the radii. Getting from 1 to 2.5 by 0.1 takes 15 steps;
  // one pass for the start itself and one for the step too far make 17. By 0.0001 it is 15003 + 2
  // = 15005.
  const DistanceCase cases[] = {
      {"defaults at 0.1", 2, 1, 0.522L, "0.1", 1, DistanceOutcome::kFound, "   2.5", 17},
      {"defaults at 0.01", 2, 1, 0.522L, "0.01", 2, DistanceOutcome::kFound, "  2.50", 152},
      {"defaults at 0.001", 2, 1, 0.522L, "0.001", 3, DistanceOutcome::kFound, " 2.500", 1502},
      {"defaults at 0.0001", 2, 1, 0.522L, "0.0001", 4, DistanceOutcome::kFound, "2.5003", 15005},
      {"equal radii from the centre", 1, 1, 1.228L, "0.001", 3, DistanceOutcome::kFound, " 1.000",
       1002},
      {"tiny area near touching", 2, 1, 0.00003L, "0.001", 3, DistanceOutcome::kFound, " 2.999",
       2001},
      {"whole smaller circle", 2, 1, 3.14159265358979323846L, "0.001", 3, DistanceOutcome::kFound,
       " 1.000", 2},
      {"area above the smaller circle", 2, 1, 4, "0.001", 3, DistanceOutcome::kNoSolution, "", 0},
      {"negative area", 2, 1, -1, "0.001", 3, DistanceOutcome::kNoSolution, "", 0},
      {"slightly negative area", 2, 1, -0.0005L, "0.001", 3, DistanceOutcome::kNoSolution, "", 0},
      // Mended ends: once the circles are apart every pass would repeat its error.
      {"zero area ends where the circles touch", 2, 1, 0, "0.001", 3, DistanceOutcome::kFound,
       " 3.000", 2001},
      {"zero radius", 0, 1, 0, "0.001", 3, DistanceOutcome::kFound, " 1.000", 1},
      {"both radii zero", 0, 0, 0, "0.1", 1, DistanceOutcome::kFound, "   0.0", 1},
  };
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHost host(Step(c.resolution), c.decimals);
    const DistanceResult result = SearchDistance(c.r1, c.r2, c.area, host);
    ASSERT_EQ(result.outcome, c.outcome);
    // Checked before the branch, so the count must be 1 even when there is no solution and nothing
    // is drawn.
    EXPECT_EQ(host.fits, 1);
    if (c.outcome == DistanceOutcome::kFound) {
      EXPECT_EQ(ResultText(result.distance, c.decimals, '.'), c.text);
      EXPECT_EQ(result.counts.passes, c.passes);
      ASSERT_EQ(host.drawings.size(), 1u) << "only the final picture without animation";
      EXPECT_EQ(host.drawings.back().d, result.distance);
    } else {
      EXPECT_TRUE(host.drawings.empty());
    }
  }
}

TEST(distance_search, accepted_passes_are_one_fewer_than_passes_for_the_defaults) {
  RecordingHost host(Step("0.001"), 3);
  const DistanceResult result = SearchDistance(2, 1, 0.522L, host);
  EXPECT_EQ(result.counts.passes, 1502);
  // The last pass finds the area too small: it is counted but not accepted.
  EXPECT_EQ(result.counts.accepted, 1501);
}

TEST(distance_search, advances_by_repeated_addition_of_the_step) {
  RecordingHost host(Step("0.001"), 3, true);
  SearchDistance(2, 1, 0.522L, host);
  long double d = 1;
  // The bound leaves out the last drawing, which lies a step back and not a step on.
  for (std::size_t i = 0; i + 1 < host.drawings.size(); ++i) {
    d += Step("0.001");
    // Exact equality holds only because d is summed here in the same way; 1 + n * step would round
    // differently.
    ASSERT_EQ(host.drawings[i].d, d) << "pass " << i;
  }
  // 1501 accepted passes drawn, then the final picture at the step back.
  ASSERT_EQ(host.drawings.size(), 1502u);
  EXPECT_EQ(host.drawings.back().d, d - Step("0.001"));
  EXPECT_EQ(host.event_rounds, 1501);
}

TEST(distance_search, resolution_changed_while_animating_applies_from_the_next_step) {
  RecordingHost host(Step("0.001"), 3, true);
  host.on_events = [](RecordingHost& h) {
    // The hundredth drawing has index 99, so the new step must first show at index 100. By then d
    // is 1.1, and 14 coarse steps lead to 2.5: about 116 passes in all, hence the bound of 120
    // below.
    if (h.drawings.size() == 100) h.resolution = Step("0.1");
    return true;
  };
  const DistanceResult result = SearchDistance(2, 1, 0.522L, host);
  ASSERT_EQ(result.outcome, DistanceOutcome::kFound);
  EXPECT_EQ(host.drawings[100].d, host.drawings[99].d + Step("0.1")) << "coarse from here";
  EXPECT_LT(result.counts.passes, 120);
  // The step back uses the new resolution too.
  EXPECT_EQ(host.drawings.back().d, host.drawings[host.drawings.size() - 2].d - Step("0.1"));
}

TEST(distance_search, stops_when_the_host_says_the_window_is_closing) {
  RecordingHost host(Step("0.001"), 3, true);
  host.on_events = [](RecordingHost& h) { return h.drawings.size() < 10; };
  const DistanceResult result = SearchDistance(2, 1, 0.522L, host);
  EXPECT_EQ(result.outcome, DistanceOutcome::kStopped);
  EXPECT_EQ(host.drawings.size(), 10u);
}

TEST(distance_search, a_long_silent_search_lets_the_window_stop_it) {
  // Equal huge circles: stepping from 0 towards 2e300 would take ages.
  RecordingHost host(Step("0.001"), 3, false);
  host.on_events = [](RecordingHost&) { return false; };
  const DistanceResult result = SearchDistance(1e300L, 1e300L, 1, host);
  EXPECT_EQ(result.outcome, DistanceOutcome::kStopped);
  // Without animation the host is first asked after kKeepAlivePasses passes, and its first answer
  // already stops the search.
  EXPECT_EQ(result.counts.passes, kKeepAlivePasses);
  EXPECT_TRUE(host.drawings.empty());
}

TEST(distance_search, ends_when_the_step_no_longer_moves_a_huge_distance) {
  RecordingHost host(Step("0.001"), 3);
  // Extended reals near 1e20 lie 8 apart, so adding 0.001 leaves d as it was. The nested circles
  // share pi, more than the 3 asked for, so the area alone would never end the loop.
  const DistanceResult result = SearchDistance(1e20L, 1, 3, host);
  ASSERT_EQ(result.outcome, DistanceOutcome::kFound);
  EXPECT_EQ(result.distance, 1e20L - 1);
  EXPECT_EQ(result.counts.passes, 1);
}

}  // namespace
