// How the exact solvers (geometry/exact_solve.h) take a problem far out in
// the extended range: its lengths scaled by a power of two 2^k, exactly, and
// its area by 2^2k, so that every length stays exact and the area normal,
// and the solution scaled back.
//
//   ProblemScale(2, 1, 3)                     -> 0 (solved as it is)
//   ProblemScale(0x1p9000L, 1, 0x1p16200L)    -> -9000 (the largest length to 1)
//   ProblemScale(0x1p9000L, 1, 1)             -> -8149 (as near as keeps the area normal)
//   Unscaled(kFound 0.5, -9000)               -> kFound 2^8999
#pragma once

#include "geometry/exact_solve.h"
#include "numeric/extended.h"
#include "numeric/extended_bits.h"

namespace exact_scaling {

// Areas of comfortable lengths: within 2^+-kComfortableArea.
inline constexpr int kComfortableArea = 2 * kLengthReach;
inline constexpr Extended kAreaFloor = ConstantPowerOfTwo(-kComfortableArea);
inline constexpr Extended kAreaCeiling = ConstantPowerOfTwo(kComfortableArea + 1);

// Lengths within 2^+-kLengthReach (numeric/extended_bits.h) and areas within
// 2^+-kComfortableArea, by comparisons, which spare the common problem
// reading the exponents' bytes (that waits for their stores): a problem of
// such lengths (a distance may also be 0) and area is solved as it is,
// ProblemScale giving 0.
inline bool ComfortableLength(Extended x) noexcept {
  return x >= kLengthFloor && x < kLengthCeiling;
}
inline bool ComfortableArea(Extended a) noexcept { return a >= kAreaFloor && a < kAreaCeiling; }

// The power of two 2^k by which the solver takes the lengths a and b of a
// problem (and 2^2k its area), so that every length stays exact and the area
// normal: the largest length near 1, or as near as keeps the area normal. 0
// where the problem sits comfortably in the range as it is. For positive
// finite lengths (one may be 0) and a finite area >= 0.
int ProblemScale(Extended a, Extended b, Extended area) noexcept;

// A solution of the problem scaled by 2^k in the problem's own units.
// Failures: an answer past the extended range there raises
// ArithFault(kOverflow).
ExactSolution Unscaled(ExactSolution s, int k);

}  // namespace exact_scaling
