#include "geometry/exact_area.h"

#include <cmath>
#include <type_traits>

#include "geometry/segment_measure.h"
#include "numeric/arith_fault.h"
#include "numeric/checked.h"
#include "numeric/extended_bits.h"
#include "numeric/pair_arithmetic.h"

namespace {

using namespace pairs;
using segment::SegmentMeasure;

// The quantities of a true lens, in units where the largest input is near 1.
// Every one of them is exact or a pair within about 2^-120 of exact.
struct ScaledLens {
  Extended r1, r2, d;
  Pair outer, inner;  // the gaps r1 + r2 - d and d - |r1 - r2|
  Pair wide, far;     // d + |r1 - r2| and d + r1 + r2
};

ScaledLens MakeScaledLens(Extended r1, Extended r2, Extended d) noexcept {
  ScaledLens s{};
  s.r1 = r1;
  s.r2 = r2;
  s.d = d;
  const Pair sum = TwoSum(r1, r2);
  const Pair diff = r1 < r2 ? TwoSum(r2, -r1) : TwoSum(r1, -r2);
  s.outer = Add(TwoSum(sum.hi, -d), Pair{sum.lo, 0});
  s.inner = Add(TwoSum(d, -diff.hi), Pair{-diff.lo, 0});
  s.wide = Add(TwoSum(d, diff.hi), Pair{diff.lo, 0});
  s.far = Add(TwoSum(d, sum.hi), Pair{sum.lo, 0});
  return s;
}

// The depth of circle i's segment over its diameter, and the rest: with
// e = d + rj - ri and f = d + ri - rj,
//   v = (r1 + r2 - d) e / (4 d ri),   vbar = f (d + r1 + r2) / (4 d ri).
// Both e and f are either d + |r1 - r2| or the inner gap, so every factor is
// a sum of positive terms or a gap formed exactly.
template <class Number>
struct Depth {
  Number v, vbar;
};
template <class Number>
Depth<Number> DepthOf(Extended ri, Extended rj, const ScaledLens& s) noexcept {
  const Number e = FromPair<Number>(ri >= rj ? s.inner : s.wide);
  const Number f = FromPair<Number>(ri >= rj ? s.wide : s.inner);
  const Number denominator = Scaled(Product<Number>(s.d, ri), 4);
  return {Div(Mul(FromPair<Number>(s.outer), e), denominator),
          Div(Mul(f, FromPair<Number>(s.far)), denominator)};
}

// The lens area in scaled units, and the two depths (to extended precision).
struct ScaledArea {
  Pair area;
  Extended v1, vbar1, v2, vbar2;
};
// The depths are converted only when `with_depths` (the arcs need them).
template <class Number>
ScaledArea AreaOf(const ScaledLens& s, bool with_depths) noexcept {
  const Depth<Number> depth1 = DepthOf<Number>(s.r1, s.r2, s);
  const Depth<Number> depth2 = DepthOf<Number>(s.r2, s.r1, s);
  const Number sum = Add(Mul(Product<Number>(s.r1, s.r1), SegmentMeasure(depth1.v, depth1.vbar)),
                         Mul(Product<Number>(s.r2, s.r2), SegmentMeasure(depth2.v, depth2.vbar)));
  if (!with_depths) return {ToPair(sum), 0, 0, 0, 0};
  return {ToPair(sum), ExtendedValue(depth1.v), ExtendedValue(depth1.vbar), ExtendedValue(depth2.v),
          ExtendedValue(depth2.vbar)};
}

// Pairs of doubles hold every quantity of a scaled lens whose gaps and radii
// are above this (the largest length is near 1): the segment areas stay
// above 2^-800, where a double's low part keeps all its bits.
constexpr Extended kDoublePairFloor = 0x1p-150L;

// The area in pairs of doubles with fused products, compiled for processors
// with the fused multiply-add, everything it calls inlined into it.
[[gnu::target("fma"), gnu::flatten]] ScaledArea FusedPairArea(const ScaledLens& s,
                                                              bool with_depths) noexcept {
  return AreaOf<FusedPair>(s, with_depths);
}

// The accurate area in pairs of doubles where they reach, otherwise in
// pairs of extended reals; the fast area as asked.
template <class Number>
ScaledArea AreaIn(const ScaledLens& s, bool with_depths) noexcept {
  if constexpr (std::is_same_v<Number, Pair>) {
    const bool fits = s.outer.hi >= kDoublePairFloor && s.inner.hi >= kDoublePairFloor &&
                      s.r1 >= kDoublePairFloor && s.r2 >= kDoublePairFloor;
    if (fits) {
      return __builtin_cpu_supports("fma") ? FusedPairArea(s, with_depths)
                                           : AreaOf<DoublePair>(s, with_depths);
    }
  }
  return AreaOf<Number>(s, with_depths);
}

void RequireValid(Extended r1, Extended r2, Extended d) {
  const bool valid =
      std::isfinite(r1) && std::isfinite(r2) && std::isfinite(d) && r1 >= 0 && r2 >= 0 && d >= 0;
  if (!valid) throw ArithFault(FaultKind::kInvalidOperation);
}

// The exponent that brings the largest input near 1.
int ScaleExponent(Extended r1, Extended r2, Extended d) noexcept {
  const Extended larger = r1 < r2 ? r2 : r1;
  return BinaryExponent(larger < d ? d : larger);
}

enum class Parts { kArea, kAreaAndChord, kAll };

template <class Number>
LensSlopes ComputeLens(Extended r1, Extended r2, Extended d, Parts parts) {
  RequireValid(r1, r2, d);
  LensSlopes result;
  const LensGaps gaps = ExactGaps(r1, r2, d);
  if (r1 == 0 || r2 == 0 || gaps.outer <= 0) return result;  // nothing shared
  if (gaps.inner <= 0) {
    const bool first_smaller = !(r2 < r1);  // min(r1, r2) takes r1 on a tie
    const Extended smaller = first_smaller ? r1 : r2;
    // An overflow is a fault before the exact product turns it into NaN.
    RequireFinite(smaller * smaller);
    const Pair square = TwoProduct(smaller, smaller);
    const Pair area = Mul(Pair{kPi, kPiLow}, square);
    result.area = Checked(area.hi);
    result.area_low = area.lo;
    if (parts == Parts::kAll)
      (first_smaller ? result.arc1 : result.arc2) = Checked(2 * kPi * smaller);
    return result;
  }

  const int exponent = ScaleExponent(r1, r2, d);
  // Powers of two scale exactly; the way back multiplies twice so that no
  // factor leaves the range even where the area does not.
  const Extended down = PowerOfTwo(-exponent), up = PowerOfTwo(exponent);
  const ScaledLens s = MakeScaledLens(r1 * down, r2 * down, d * down);
  const ScaledArea scaled = AreaIn<Number>(s, parts == Parts::kAll);
  const Pair& segments = scaled.area;
  result.area = Checked(segments.hi / 2 * up * up);
  result.area_low = segments.lo / 2 * up * up;
  if (parts == Parts::kArea) return result;

  // Kahan's ordering of Heron's formula: the four factors of the squared
  // chord are the two gaps and two sums of positive terms.
  const Extended heron =
      s.outer.hi * s.inner.hi * s.wide.hi * s.far.hi;  // the pairs' leads suffice
  result.chord = Checked(std::sqrt(heron) / s.d * up);
  if (parts == Parts::kAreaAndChord) return result;

  // A quarter of the angle each arc spans at its centre: its tangent is sqrt(v / vbar).
  const Extended quarter1 = std::atan2(std::sqrt(scaled.v1), std::sqrt(scaled.vbar1));
  const Extended quarter2 = std::atan2(std::sqrt(scaled.v2), std::sqrt(scaled.vbar2));
  result.arc1 = Checked(4 * s.r1 * quarter1 * up);
  result.arc2 = Checked(4 * s.r2 * quarter2 * up);
  return result;
}

}  // namespace

