#include "geometry/exact_area.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "geometry/fast_segment.h"
#include "geometry/segment_measure.h"
#include "numeric/arith_fault.h"
#include "numeric/checked.h"
#include "numeric/extended_bits.h"
#include "numeric/lazy_pair.h"
#include "numeric/pair_arithmetic.h"

namespace {

using namespace pairs;
using lazy::Lazy;
using segment::SegmentMeasure;

// The quantities of a true lens, in units where the largest input is near 1.
// Every one of them is exact or a pair within about 2^-120 of exact.
struct ScaledLens {
  Extended r1, r2, d;
  Pair outer, inner;  // the gaps r1 + r2 - d and d - |r1 - r2|
  Pair wide, far;     // d + |r1 - r2| and d + r1 + r2
};

// The sum and the difference of the radii, exact.
Pair RadiusSum(Extended r1, Extended r2) noexcept { return TwoSum(r1, r2); }
Pair RadiusDifference(Extended r1, Extended r2) noexcept {
  return r1 < r2 ? TwoSum(r2, -r1) : TwoSum(r1, -r2);
}
// d - x and d + x for an exact pair x.
Pair DistanceLess(Extended d, Pair x) noexcept { return Add(TwoSum(d, -x.hi), Pair{-x.lo, 0}); }
Pair DistancePlus(Extended d, Pair x) noexcept { return Add(TwoSum(d, x.hi), Pair{x.lo, 0}); }
// r1 + r2 - d.
Pair OuterGap(Pair sum, Extended d) noexcept { return Add(TwoSum(sum.hi, -d), Pair{sum.lo, 0}); }

ScaledLens MakeScaledLens(Extended r1, Extended r2, Extended d) noexcept {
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

// The fast path of the area: the same formulas on lazy pairs of doubles
// (numeric/lazy_pair.h) with one fixed schedule for every lens
// (geometry/fast_segment.h), rounded to the extended real only where its
// error bound proves the rounding.
//
// Its domain: every input positive, the largest within 2^+-kFastReach, both
// gaps at least kFastGapFloor of the largest and both radii at least
// kDoublePairFloor of it. There, with the largest scaled into [1, 2) and
// u = 2^-53:
//   - each input splits exactly into a pair of doubles; the gaps
//     r1 + r2 - d and d - |r1 - r2| are formed from the six parts by exact
//     sums of the leading parts and one sum of the small ones (each at most
//     u of a length below 2), so they err by less than 2^-101 absolutely,
//     2^-85 relative to a gap of at least 2^-16; d + |r1 - r2| and
//     d + r1 + r2 have no cancellation and err by about 2^-104.
//   - the depths are products and quotients of these, within 2^-84.5; the
//     segment measure has a relative condition number below 2 in its depth,
//     and its fixed schedule errs by less than 2^-83 of it, so each segment
//     lies within 2^-82.2 of the exact lens's (see fast_segment.h), and the
//     fast sum, of two positive terms, within 2^-82 of the exact sum.
//   - the full evaluation, on gaps within 2^-120 and pairs of at least 106
//     bits, lies within 2^-90 of it.
// So the two sums differ by less than 2^-81.9 of the sum: kFastBound, 2^-78,
// covers it more than ten times over. The full evaluation's result is its sum rounded once to
// the extended real; the fast one returns its own rounding only where no
// rounding boundary (a midpoint between neighbouring extended reals) lies
// within the bound, so the two are the same; elsewhere (about 1 case in
// 4000) it gives nothing and the full evaluation runs.
constexpr int kFastReach = 960;               // the powers of two stay doubles
constexpr double kFastGapFloor = 0x1p-16;     // relative to the largest input
constexpr int kFastBoundExponent = -78;       // |fast sum - full sum| <= 2^-78 |fast sum|
constexpr Extended kDecisive = 1 - 0x1p-12L;  // of half a unit: 2^-13 is the bound, 2^-12 the check

// a + b - c for exact pairs, whatever cancels: the leading parts summed
// exactly, the small parts (at most u of each length) in one sum.
[[gnu::target("fma")]] lazy::Lazy2 SumLess(lazy::Lazy2 a, lazy::Lazy2 b, lazy::Lazy2 c) noexcept {
  const lazy::Lazy2 ab = lazy::Sum(a.hi, b.hi);
  const lazy::Lazy2 abc = lazy::Sum(ab.hi, -c.hi);
  return lazy::Normalised(lazy::Lazy2{abc.hi, abc.lo + (ab.lo + ((a.lo + b.lo) - c.lo))});
}

// The fast path's lens in scaled units: the exact inputs, the gaps and sums,
// and twice the area, and the power of two that scales back.
struct FastLensParts {
  Lazy r1, r2, d;
  Lazy outer, inner, wide, far;
  Lazy segments;  // twice the scaled area, normalised
  int exponent;   // the scaling: lengths times 2^-exponent
  Extended up;    // 2^exponent
};

// The gaps, the depths and the segments on lazy pairs, the two circles'
// side by side in the two lanes, without a branch (which circle is larger
// is taken by a blend).
[[gnu::target("fma"), gnu::flatten]] void FastSegments(FastLensParts& p) noexcept {
  using lazy::Lazy2;
  using lazy::Splat;
  const Lazy2 radii = lazy::Join(p.r1, p.r2);
  const auto second_larger = Splat(p.r2.hi) > Splat(p.r1.hi) ||
                             (Splat(p.r2.hi) == Splat(p.r1.hi) && Splat(p.r2.lo) > Splat(p.r1.lo));
  const Lazy2 ordered = lazy::Select(second_larger, radii, lazy::Join(p.r2, p.r1));
  const Lazy larger = lazy::Lane(ordered, 0), smaller = lazy::Lane(ordered, 1);
  // Lane by lane: [r1 + r2 - d, d + smaller - larger], [r1 + r2, larger - smaller]
  // and [d + r1 + r2, d + |r1 - r2|].
  const Lazy2 gaps =
      SumLess(lazy::Join(p.r1, p.d), lazy::Join(p.r2, smaller), lazy::Join(p.d, larger));
  const Lazy2 sum_diff =
      lazy::Add(lazy::Join(p.r1, larger), lazy::Join(p.r2, Lazy{-smaller.hi, -smaller.lo}));
  const Lazy2 far_wide = lazy::Add(Splat(p.d), sum_diff);
  p.outer = lazy::Lane(gaps, 0);
  p.inner = lazy::Lane(gaps, 1);
  p.far = lazy::Lane(far_wide, 0);
  p.wide = lazy::Lane(far_wide, 1);
  // The larger circle's depth takes the inner gap, the smaller one's d + |r1 - r2|
  // (for equal radii the two are the same): e for the depth, f for the rest.
  const Lazy2 inner_wide = lazy::Join(p.inner, p.wide), wide_inner = lazy::Join(p.wide, p.inner);
  const Lazy2 e = lazy::Select(second_larger, inner_wide, wide_inner);
  const Lazy2 f = lazy::Select(second_larger, wide_inner, inner_wide);
  const Lazy2 denominator = lazy::Scaled(lazy::Mul(Splat(p.d), radii), Splat(4));
  const lazy::Lanes reciprocal = 1 / denominator.hi;
  const Lazy2 v = lazy::DivBy(lazy::Mul(Splat(p.outer), e), denominator, reciprocal);
  const Lazy2 vbar = lazy::DivBy(lazy::Mul(f, Splat(p.far)), denominator, reciprocal);
  const Lazy2 segments =
      lazy::Mul(lazy::Mul(radii, radii), fast_segment::FastSegmentMeasure(v, vbar));
  p.segments = lazy::Normalised(lazy::Add(lazy::Lane(segments, 0), lazy::Lane(segments, 1)));
}

// An extended real's 64-bit significand and its unbiased exponent, read
// from its bits (no x87 step); `usable` only for a positive normal value.
struct ExtendedBits {
  std::uint64_t significand = 0;
  int exponent = 0;
  bool usable = false;
};
ExtendedBits BitsOf(Extended x) noexcept {
  ExtendedBits bits;
  std::memcpy(&bits.significand, &x, sizeof bits.significand);
  const int sign_and_exponent = SignAndBiasedExponent(x);  // the sign is bit 15
  bits.exponent = sign_and_exponent - kExtendedBias;
  bits.usable = sign_and_exponent > 0 && sign_and_exponent < kExtendedMaxBiased &&
                (bits.significand >> 63) != 0;
  return bits;
}

// The value times 2^-shift as the exact sum of two doubles built from its
// bits: its leading 53 bits and its last 11. The scaled exponent must lie
// within about +-900.
Lazy SplitScaled(const ExtendedBits& bits, int shift) noexcept {
  const int exponent = bits.exponent - shift;
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
  const std::uint64_t hi_bits =
      (static_cast<std::uint64_t>(exponent + 1023) << 52) | ((bits.significand >> 11) & kFraction);
  double hi = 0;
  std::memcpy(&hi, &hi_bits, sizeof hi);
  const double lo = static_cast<double>(bits.significand & 0x7ff) * DoublePower(exponent - 63);
  return {hi, lo};
}

// The fast path's lens, or false outside its domain (see above).
bool FastLensOf(Extended r1, Extended r2, Extended d, FastLensParts& parts) noexcept {
  const ExtendedBits b1 = BitsOf(r1), b2 = BitsOf(r2), bd = BitsOf(d);
  if (!(b1.usable && b2.usable && bd.usable)) return false;
  const int exponent = std::max({b1.exponent, b2.exponent, bd.exponent});
  if (exponent < -kFastReach || exponent > kFastReach) return false;
  // Radii below kDoublePairFloor of the largest, and a distance below the gap floor (the
  // inner gap is at most d), lie outside.
  constexpr int kRadiusFloor = -150, kDistanceFloor = -16;
  static_assert(kDoublePairFloor == 0x1p-150L && kFastGapFloor == 0x1p-16);
  if (b1.exponent - exponent < kRadiusFloor || b2.exponent - exponent < kRadiusFloor ||
      bd.exponent - exponent < kDistanceFloor) {
    return false;
  }
  if (!__builtin_cpu_supports("fma")) return false;
  parts.r1 = SplitScaled(b1, exponent);
  parts.r2 = SplitScaled(b2, exponent);
  parts.d = SplitScaled(bd, exponent);
  parts.exponent = exponent;
  parts.up = DoublePower(exponent);
  FastSegments(parts);
  return parts.outer.hi >= kFastGapFloor && parts.inner.hi >= kFastGapFloor;
}

// The area from the fast segments, rounded to the extended real from the
// bits of the normalised sum (no x87 step), where the rounding is decided:
// the sum's 53 leading bits and 11 more from its low part, in units of the
// extended real's last place, the rest at least 2^-13 of half a unit from a
// midpoint, and no power of two (whose unit below is half the one above)
// in reach.
[[gnu::target("fma")]] std::optional<Extended> RoundedArea(const FastLensParts& parts) noexcept {
  const Lazy sum = parts.segments;
  if (!(sum.hi > 0)) return std::nullopt;
  std::uint64_t hi_bits = 0;
  std::memcpy(&hi_bits, &sum.hi, sizeof hi_bits);
  const int e = DoubleExponent(sum.hi);
  const std::uint64_t leading =
      (hi_bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const double units = sum.lo * DoublePower(63 - e);  // exact: |units| <= 2^10
  const double whole = std::nearbyint(units);
  const double rest = units - whole;  // exact
  const std::uint64_t significand =
      (leading << 11) + static_cast<std::uint64_t>(static_cast<std::int64_t>(whole));
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  if (!(std::fabs(rest) < 0.5 * static_cast<double>(kDecisive) && significand > kTop)) {
    return std::nullopt;
  }
  // Half the sum, scaled back: 2^(e - 1 + 2 exponent), well inside the normal range.
  const auto sign_and_exponent =
      static_cast<std::uint16_t>(e - 1 + 2 * parts.exponent + kExtendedBias);
  Extended area = 0;
  std::memcpy(&area, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&area) + sizeof significand, &sign_and_exponent,
              sizeof sign_and_exponent);
  return area;
}

// A pair's rounding to the extended real and what it left off (hi - rounded
// is exact: the two lie within a factor 2 of each other), and whether that
// rounding is safe from every value within 2^-13 of half a unit of it: not
// a power of two (whose unit below is half the one above) and not within
// 2^-12 of half a unit from a midpoint.
struct Rounding {
  Extended rounded, rest;
  bool decided;
};
Rounding RoundingOf(Lazy x) noexcept {
  const Extended rounded = static_cast<Extended>(x.hi) + x.lo;
  const Extended rest = (static_cast<Extended>(x.hi) - rounded) + x.lo;
  const int e = DoubleExponent(x.hi);
  // Half a unit of `rounded` is 2^(e - 64).
  const bool decided = rounded > DoublePower(e) && rounded < DoublePower(e + 1) &&
                       std::fabs(rest) < DoublePower(e - 64) * kDecisive;
  return {rounded, rest, decided};
}

std::optional<Extended> FastAreaOf(Extended r1, Extended r2, Extended d) noexcept {
  FastLensParts parts;
  if (!FastLensOf(r1, r2, d, parts)) return std::nullopt;
  // The bound, 2^-78 of the sum, is below 2^(e + 1 - 78), a 2^-13 of half a unit.
  static_assert(kFastBoundExponent + 1 <= -64 - 13);
  return RoundedArea(parts);
}

// The accurate area in pairs of doubles where they reach, otherwise in
// pairs of extended reals; the fast area as asked.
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

enum class Parts { kArea, kAreaAndChord, kAll };

// The standard evaluation scales the inputs so that the largest is near 1;
// it holds every quantity of the lens in range while the other lengths and
// both gaps stay above 2^-kScaledReach of the largest (the segment areas
// then stay above about 2^-3 kScaledReach) and the scaling itself is a
// normal power of two. Elsewhere the wide evaluation takes over.
constexpr int kScaledReach = 2500;
// A circle's area pi r^2 is held by a pair of extended reals while r's
// exponent stays within this.
constexpr int kNestedReach = 8000;
constexpr int kScalingReach = 16000;

bool ScalingFits(Extended r1, Extended r2, const LensGaps& gaps, int exponent) noexcept {
  if (exponent < -kScalingReach || exponent > kScalingReach) return false;
  const Extended smaller = r1 < r2 ? r1 : r2;
  const Extended narrower = gaps.outer < gaps.inner ? gaps.outer : gaps.inner;
  const Extended least = smaller < narrower ? smaller : narrower;
  return BinaryExponent(least) - exponent >= -kScaledReach;
}

// A quarter of the angle an arc spans at its centre, whose tangent is
// sqrt(v / vbar): its arc tangent, or the tangent itself where it is so
// small that the two agree to the last bit.
constexpr int kTinyTangent = -40;  // below 2^-40, atan t = t (1 - t^2 / 3 + ...)

WidePair QuarterAngle(const WidePair& v, const WidePair& vbar) noexcept {
  const WidePair tangent = Sqrt(Div(v, vbar));
  if (tangent.e < kTinyTangent) return tangent;
  return WideOf(std::atan2(std::sqrt(WideValue(v)), std::sqrt(WideValue(vbar))));
}

// A wide result as an extended real; past the extended range a fault.
Extended Finished(const WidePair& a) {
  const Extended value = WideValue(a);
  return Checked(value);
}

// The lens without scaling, every quantity a wide pair: the gaps (formed
// exactly, the inputs' sum in range), the depths, the segments, the chord
// and the arcs.
LensSlopes WideLens(Extended r1, Extended r2, Extended d, Parts parts) {
  if (!std::isfinite(r1 + r2 + d)) {
    // The lengths overflow together only where the lens is too large for the
    // extended range: its outer gap is then at least a unit of the largest.
    throw ArithFault(FaultKind::kOverflow);
  }
  const ScaledLens s = MakeScaledLens(r1, r2, d);
  const WidePair outer = WideOf(s.outer), inner = WideOf(s.inner);
  const WidePair wide = WideOf(s.wide), far = WideOf(s.far);
  const WidePair wr1 = WideOf(r1), wr2 = WideOf(r2), wd = WideOf(d);
  const auto depth = [&](const WidePair& ri, bool larger) {
    const WidePair e = larger ? inner : wide, f = larger ? wide : inner;
    const WidePair denominator = Scaled(Mul(wd, ri), 4);
    return std::pair{Div(Mul(outer, e), denominator), Div(Mul(f, far), denominator)};
  };
  const auto [v1, vbar1] = depth(wr1, r1 >= r2);
  const auto [v2, vbar2] = depth(wr2, r2 >= r1);
  const WidePair sum = Add(Mul(Mul(wr1, wr1), SegmentMeasure(v1, vbar1)),
                           Mul(Mul(wr2, wr2), SegmentMeasure(v2, vbar2)));
  const WidePair area = Scaled(sum, 0.5L);
  LensSlopes result;
  result.area = Finished(area);
  // What rounding left off, where the area is normal (0 below that).
  if (std::fabs(result.area) >= std::numeric_limits<Extended>::min()) {
    result.area_low = WideValue(Add(area, WideOf(-result.area)));
  }
  if (parts == Parts::kArea) return result;
  result.chord = Finished(Div(Sqrt(Mul(Mul(outer, inner), Mul(wide, far))), wd));
  if (parts == Parts::kAreaAndChord) return result;
  result.arc1 = Finished(Scaled(Mul(wr1, QuarterAngle(v1, vbar1)), 4));
  result.arc2 = Finished(Scaled(Mul(wr2, QuarterAngle(v2, vbar2)), 4));
  return result;
}

// pi r^2 and what its rounding left off, for a finite r >= 0.
LensSlopes CircleArea(Extended r) {
  LensSlopes result;
  const int exponent = r > 0 ? BinaryExponent(r) : 0;
  if (exponent >= -kNestedReach && exponent <= kNestedReach) {  // pi r^2 is normal
    const Pair area = Mul(Pair{kPi, kPiLow}, TwoProduct(r, r));
    result.area = area.hi;
    result.area_low = area.lo;
  } else {
    const WidePair area = Mul(WideOf(Pair{kPi, kPiLow}), Mul(WideOf(r), WideOf(r)));
    result.area = Finished(area);
    if (std::fabs(result.area) >= std::numeric_limits<Extended>::min()) {
      result.area_low = WideValue(Add(area, WideOf(-result.area)));
    }
  }
  return result;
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
  const Pair sum = TwoSum(r1, r2);
  const Pair diff = r1 < r2 ? TwoSum(r2, -r1) : TwoSum(r1, -r2);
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

std::optional<Extended> FastIntersectArea(Extended r1, Extended r2, Extended d) noexcept {
  return FastAreaOf(r1, r2, d);
}

namespace {

AreaEnclosure Enclose(const FastLensParts& parts) noexcept {
  // The chord from the four factors' extended leads, as the full evaluation
  // forms them: its leads are its pairs' roundings, each within about 2^-120
  // of the exact factor, and ours are within 2^-86 of it, so where our
  // rounding is decided the two are the same. Where it is not (an exact
  // factor on a midpoint, as sums of extended reals often are), the lead
  // comes from the full evaluation's own pair arithmetic, on the same scaled
  // inputs up to a power of two, which scales every step exactly.
  const FastLensParts& lens = parts;
  const Extended s1 = static_cast<Extended>(lens.r1.hi) + lens.r1.lo;  // exact
  const Extended s2 = static_cast<Extended>(lens.r2.hi) + lens.r2.lo;
  const Extended sd = static_cast<Extended>(lens.d.hi) + lens.d.lo;
  const auto lead = [&](const Lazy& factor, auto&& full_pair) {
    const Rounding fast = RoundingOf(factor);
    return fast.decided ? fast.rounded : full_pair().hi;
  };
  const Extended outer = lead(lens.outer, [&] { return OuterGap(RadiusSum(s1, s2), sd); });
  const Extended inner =
      lead(lens.inner, [&] { return DistanceLess(sd, RadiusDifference(s1, s2)); });
  const Extended wide = lead(lens.wide, [&] { return DistancePlus(sd, RadiusDifference(s1, s2)); });
  const Extended far = lead(lens.far, [&] { return DistancePlus(sd, RadiusSum(s1, s2)); });
  const Extended heron = outer * inner * wide * far;
  const Extended up = parts.up;
  // The full sum lies within 2^-78 of ours, which is within 2^-64 of `rest`
  // of rounded + rest: 2^-77 of the rounding covers both.
  const Extended rounded = static_cast<Extended>(parts.segments.hi) + parts.segments.lo;
  const Extended rest = (static_cast<Extended>(parts.segments.hi) - rounded) + parts.segments.lo;
  const Extended half_up = up / 2;
  return AreaEnclosure{rounded * half_up * up, rest * half_up * up,
                       std::fabs(rounded) * 0x1p-77L * half_up * up, std::sqrt(heron) / sd * up};
}

}  // namespace

std::optional<AreaEnclosure> EnclosedLensWithChord(Extended r1, Extended r2, Extended d) noexcept {
  FastLensParts parts;
  if (!FastLensOf(r1, r2, d, parts)) return std::nullopt;
  return Enclose(parts);
}

Extended ExactIntersectArea(Extended r1, Extended r2, Extended d) {
  if (const std::optional<Extended> fast = FastAreaOf(r1, r2, d)) return *fast;
  return ComputeLens<Pair>(r1, r2, d, Parts::kArea).area;
}
