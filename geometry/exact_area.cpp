#include "geometry/exact_area.h"

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "geometry/circle_area.h"
#include "geometry/fast_area.h"
#include "geometry/scaled_lens.h"
#include "geometry/segment_measure.h"
#include "geometry/wide_lens.h"
#include "numeric/arith_fault.h"
#include "numeric/checked.h"
#include "numeric/extended_bits.h"
#include "numeric/pair_arithmetic.h"

namespace {

using namespace pairs;
using circle_area::CircleArea;
using scaled_lens::kDoublePairFloor;
using scaled_lens::MakeScaledLens;
using scaled_lens::Parts;
using scaled_lens::ScaledLens;
using segment::SegmentMeasure;
using wide_lens::WideLens;

// The depth of circle i's segment over its diameter, and the rest: with
// e = d + rj - ri and f = d + ri - rj,
//   v = (r1 + r2 - d) e / (4 d ri),   vbar = f (d + r1 + r2) / (4 d ri).
// Both e and f are either d + |r1 - r2| or the inner gap, so every factor is
// a sum of positive terms or a gap formed exactly.
template <class Number>
struct Depth {
  Number v, vbar;
};

// The scaled lens in the kind of number the area is worked out in, each
// quantity converted once.
template <class Number>
struct LensIn {
  Number r1, r2, d, outer, inner, wide, far;
  bool first_larger;  // r1 >= r2
  bool equal_radii;   // r1 == r2
};
template <class Number>
LensIn<Number> ConvertLens(const ScaledLens& s) noexcept {
  return {FromPair<Number>({s.r1, 0}),
          FromPair<Number>({s.r2, 0}),
          FromPair<Number>({s.d, 0}),
          FromPair<Number>(s.outer),
          FromPair<Number>(s.inner),
          FromPair<Number>(s.wide),
          FromPair<Number>(s.far),
          s.r1 >= s.r2,
          s.r1 == s.r2};
}

template <class Number>
Depth<Number> DepthOf(const Number& ri, bool larger, const LensIn<Number>& s) noexcept {
  const Number& e = larger ? s.inner : s.wide;
  const Number& f = larger ? s.wide : s.inner;
  const Number denominator = Scaled(Mul(s.d, ri), 4);
  return {Div(Mul(s.outer, e), denominator), Div(Mul(f, s.far), denominator)};
}

// The lens area in scaled units, and the two depths (to extended precision).
struct ScaledArea {
  Pair area;
  Extended v1, vbar1, v2, vbar2;
};
// Twice the lens area in scaled units, the sum of r_i^2 K_i, and the depths.
template <class Number>
Number SegmentSum(const LensIn<Number>& s, Depth<Number>& depth1, Depth<Number>& depth2) noexcept {
  depth1 = DepthOf(s.r1, s.first_larger, s);
  depth2 = DepthOf(s.r2, !s.first_larger || s.equal_radii, s);
  return Add(Mul(Mul(s.r1, s.r1), SegmentMeasure(depth1.v, depth1.vbar)),
             Mul(Mul(s.r2, s.r2), SegmentMeasure(depth2.v, depth2.vbar)));
}

// The depths are converted only when `with_depths` (the arcs need them).
template <class Number>
ScaledArea AreaOf(const ScaledLens& scaled, bool with_depths) noexcept {
  const LensIn<Number> s = ConvertLens<Number>(scaled);
  Depth<Number> depth1{}, depth2{};
  const Number sum = SegmentSum(s, depth1, depth2);
  if (!with_depths) return {ToPair(sum), 0, 0, 0, 0};
  return {ToPair(sum), ExtendedValue(depth1.v), ExtendedValue(depth1.vbar), ExtendedValue(depth2.v),
          ExtendedValue(depth2.vbar)};
}

// The area in pairs of doubles with fused products, compiled for processors
// with the fused multiply-add, everything it calls inlined into it.
[[gnu::target("fma"), gnu::flatten]] ScaledArea FusedPairArea(const ScaledLens& s,
                                                              bool with_depths) noexcept {
  return AreaOf<FusedPair>(s, with_depths);
}

// The accurate area in pairs of doubles where they reach, otherwise in
// pairs of extended reals; the plain extended area as asked.
bool FitsDoublePairs(const ScaledLens& s) noexcept {
  return s.outer.hi >= kDoublePairFloor && s.inner.hi >= kDoublePairFloor &&
         s.r1 >= kDoublePairFloor && s.r2 >= kDoublePairFloor;
}

template <class Number>
ScaledArea AreaIn(const ScaledLens& s, bool with_depths) noexcept {
  if constexpr (std::is_same_v<Number, Pair>) {
    if (FitsDoublePairs(s)) {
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

// The standard evaluation scales the inputs so that the largest is near 1;
// it holds every quantity of the lens in range while the other lengths and
// both gaps stay above 2^-kScaledReach of the largest (the segment areas
// then stay above about 2^-3 kScaledReach) and the scaling itself is a
// normal power of two. Elsewhere the wide evaluation takes over.
constexpr int kScaledReach = 2500;
constexpr int kScalingReach = 16000;

bool ScalingFits(Extended r1, Extended r2, const LensGaps& gaps, int exponent) noexcept {
  if (exponent < -kScalingReach || exponent > kScalingReach) return false;
  const Extended smaller = r1 < r2 ? r1 : r2;
  const Extended narrower = gaps.outer < gaps.inner ? gaps.outer : gaps.inner;
  const Extended least = smaller < narrower ? smaller : narrower;
  return BinaryExponent(least) - exponent >= -kScaledReach;
}

template <class Number>
LensSlopes ComputeLens(Extended r1, Extended r2, Extended d, Parts parts) {
  RequireValid(r1, r2, d);
  LensSlopes result;
  const LensGaps gaps = ExactGaps(r1, r2, d);
  if (r1 == 0 || r2 == 0 || gaps.outer <= 0) return result;  // nothing shared
  if (gaps.inner <= 0) {
    const bool first_smaller = !(r2 < r1);  // min(r1, r2) takes r1 on a tie
    const Extended smaller = first_smaller ? r1 : r2;
    result = CircleArea(smaller);
    if (parts == Parts::kAll)
      (first_smaller ? result.arc1 : result.arc2) = Checked(2 * kPi * smaller);
    return result;
  }

  const int exponent = ScaleExponent(r1, r2, d);
  if (!ScalingFits(r1, r2, gaps, exponent)) return WideLens(r1, r2, d, parts);
  // Powers of two scale exactly; the way back multiplies twice so that no
  // factor leaves the range even where the area does not.
  const Extended down = PowerOfTwo(-exponent), up = PowerOfTwo(exponent);
  const ScaledLens s = MakeScaledLens(r1 * down, r2 * down, d * down);
  const ScaledArea scaled = AreaIn<Number>(s, parts == Parts::kAll);
  const Pair& segments = scaled.area;
  result.area = Checked(segments.hi / 2 * up * up);
  // Below the normal range the scaled pair would round twice: the wide
  // evaluation rounds once.
  if (result.area < std::numeric_limits<Extended>::min()) return WideLens(r1, r2, d, parts);
  result.area_low = segments.lo / 2 * up * up;
  if (parts == Parts::kArea) return result;

  // Kahan's ordering of Heron's formula: the four factors of the squared
  // chord are the two gaps and two sums of positive terms.
  const Extended heron =
      s.outer.hi * s.inner.hi * s.wide.hi * s.far.hi;  // the pairs' leads suffice
  result.chord = Checked(std::sqrt(heron) / s.d * up);
  if (parts == Parts::kAreaAndChord) return result;

  // A quarter of the angle each arc spans at its centre: its tangent is
  // sqrt(v / vbar). The arcs steer a Newton step, for which a double's
  // precision is plenty: where every quantity fits a double they come from
  // the vector unit, several times faster than in extended precision.
  const bool in_doubles = FitsDoublePairs(s);
  const auto quarter = [in_doubles](Extended v, Extended vbar) -> Extended {
    if (in_doubles) {
      return std::atan2(std::sqrt(static_cast<double>(v)), std::sqrt(static_cast<double>(vbar)));
    }
    return std::atan2(std::sqrt(v), std::sqrt(vbar));
  };
  result.arc1 = Checked(4 * s.r1 * quarter(scaled.v1, scaled.vbar1) * up);
  result.arc2 = Checked(4 * s.r2 * quarter(scaled.v2, scaled.vbar2) * up);
  return result;
}

}  // namespace

LensGaps ExactGaps(Extended r1, Extended r2, Extended d) noexcept {
  // (r1 + r2) - d: the high part minus d is exact whenever the gap is small
  // (Sterbenz), so the result is the exact gap rounded once; a large gap
  // takes two roundings without cancellation. The same holds for the inner gap.
  const Pair sum = scaled_lens::RadiusSum(r1, r2);
  const Pair diff = scaled_lens::RadiusDifference(r1, r2);
  return {(sum.hi - d) + sum.lo, (d - diff.hi) - diff.lo};
}

LensSlopes ExactLens(Extended r1, Extended r2, Extended d) {
  return ComputeLens<Pair>(r1, r2, d, Parts::kAll);
}

LensSlopes ExactCircleArea(Extended r) {
  RequireValid(r, r, 0);
  return CircleArea(r);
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
  if (const std::optional<Extended> fast = FastIntersectArea(r1, r2, d)) return *fast;
  return ComputeLens<Pair>(r1, r2, d, Parts::kArea).area;
}