LensGaps ExactGaps(Extended r1, Extended r2, Extended d) noexcept {
  // (r1 + r2) - d: the high part minus d is exact whenever the gap is small
  // (Sterbenz), so the result is the exact gap rounded once; a large gap
  // takes two roundings without cancellation. The same holds for the inner gap.
  const Pair sum = TwoSum(r1, r2);
  const Pair diff = r1 < r2 ? TwoSum(r2, -r1) : TwoSum(r1, -r2);
  return {(sum.hi - d) + sum.lo, (d - diff.hi) - diff.lo};
}

LensSlopes ExactLens(Extended r1, Extended r2, Extended d) {
  return ComputeLens<Pair>(r1, r2, d, Parts::kAll);
}

LensSlopes ExactLensWithChord(Extended r1, Extended r2, Extended d) {
  return ComputeLens<Pair>(r1, r2, d, Parts::kAreaAndChord);
}

LensSlopes FastLens(Extended r1, Extended r2, Extended d) {
  return ComputeLens<Extended>(r1, r2, d, Parts::kAll);
}

LensSlopes FastLensWithChord(Extended r1, Extended r2, Extended d) {
  return ComputeLens<Extended>(r1, r2, d, Parts::kAreaAndChord);
}

Extended ExactIntersectArea(Extended r1, Extended r2, Extended d) {
  return ComputeLens<Pair>(r1, r2, d, Parts::kArea).area;
}
