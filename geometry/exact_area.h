// The lens area to the last bits of an extended real, with its slopes.
//
// Unlike IntersectArea, which keeps its plain formula, this computation never
// squares the distance: it starts from the two gaps r1 + r2 - d (how far the
// circles overlap) and d - |r1 - r2| (how far the smaller one pokes out),
// each formed with one rounding, and builds each circle's segment from the
// depth of the segment alone. The inputs are scaled by a power of two first,
// so no square overflows or underflows on the way, and every step is carried
// in a pair of numbers so that only the final rounding shows: a pair of
// doubles (about 106 bits) where every gap and radius is above 2^-150 of the
// largest length, a pair of extended reals (about 128 bits) otherwise. Accuracy: within about half
// a unit in the last place of the area (0.505 at worst over the tests' thousands of hard lenses)
// for every overlap, however thin, any radius ratio and any scale whose area the extended type can
// hold.
//
// The pieces: a fast path on pairs of doubles, taken first where it can
// prove its rounding (geometry/fast_area.h); the scaled evaluation
// (exact_area.cpp); the wide one where scaling cannot hold the lens
// (geometry/wide_lens.h); the whole circle for nested circles
// (geometry/circle_area.h).
//
//   ExactIntersectArea(2, 1, 2.5)  -> 0.522419302063107378...
//   ExactIntersectArea(1, 1, 1)    -> 2*pi/3 - sqrt(3)/2 = 1.228369698608756845...
//   ExactIntersectArea(1, 3, 4 - 1e-9) -> 5.16397779e-14 (positive, all digits right)
//   ExactIntersectArea(2, 1, 3)    -> 0   (touching from outside, or apart)
//   ExactIntersectArea(2, 1, 0.5)  -> pi  (nested, touching from inside, concentric)
//   ExactIntersectArea(0, 1, 0.5)  -> 0   (a circle of radius 0 covers nothing)
//
// Failures: a negative, infinite or NaN input raises
// ArithFault(kInvalidOperation); an area past the extended range (radii of
// about 1e2466 and more) raises ArithFault(kOverflow). An area below the
// smallest subnormal becomes 0 without a fault.
#pragma once

#include "numeric/extended.h"

Extended ExactIntersectArea(Extended r1, Extended r2, Extended d);

// The area and its three partial derivatives (the chord to within a few
// units in the last place of an extended real; the arcs, which only steer a
// radius solver's steps, to about 1e-16 relative):
//   dA/dd  = -chord      (the common chord's length)
//   dA/dr1 =  arc1       (the length of circle 1's arc inside circle 2)
//   dA/dr2 =  arc2       (the same for circle 2)
// Apart or touching from outside everything is 0. Nested (or touching from
// inside) the area is the smaller circle's, the chord is 0, the smaller
// circle's slope is its whole circumference and the larger one's is 0; for
// equal concentric circles circle 1 counts as the smaller, as min(r1, r2)
// does. The same failures as ExactIntersectArea.
//
//   ExactLens(1, 1, 1) -> {area 1.2283697, chord sqrt(3), arc1 = arc2 = 2*pi/3}
struct LensSlopes {
  Extended area = 0;
  Extended area_low = 0;  // what rounding left off: area + area_low is within about 2^-80 of exact
  Extended chord = 0;
  Extended arc1 = 0;
  Extended arc2 = 0;
};
LensSlopes ExactLens(Extended r1, Extended r2, Extended d);

// The whole circle of radius r, pi r^2, as ExactLens gives it for nested
// circles (the area and area_low; chord and arcs 0). The same failures.
LensSlopes ExactCircleArea(Extended r);

// The same without the arcs (two arc tangents fewer): area, area_low, chord.
LensSlopes ExactLensWithChord(Extended r1, Extended r2, Extended d);

// The same formulas in plain extended arithmetic, about three times faster:
// the area errs by a few units in the last place (5.3 at worst measured;
// area_low is 0). For the iterations of a solver, which end on one exact
// evaluation.
LensSlopes FastLens(Extended r1, Extended r2, Extended d);
LensSlopes FastLensWithChord(Extended r1, Extended r2, Extended d);

// The two gaps, each rounded once from the exact value, whose signs
// classify the pair exactly: outer <= 0 apart or touching from outside,
// inner <= 0 nested or touching from inside, both > 0 a true lens.
//
//   ExactGaps(2, 1, 2.5) -> {outer 0.5, inner 1.5}
//   ExactGaps(1, 3, 4 - 2^-61) -> {outer 2^-61, inner 2 - 2^-61}
struct LensGaps {
  Extended outer = 0;  // r1 + r2 - d
  Extended inner = 0;  // d - |r1 - r2|
};
LensGaps ExactGaps(Extended r1, Extended r2, Extended d) noexcept;
