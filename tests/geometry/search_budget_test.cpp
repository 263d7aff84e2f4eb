#include "geometry/search_budget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "geometry/distance_search.h"
#include "geometry/fixed_host.h"
#include "geometry/intersect_area.h"
#include "geometry/radius_search.h"
#include "numeric/min_max.h"
#include "tests/support/extended_print.h"

namespace {

constexpr long long kDefaultBudget = 1LL << 28;
constexpr Extended kSteps[] = {0.1L, 0.01L, 0.001L, 0.0001L};
constexpr Extended kPlaces[] = {10, 100, 1000, 10000};

struct OverrunCase {
  const char* name;
  bool radius;  // values are k, d, A for SolveRadius, else r1, r2, A for SearchDistance
  Extended v1, v2, area;
  int decimals;  // the step is kSteps[decimals - 1]
  long long budget;
  Extended steps;  // the estimate expected, to 1 %, or 0 for no refusal
};

std::optional<Extended> Overrun(const OverrunCase& c) {
  const Extended step = kSteps[c.decimals - 1];
  return c.radius ? RadiusSearchOverrun(c.v1, c.v2, c.area, step, c.decimals, c.budget)
                  : DistanceSearchOverrun(c.v1, c.v2, c.area, step, c.budget);
}

TEST(search_budget, refuses_only_searches_that_cannot_end_within_the_budget) {
  const OverrunCase cases[] = {
      {"huge equal circles", false, 5e16L, 5e16L, 1, 1, kDefaultBudget, 1e18L},
      {"large equal circles", false, 1e9L, 1e9L, 1, 1, kDefaultBudget, 2e10L},
      {"large circles touching or apart", false, 1e9L, 1e9L, 0, 1, kDefaultBudget, 2e10L},
      {"597 344 passes fit the default budget", false, 30, 30, 1, 4, kDefaultBudget, 0},
      {"597 344 passes exceed 100 000", false, 30, 30, 1, 4, 100000, 597343},
      {"1 502 passes exceed 1 000", false, 2, 1, 0.522L, 3, 1000, 1500},
      {"1 502 passes fit 1 502", false, 2, 1, 0.522L, 3, 1502, 0},
      {"no solution: the search says so", false, 2, 1, 4, 3, kDefaultBudget, 0},
      {"negative area: the search says so", false, 1e9L, 1e9L, -1, 1, 1000, 0},
      {"the whole circle: two passes", false, 1e9L, 5e8L, 7.853981633974483e17L, 1, 1000, 0},
      {"nested start, slope near 0: left to run", false, 2e12L, 1e12L, 1, 1, kDefaultBudget, 0},
      {"a step moves the area less than its error may: left to run", false, 1e17L, 1e17L, 0.5L, 1,
       20000000, 0},
      {"radius, 500 steps exceed 100", true, 2, 2.5L, 0.522L, 3, 100, 500},
      {"radius up from outside", true, 2000, 3000, 1e6L, 4, 1000, 6.88e6L},
      {"radius within its budget", true, 2000, 3000, 1e6L, 4, 7000000, 0},
      {"radius whose first error ends it", true, 1e8L, 0, 1, 1, 1000, 0},
      {"radius with no solution", true, 1, 2.5L, 4, 3, 16, 0},
      {"radius up from inside", true, 1e9L, 1e9L, 1e5L, 1, 1000, 2523},
      {"radius whose first area faults in rounding", true, 1e9L, 0, 3.14e18L, 1, 1000, 0},
  };
  for (const OverrunCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Extended> steps = Overrun(c);
    if (c.steps == 0) {
      EXPECT_FALSE(steps.has_value()) << Show(*steps);
    } else {
      ASSERT_TRUE(steps.has_value());
      EXPECT_NEAR(static_cast<double>(*steps / c.steps), 1, 0.01) << Show(*steps);
    }
  }
}

// The promise itself: wherever the estimate refuses, the search run with the
// same budget gives up. Problems of every shape and scale whose searches take
// up to some thousands of passes, with budgets from a tenth of the passes to
// all of them; the refusals must be frequent too, or the check says nothing.
TEST(search_budget, every_refused_search_would_have_given_up) {
  std::mt19937_64 random(21);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto length = [&](double low, double high) {
    return static_cast<Extended>(std::exp(std::log(low) + unit(random) * std::log(high / low)));
  };
  int refused = 0, tried = 0;
  for (int i = 0; i < 1500; ++i) {
    const int decimals = 1 + i % 4;
    const Extended step = kSteps[decimals - 1];
    const bool radius = i % 2 == 1;
    const Extended scale = step * 4000;
    const Extended a = length(0.01, 1) * scale, b = length(0.01, 1) * scale;
    const Extended most = radius ? 1e6L : SmallerCircleArea(a, b);
    Extended area = static_cast<Extended>(unit(random)) * MinOf(most, 1e6L);
    // Areas with as many places as the rounding: a radius search matches
    // them up to half a rounding step before the exact radius.
    if (i % 4 >= 2) area = std::round(area * kPlaces[decimals - 1]) / kPlaces[decimals - 1];
    FixedSettingsHost unbounded(step, decimals);
    const long passes = radius ? SolveRadius(false, a, b, area, unbounded).counts.passes
                               : SearchDistance(a, b, area, unbounded).counts.passes;
    if (passes < 20) continue;
    for (const double share : {0.1, 0.5, 0.9, 0.99}) {
      const long long budget = static_cast<long long>(share * static_cast<double>(passes));
      if (budget < 16) continue;
      ++tried;
      const OverrunCase c{"", radius, a, b, area, decimals, budget, 0};
      if (!Overrun(c)) continue;
      ++refused;
      FixedSettingsHost limited(step, decimals, budget);
      const bool gave_up =
          radius ? SolveRadius(false, a, b, area, limited).outcome == RadiusOutcome::kStopped
                 : SearchDistance(a, b, area, limited).outcome == DistanceOutcome::kStopped;
      EXPECT_TRUE(gave_up) << (radius ? "radius " : "distance ") << Show(a) << " " << Show(b) << " "
                           << Show(area) << " at " << Show(step) << ", budget " << budget << " of "
                           << passes << " passes";
    }
  }
  EXPECT_GT(refused, tried / 3) << refused << " refusals of " << tried;
}

}  // namespace
