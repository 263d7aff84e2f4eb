#include "geometry/distance_search.h"

#include <cmath>

#include "geometry/intersect_area.h"
#include "numeric/checked.h"

namespace {
constexpr Extended kStartMargin = 0.001L;  // the starting best lies this far above the whole circle
}  // namespace

DistanceResult SearchDistance(Extended r1, Extended r2, Extended area, SearchHost& host) {
  DistanceResult result;
  Extended d = std::fabs(Checked(r1 - r2));
  Extended best = Checked(SmallerCircleArea(r1, r2) + kStartMargin);
  host.FitPicture(r1, r2);
  // The search starts on the whole smaller circle. IntersectArea at this d
  // is that circle's area too, except where only the rounding of r1 - r2 put
  // d on the inner tangency of circles that truly overlap; the test against
  // the whole circle keeps every area up to it solvable there as well.
  const Extended a0 = SmallerCircleArea(r1, r2);
  if (area > a0 || area < 0) {
    result.outcome = DistanceOutcome::kNoSolution;
    return result;
  }

  const Extended apart_from = Checked(r1 + r2);  // from here on the circles share nothing
  bool step_back = true;
  long until_keep_alive = host.PassesToKeepAlive(0);
  for (;;) {
    if (until_keep_alive == 0) {
      if (!host.ProcessPendingEvents()) {
        result.outcome = DistanceOutcome::kStopped;
        return result;
      }
      until_keep_alive = host.PassesToKeepAlive(result.counts.passes);
    }
    --until_keep_alive;
    ++result.counts.passes;
    const Extended trial_area = IntersectArea(r1, r2, d);
    const Extended err = std::fabs(Checked(trial_area - area));
    if (!(err <= best)) break;

    ++result.counts.accepted;
    best = err;
    const Extended trial = d;
    d = Checked(d + host.Resolution());
    if (d == trial) {
      step_back = false;  // the step vanished against the distance: answer the distance reached
      break;
    }
    if (host.Animate()) {
      host.Draw(r1, r2, d);
      if (!host.ProcessPendingEvents()) {
        result.outcome = DistanceOutcome::kStopped;
        return result;
      }
    }
    if (trial_area == 0 && trial >= apart_from) {
      // Every later pass would repeat this error: answer this pass's distance
      // itself, not the next one less a step the user may have changed meanwhile.
      d = trial;
      step_back = false;
      break;
    }
  }

  if (step_back) d = Checked(d - host.Resolution());
  host.Draw(r1, r2, d);
  result.distance = d;
  return result;
}
