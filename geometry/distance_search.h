// Finding the distance between the centres at which two circles share a
// given area, by stepping circle 2 away from circle 1.
#pragma once

#include "geometry/search_host.h"
#include "numeric/extended.h"

enum class DistanceOutcome {
  kFound,       // distance holds the answer; the final picture has been drawn
  kNoSolution,  // no distance gives the area: it is negative or above the smaller circle
  kStopped,     // the host asked to stop during the animation
};

struct DistanceResult {
  DistanceOutcome outcome = DistanceOutcome::kFound;
  Extended distance = 0;
  SearchCounts counts;
};

// Starts where the smaller circle touches the larger from inside (|r1 - r2|),
// with the best error 0.001 above the smaller circle's area, and advances the
// distance by repeated addition of host.Resolution() while the plain error
// |IntersectArea(r1, r2, d) - area| does not grow (ties go on); then steps
// back once and draws the answer. With animation every accepted pass draws
// the next trial distance and lets pending events run.
//
// The loop also ends on an accepted pass whose circles no longer overlap
// (d >= r1 + r2: every later pass would repeat its error), answering that
// pass's distance, and when adding the step no longer changes the distance,
// answering the distance reached.
//
//   SearchDistance(2, 1, 0.522, host at 0.001) -> 2.500 after 1502 passes, 1501 accepted
//   SearchDistance(2, 1, 4, ...) or (2, 1, -1, ...) -> kNoSolution, nothing drawn
//
// After every host.PassesToKeepAlive passes (kKeepAlivePasses unless the
// host has a budget) the host processes its events, so a search of huge
// circles (it can take hours) leaves the window usable and stops (kStopped)
// when the window closes or the budget is spent; counts.passes is then the
// passes run.
//
// host.FitPicture runs before the no-solution test. ArithFault from the area
// or the host ends the search.
DistanceResult SearchDistance(Extended r1, Extended r2, Extended area, SearchHost& host);
