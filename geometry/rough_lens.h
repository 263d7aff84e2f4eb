// The lens in plain doubles: the area a solver's first phase iterates on
// before its one exact evaluation (geometry/exact_area.h), with the slopes
// it steps by.
#pragma once

// The same lens in double precision, for the first phase of a solver, which
// ends on one exact evaluation: the same depths and segment measures in
// plain doubles, the gaps formed in double. Relative error a few units of
// 1e-16 while both gaps are well above 1e-16 of the lengths, growing as they
// shrink below that. No faults: the caller passes lengths near 1 (scaled by
// a power of two), where nothing overflows; apart or nested it gives 0 or
// the smaller circle, as ExactLens.
//
//   RoughLens(1, 1, 1) -> {area 1.2283697, chord 1.7320508, chord_slope -0.5773503,
//                          arc1 = arc2 = 2.0943951}
struct RoughLensSlopes {
  double area = 0;
  double chord = 0;
  double chord_slope = 0;  // d(chord)/dd = -4 x1 x2 / (d chord), xi circle i's centre to the chord
  double arc1 = 0;
  double arc2 = 0;
};
RoughLensSlopes RoughLens(double r1, double r2, double d) noexcept;

// The same without the arcs (two arc tangents fewer; arc1 and arc2 are 0
// for a true lens).
RoughLensSlopes RoughLensWithChord(double r1, double r2, double d) noexcept;

// The same with circle 2's arc only, the slope of a solver for r2 (one arc
// tangent fewer; arc1 is 0 for a true lens).
RoughLensSlopes RoughLensWithArc2(double r1, double r2, double d) noexcept;

// Circle 2's arc inside circle 1 alone, as RoughLens gives it: the slope of
// a solver for r2 at the point it steps from.
double RoughArc2(double r1, double r2, double d) noexcept;
