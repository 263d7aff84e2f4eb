// Solving the lens exactly: the distance, or a radius, at which two circles
// share a given area, to the last bits of an extended real.
//
// Both solvers iterate inside a bracket that always holds the root, falling
// back to bisection whenever a step would leave it. Near a tangency the area
// grows like the gap to the power 3/2, so they solve for A^(2/3) (or for the
// missing area to the power 2/3), which is nearly linear in the unknown.
// They iterate first in doubles (Halley's method, whose second derivative
// comes from the chord's slope for the distance and from the arc's for a
// radius) and end on one Newton step from the exact area; where that step
// would be too large (next to a tangency, or past the double range) they go
// on in extended precision (the phases: geometry/exact_phases.h).
// Every iteration is capped: at most 40 evaluations in doubles, then at most
// kMaxExactIterations + 1 in extended precision. Where the root is well
// conditioned it is within about half a unit in the last place of the true
// one; elsewhere within that plus what the area's last bit moves the root.
#pragma once

#include "numeric/extended.h"

inline constexpr int kMaxExactIterations = 200;

enum class ExactOutcome {
  kFound,       // value is the unknown
  kInterval,    // every value from value to upper fits (upper may be +infinity)
  kNoSolution,  // no value fits; reason says why
  kInvalid,     // an input is out of its domain; reason says which
};

struct ExactSolution {
  ExactOutcome outcome = ExactOutcome::kNoSolution;
  Extended value = 0;
  Extended upper = 0;
  const char* reason = "";  // one sentence, no final period; empty when solved
  // For an area above what the circles can share (the whole smaller circle,
  // or the known one): above_most, and that most, which the area exceeds (0
  // where it lies below the extended range); otherwise false and 0.
  bool above_most = false;
  Extended most = 0;
  int evaluations = 0;  // area evaluations spent
};

// The distance between the centres of circles of radii r1 and r2 that share
// the area `area`.
//
//   ExactDistance(1, 1, pi/2)  -> kFound 0.807945506599034421...
//   ExactDistance(2, 1, pi)    -> kInterval 0 to 1: nested anywhere fits
//   ExactDistance(1, 1, pi)    -> kFound 0 (equal circles: only concentric)
//   ExactDistance(2, 1, 0)     -> kInterval 3 to +infinity (touching or apart)
//   ExactDistance(2, 1, 3.2)   -> kNoSolution "the area exceeds the smaller circle"
//   ExactDistance(2, 1, -1)    -> kNoSolution "the area is negative"
//   ExactDistance(0, 1, 1)     -> kInvalid "the radii must be positive"
// "The whole smaller circle" is pi * min(r1, r2)^2 rounded to extended, the
// value ExactIntersectArea gives for nested circles. A problem far out in the
// extended range (lengths past 2^±8000, areas past 2^±16000) is solved
// scaled by a power of two, exactly; throws ArithFault(kOverflow) only when
// the answer lies past the extended range (radii whose sum passes it).
ExactSolution ExactDistance(Extended r1, Extended r2, Extended area);

// The radius of a circle whose centre lies d from the centre of a circle of
// radius `known`, such that the two share the area `area`.
//
//   ExactRadius(1, 1, pi/2)    -> kFound 1.158728473018121521...
//   ExactRadius(2, 0.5, pi)    -> kFound 1 (nested inside: sqrt(area / pi))
//   ExactRadius(1, 2, 4*pi)    -> kInterval 3 to +infinity: any circle
//                                 holding the known one (r >= d + known)
//   ExactRadius(1, 3, 0)       -> kInterval 0 to 2: any circle short of the
//                                 known one (0 < r <= d - known)
//   ExactRadius(1, 0.5, 0)     -> kNoSolution "circles at this distance always overlap"
//   ExactRadius(1, 2, 3.2)     -> kNoSolution "the area exceeds the known circle"
//   ExactRadius(1, 2, -1)      -> kNoSolution "the area is negative"
//   ExactRadius(1, -2, 1)      -> kInvalid "the distance must not be negative"
// Throws ArithFault(kOverflow) only when the answer lies past the extended
// range (or d + known does).
ExactSolution ExactRadius(Extended known, Extended d, Extended area);
