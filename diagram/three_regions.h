// The seven disjoint regions of three circles: how much of the plane lies
// inside exactly the circles of each combination.
//
// Index m - 1 holds the region of set mask m (bit 0 circle 0, bit 1 circle
// 1, bit 2 circle 2): [0] only in 0, [1] only in 1, [2] in 0 and 1 only,
// [3] only in 2, [4] in 0 and 2 only, [5] in 1 and 2 only, [6] in all three.
//
// Each pair's lens comes from the exact lens area (geometry/exact_area.h);
// the part all three share is
//   - 0 where a pair lies apart (or touches from outside) or a radius is 0;
//   - the lens of i and k where circle i lies inside circle j;
//   - otherwise, every pair crossing, the convex region bounded by arcs whose
//     corners are the crossing points inside the third circle: nothing
//     without corners, the lens of a pair when its two crossing points are
//     the only corners, else the polygon of the corners (taken about their
//     centroid) and, on each side, the circular segment between the side and
//     its arc, measured from its depth alone (geometry/segment_measure.h),
//     so a thin segment keeps its digits; the depth from half the side where
//     the side is short, from the centre's distance to the side's line where
//     it is long, so that three circles that are nearly one (sides nearly
//     diameters) keep theirs too.
// The regions are then circle - lenses + triple, formed so that a circle
// nested in another leaves exactly 0 outside it, and never below 0.
//
// Accuracy: every region within 1.7 units in the last place of the largest
// circle's area over the tests (3000 random arrangements and a table of
// every configuration, against a 50-digit reference by Green's theorem);
// the triple region of ordinary crossing circles within a few units in its
// own last place, less where its corners crowd together (a thin sliver),
// and a region formed by subtraction keeps what a difference can.
//
//   ThreeRegionAreas({{0, 0, 1}, {1, 0, 1}, {0.5, 0.8, 1}}) -> seven positive areas, [6] 0.8699...
//   ThreeRegionAreas({{0, 0, 2}, {0.5, 0, 1}, {5, 0, 1}})   -> [1] = [5] = [6] = 0 (1 inside 0, 2
//   apart)
//
// Failures: a negative, infinite or NaN radius or coordinate raises
// ArithFault(kInvalidOperation) from the lens; an area past the extended
// range raises ArithFault(kOverflow).
#pragma once

#include <array>

#include "diagram/set_diagram.h"
#include "numeric/extended.h"

inline constexpr int kThreeRegions = 7;

std::array<Extended, kThreeRegions> ThreeRegionAreas(const std::array<SetCircle, 3>& circles);

// The same in plain doubles with the solvers' double lens
// (geometry/rough_lens.h), about 1e-16 of the largest circle's area off, for
// the fit's many evaluations; lengths near 1, as that lens needs. Only +, -,
// *, / and sqrt, so every platform gives the same bits. Radii must be 0 or
// more; no faults.
struct RoughCircle {
  double x = 0;
  double y = 0;
  double r = 0;
};
std::array<double, kThreeRegions> RoughThreeRegionAreas(const std::array<RoughCircle, 3>& circles);
