// The fast path of the exact lens area (geometry/exact_area.h): the same
// formulas on lazy pairs of doubles (numeric/lazy_pair.h) with one fixed
// schedule for every lens (geometry/fast_segment.h), rounded to the extended
// real only where its error bound proves the rounding.
//
// Its domain: a true lens whose gaps are at least 2^-16 of its largest
// length, whose radii are at least 2^-150 of it and whose lengths lie
// within 2^+-960, on processors with the fused multiply-add. There it
// answers only where its error bound (2^-78 of the area against the full
// evaluation) proves that its rounding is the full evaluation's; nullopt
// elsewhere (outside that domain, and about once in 4000 inside it).
//
//   FastIntersectArea(2, 1, 2.5)      -> 0.522419302063107378..., as ExactIntersectArea
//   FastIntersectArea(1, 3, 4 - 1e-9) -> nullopt (a gap below 2^-16 of the largest)
//   FastIntersectArea(2, 1, 0.5)      -> nullopt (nested: not a true lens)
#pragma once

#include <array>
#include <optional>

#include "numeric/extended.h"

// ExactIntersectArea's area where the fast path proves it, which
// ExactIntersectArea takes first; the tests count where it falls back.
std::optional<Extended> FastIntersectArea(Extended r1, Extended r2, Extended d) noexcept;

// The same fast path on doubles, for the C API's double answers: the area
// of r1, r2, d (taken exactly) rounded to the nearest double, where the
// fast sum's bound proves that rounding (geometry/double_rounding.h);
// nullopt elsewhere (outside the domain, where the area leaves the normal
// doubles, and about once in a million inside it). No extended real on
// the way.
//
//   FastRoundedArea(2, 1, 2.5)      -> 0.52241930206310737 (the double nearest the area)
//   FastRoundedArea(1, 3, 4 - 1e-9) -> nullopt
std::optional<double> FastRoundedArea(double r1, double r2, double d) noexcept;

// The same for two lenses at once, for arrays: the two lenses' segments
// side by side in four lanes, every lane worked out by the very operations
// of FastRoundedArea, so each answer is FastRoundedArea's, in about the
// time of one.
//
//   FastRoundedAreas({2, 1, 2.5}, {1, 1, 1}) -> {0.52241930206310737, 1.2283696986087567}
struct DoubleLens {
  double r1, r2, d;
};
std::array<std::optional<double>, 2> FastRoundedAreas(const DoubleLens& first,
                                                      const DoubleLens& second) noexcept;

// The same fast path for a solver's exact step: an enclosure of the full
// evaluation's area + area_low, and its very chord, in the same domain
// (nullopt outside it).
struct AreaEnclosure {
  Extended rounded = 0;  // the fast sum rounded to the extended real
  Extended rest = 0;     // what that rounding left off (rounded)
  Extended bound = 0;    // ExactLens's area + area_low is within rounded + rest +- bound
  Extended chord = 0;    // ExactLensWithChord's chord, to the bit
};
std::optional<AreaEnclosure> EnclosedLensWithChord(Extended r1, Extended r2, Extended d) noexcept;
