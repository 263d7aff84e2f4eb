// Finding the radius of one circle from the other circle's radius k, the
// distance d between the centres and the shared area.
#pragma once

#include "geometry/search_host.h"
#include "numeric/extended.h"

// An area rounded to `decimals` places as the radius search compares it:
// stored as a double x, f = 1/10^decimals stored as a double, N = x/f rounded
// to the nearest 64-bit integer (ties to even), and N*f stored as a double.
//   RoundArea(0.52241930206L, 3) -> 0.522 (the double nearest to it)
// Throws ArithFault: kOverflow past the double range, kInvalidOperation when
// x/f does not fit 64 bits (about 9.2e15 at three decimals).
Extended RoundArea(Extended area, int decimals);

enum class RadiusOutcome {
  kFound,       // radius holds the answer (not negative)
  kNoSolution,  // k < d and the area exceeds the whole known circle
  kNoRadius,    // the search ended without an answer; radius is -1 or the negative value reached
  kStopped,     // the host asked to stop during the animation
};

struct RadiusResult {
  RadiusOutcome outcome = RadiusOutcome::kFound;
  Extended radius = -1;
  SearchCounts counts;
};

// Steps the unknown radius r from where the two circles touch (from inside,
// r = k - d, when k >= d; from outside, r = d - k, otherwise) by the
// resolution read once at the start, towards the area, comparing areas
// rounded to host.Decimals() places (read at every evaluation). Every pass
// evaluates r; if its error is not above the best so far it steps and
// evaluates again, drawing the new r when `animate` and host.Animate() are
// both true. The loop stops on an error below 0.000001, on r passing
// d + k, or on a growing error. The answer is r when the last error is
// below 0.1, else r less one step; r at or past d + k gives no radius.
//
// Ends without an answer too when the first error already exceeds the
// starting best of 1000000, and when adding the step no longer changes r.
// The known radius is always IntersectArea's first argument. After every
// host.PassesToKeepAlive passes the host processes its events, animated or
// not, and a false answer stops the search (kStopped).
//
//   SolveRadius(false, 2, 2.5, 0.522, host at 0.001) -> 1.000 after 500 steps
//   SolveRadius(false, 1, 2.5, 4, ...) -> kNoSolution (pi * 1 * 1 < 4)
//
// ArithFault from the area, its rounding or the host ends the search.
RadiusResult SolveRadius(bool animate, Extended k, Extended d, Extended area, SearchHost& host);
