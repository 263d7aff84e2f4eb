// The quantities every exact evaluation of the lens starts from, shared by
// the full evaluation (geometry/exact_area.cpp), its fast path
// (geometry/fast_area.cpp) and the wide evaluation (geometry/wide_lens.cpp):
// the radii, the distance, the two gaps and the two sums of positive terms,
// each formed exactly as a pair of extended reals.
//
//   MakeScaledLens(2, 1, 2.5) -> {outer 0.5, inner 1.5, wide 3.5, far 5.5}
#pragma once

#include "numeric/extended.h"
#include "numeric/pair_arithmetic.h"

namespace scaled_lens {

using pairs::Pair;

// The quantities of a true lens, in units where the largest input is near 1
// (the wide evaluation takes them unscaled). Every one of them is exact or a
// pair within about 2^-120 of exact.
struct ScaledLens {
  Extended r1, r2, d;
  Pair outer, inner;  // the gaps r1 + r2 - d and d - |r1 - r2|
  Pair wide, far;     // d + |r1 - r2| and d + r1 + r2
};

// The sum and the difference of the radii, exact.
inline Pair RadiusSum(Extended r1, Extended r2) noexcept { return pairs::TwoSum(r1, r2); }
inline Pair RadiusDifference(Extended r1, Extended r2) noexcept {
  return r1 < r2 ? pairs::TwoSum(r2, -r1) : pairs::TwoSum(r1, -r2);
}
// d - x and d + x for an exact pair x.
inline Pair DistanceLess(Extended d, Pair x) noexcept {
  return pairs::Add(pairs::TwoSum(d, -x.hi), Pair{-x.lo, 0});
}
inline Pair DistancePlus(Extended d, Pair x) noexcept {
  return pairs::Add(pairs::TwoSum(d, x.hi), Pair{x.lo, 0});
}
// r1 + r2 - d.
inline Pair OuterGap(Pair sum, Extended d) noexcept {
  return pairs::Add(pairs::TwoSum(sum.hi, -d), Pair{sum.lo, 0});
}

inline ScaledLens MakeScaledLens(Extended r1, Extended r2, Extended d) noexcept {
  ScaledLens s{};
  s.r1 = r1;
  s.r2 = r2;
  s.d = d;
  const Pair sum = RadiusSum(r1, r2);
  const Pair diff = RadiusDifference(r1, r2);
  s.outer = OuterGap(sum, d);
  s.inner = DistanceLess(d, diff);
  s.wide = DistancePlus(d, diff);
  s.far = DistancePlus(d, sum);
  return s;
}

// Pairs of doubles hold every quantity of a scaled lens whose gaps and radii
// are above this (the largest length is near 1): the segment areas stay
// above 2^-800, where a double's low part keeps all its bits.
inline constexpr Extended kDoublePairFloor = 0x1p-150L;

// Which of the lens's parts an evaluation works out (LensSlopes).
enum class Parts { kArea, kAreaAndChord, kAll };

}  // namespace scaled_lens
