// A pass budget on the fixed-settings host ends a search after exactly that
// many passes, wherever the budget falls against the keep-alive interval,
// and a budget the search does not need changes nothing.
#include "geometry/fixed_host.h"

#include <gtest/gtest.h>

#include "geometry/distance_search.h"
#include "geometry/radius_search.h"

namespace {

struct BudgetCase {
  const char* name;
  bool radius;  // radius2 k d area, else distance r1 r2 area
  long double a, b, area;
  long double resolution;
  int decimals;
  long long budget;
  bool stopped;
  long passes;  // the passes run, stopped or not
};

TEST(fixed_host, a_budget_stops_a_search_after_exactly_its_passes) {
  constexpr long kK = kKeepAlivePasses;
  const BudgetCase cases[] = {
      {"one pass", false, 1000, 1000, 1, 0.0001L, 4, 1, true, 1},
      {"a thousand passes", false, 1000, 1000, 1, 0.0001L, 4, 1000, true, 1000},
      {"just below the keep-alive interval", false, 1000, 1000, 1, 0.0001L, 4, kK - 1, true,
       kK - 1},
      {"at the keep-alive interval", false, 1000, 1000, 1, 0.0001L, 4, kK, true, kK},
      {"just past the keep-alive interval", false, 1000, 1000, 1, 0.0001L, 4, kK + 1, true, kK + 1},
      {"exactly the passes the distance needs", false, 2, 1, 0.522L, 0.001L, 3, 1502, false, 1502},
      {"one pass short of the distance", false, 2, 1, 0.522L, 0.001L, 3, 1501, true, 1501},
      {"no budget", false, 2, 1, 0.522L, 0.001L, 3, FixedSettingsHost::kNoBudget, false, 1502},
      {"radius, a thousand passes", true, 2000, 3000, 1000000, 0.0001L, 4, 1000, true, 1000},
      {"exactly the passes the radius needs", true, 2, 2.5L, 0.522L, 0.001L, 3, 500, false, 500},
      {"one pass short of the radius", true, 2, 2.5L, 0.522L, 0.001L, 3, 499, true, 499},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.name);
    FixedSettingsHost host(c.resolution, c.decimals, c.budget);
    // Small budgets twice on one host: each search has the whole budget.
    for (int run = 0; run < (c.budget < kK ? 2 : 1); ++run) {
      if (c.radius) {
        const RadiusResult r = SolveRadius(false, c.a, c.b, c.area, host);
        EXPECT_EQ(r.outcome == RadiusOutcome::kStopped, c.stopped);
        EXPECT_EQ(r.counts.passes, c.passes);
      } else {
        const DistanceResult r = SearchDistance(c.a, c.b, c.area, host);
        EXPECT_EQ(r.outcome == DistanceOutcome::kStopped, c.stopped);
        EXPECT_EQ(r.counts.passes, c.passes);
      }
    }
  }
}

}  // namespace
