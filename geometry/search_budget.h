// Telling, before a step search starts, that it cannot end within a pass
// budget: the exact solvers know where the search would have to go, and a
// few exact evaluations along the way prove that it would get there by
// repeated steps, never stopping early.
#pragma once

#include <optional>

#include "numeric/extended.h"

// DistanceSearchOverrun(r1, r2, area, resolution, max_passes): for
// SearchDistance(r1, r2, area) on a host stepping by `resolution` with a
// budget of max_passes, the passes the search needs, (D - |r1 - r2|) /
// resolution with D the exact distance (for a range of distances its start),
// when the search certainly runs out of its budget; nullopt otherwise.
//
//   DistanceSearchOverrun(1e9, 1e9, 1, 0.1, 1 << 28)       -> about 2.0e10
//   DistanceSearchOverrun(30, 30, 1, 0.0001, 1 << 28)      -> nullopt (597 344 passes)
//   DistanceSearchOverrun(2, 1, 4, ...)                    -> nullopt (no solution: the
//                                                             search says so itself)
//
// RadiusSearchOverrun(k, d, area, resolution, decimals, max_passes): the same
// for SolveRadius(false, k, d, area) with areas rounded to `decimals`
// places: |R - r0| / resolution, r0 the radius the search starts from and R
// the exact radius (for a range, its end nearest r0).
//
//   RadiusSearchOverrun(2000, 3000, 1e6, 0.0001, 4, 1000)  -> about 6.9e6 (up from 1000)
//   RadiusSearchOverrun(1e8, 0, 1, 0.1, 1, 1000)           -> nullopt (its first error,
//                                                             above 1e6, ends it at once)
//
// Never a refusal of a search that ends within the budget. nullopt is
// answered, and the search left to run, unless all of this is shown:
// - the search's own first passes (run on a host with a budget of one or
//   two) go on;
// - from there, the trial value after max_passes more steps, taking every
//   step at its largest (the step added to values where an ulp is u is
//   between resolution - u/2 and resolution + u/2, and u <= resolution
//   there, so no step vanishes), still lies short of the answer: the exact
//   area there differs from the wanted one by more than the computed area
//   can err (2^-32 + 2^-62 of it: the lens formula's tolerance, the exact
//   area's half ulp and the whole circle's rounding), and for the radius
//   search by more than the rounding to `decimals` places and the match's
//   0.000001 besides, and no limit (d + k) or fault (lengths past 2^1000,
//   rounded areas past 2^62 steps) lies on the way;
// - every step on the way changes the exact area by more than twice that
//   error, so the computed areas move monotonically towards the wanted one
//   and every pass is accepted. The change of a step is at least its
//   smallest length times the least slope over it: the chord for the
//   distance, which is unimodal in d (so least at an end of an interval),
//   and the unknown's arc inside the known circle for a radius, 2 r theta
//   with theta unimodal in r (so at least 2 a min(theta(a), theta(b)) on
//   [a, b]); the way is checked in 32 pieces, each at its two ends.
// Where any of it fails (no answer, an answer within the budget, areas too
// coarse for the step, a slope near 0 at a tangency) the search runs as
// before and its budget ends it.
//
// Costs an exact solve and about seventy exact evaluations, only for
// problems whose whole range of values spans more than the budget; others
// answer nullopt at once. Nothing throws: a fault answers nullopt.
std::optional<Extended> DistanceSearchOverrun(Extended r1, Extended r2, Extended area,
                                              Extended resolution, long long max_passes);
std::optional<Extended> RadiusSearchOverrun(Extended k, Extended d, Extended area,
                                            Extended resolution, int decimals,
                                            long long max_passes);
