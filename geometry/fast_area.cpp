#include "geometry/fast_area.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "geometry/double_rounding.h"
#include "geometry/fast_segment.h"
#include "geometry/scaled_lens.h"
#include "numeric/extended_bits.h"
#include "numeric/lazy_pair.h"

namespace {

using lazy::Lazy;
using scaled_lens::DistanceLess;
using scaled_lens::DistancePlus;
using scaled_lens::kDoublePairFloor;
using scaled_lens::OuterGap;
using scaled_lens::RadiusDifference;
using scaled_lens::RadiusSum;

// Why the fast path's rounding is the full evaluation's. Its domain: every
// input positive, the largest within 2^+-kFastReach, both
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
// The same sum serves the double answers of the C API: it lies within
// 2^-82 of the exact sum (the area of the exact inputs, doubled and
// scaled), so within 2^-78 of itself, as geometry/double_rounding.h needs
// to round it to a double for certain or to leave it to the slow path.
// Double inputs enter as pairs with a zero low part, the very values the
// split of the same inputs as extended reals gives, so both share the bound.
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
};

// What the segments of one lens are worked out from, in two lanes (the
// two circles'): the radii, the distance and the outer gap and d + r1 + r2
// in both lanes, and e and f of the depths (see DepthOf in exact_area.cpp).
struct SegmentInputs {
  lazy::Lazy2 radii, d, outer, far, e, f;
};

// The gaps and sums on lazy pairs, without a branch (which circle is
// larger is taken by a blend).
[[gnu::target("fma"), gnu::flatten]] SegmentInputs GapsOf(FastLensParts& p) noexcept {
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
  return {radii,
          Splat(p.d),
          Splat(p.outer),
          Splat(p.far),
          lazy::Select(second_larger, inner_wide, wide_inner),
          lazy::Select(second_larger, wide_inner, inner_wide)};
}

// The segments r_i^2 K_i lane by lane, in lanes of any width (two for one
// lens, four for two): the depths and the segment measure.
template <class V>
[[gnu::target("fma")]] inline lazy::LazyOf<V> SegmentsIn(lazy::LazyOf<V> radii, lazy::LazyOf<V> d,
                                                         lazy::LazyOf<V> outer, lazy::LazyOf<V> far,
                                                         lazy::LazyOf<V> e,
                                                         lazy::LazyOf<V> f) noexcept {
  const lazy::LazyOf<V> denominator = lazy::Scaled(lazy::Mul(d, radii), lazy::Broadcast<V>(4));
  const V reciprocal = 1 / denominator.hi;
  const lazy::LazyOf<V> v = lazy::DivBy(lazy::Mul(outer, e), denominator, reciprocal);
  const lazy::LazyOf<V> vbar = lazy::DivBy(lazy::Mul(f, far), denominator, reciprocal);
  return lazy::Mul(lazy::Mul(radii, radii), fast_segment::FastSegmentMeasure(v, vbar));
}

// The lens's twice area from its two segments, normalised.
[[gnu::target("fma")]] inline Lazy SumOf(lazy::Lazy2 segments) noexcept {
  return lazy::Normalised(lazy::Add(lazy::Lane(segments, 0), lazy::Lane(segments, 1)));
}

// The gaps, the depths and the segments of one lens, the two circles' side
// by side in the two lanes.
[[gnu::target("fma"), gnu::flatten]] void FastSegments(FastLensParts& p) noexcept {
  const SegmentInputs in = GapsOf(p);
  p.segments = SumOf(SegmentsIn(in.radii, in.d, in.outer, in.far, in.e, in.f));
}

// The same for two lenses at once, in four lanes: the very operations of
// FastSegments in each lane, so the very same sums, for about the time of one.
[[gnu::target("fma"), gnu::flatten]] void FastSegmentsOfTwo(FastLensParts& p,
                                                            FastLensParts& q) noexcept {
  using lazy::Concat;
  const SegmentInputs a = GapsOf(p), b = GapsOf(q);
  const lazy::Lazy4 segments =
      SegmentsIn(Concat(a.radii, b.radii), Concat(a.d, b.d), Concat(a.outer, b.outer),
                 Concat(a.far, b.far), Concat(a.e, b.e), Concat(a.f, b.f));
  p.segments = SumOf(lazy::FirstHalf(segments));
  q.segments = SumOf(lazy::SecondHalf(segments));
}

// A split of an input as a lazy pair.
Lazy LazyOf(DoubleSplit split) noexcept { return {split.hi, split.lo}; }

// Whether inputs of these binary exponents lie in the domain (see above),
// and the largest exponent, by which the lengths are scaled.
bool InReach(int e1, int e2, int ed, int& exponent) noexcept {
  exponent = std::max({e1, e2, ed});
  if (exponent < -kFastReach || exponent > kFastReach) return false;
  // Radii below kDoublePairFloor of the largest, and a distance below the gap floor (the
  // inner gap is at most d), lie outside.
  constexpr int kRadiusFloor = -150, kDistanceFloor = -16;
  static_assert(kDoublePairFloor == 0x1p-150L && kFastGapFloor == 0x1p-16);
  if (e1 - exponent < kRadiusFloor || e2 - exponent < kRadiusFloor ||
      ed - exponent < kDistanceFloor) {
    return false;
  }
  return __builtin_cpu_supports("fma");
}

// Whether both gaps of the worked-out lens clear the floor.
bool GapsClear(const FastLensParts& parts) noexcept {
  return parts.outer.hi >= kFastGapFloor && parts.inner.hi >= kFastGapFloor;
}

// The scaled inputs of the fast path's lens, or false outside its domain (see above).
bool ScaledLensOf(Extended r1, Extended r2, Extended d, FastLensParts& parts) noexcept {
  const ExtendedBits b1 = BitsOf(r1), b2 = BitsOf(r2), bd = BitsOf(d);
  if (!(b1.usable && b2.usable && bd.usable)) return false;
  if (!InReach(b1.exponent, b2.exponent, bd.exponent, parts.exponent)) return false;
  parts.r1 = LazyOf(SplitScaled(b1, parts.exponent));
  parts.r2 = LazyOf(SplitScaled(b2, parts.exponent));
  parts.d = LazyOf(SplitScaled(bd, parts.exponent));
  return true;
}

// The same for double inputs, each scaled exactly into one double (the
// scaled lengths lie between 2^-150 and 2, all normal). Read from the bits,
// with no extended real on the way: a positive normal double has a biased
// exponent from 1 to 2046 and no sign bit.
bool ScaledLensOf(double r1, double r2, double d, FastLensParts& parts) noexcept {
  const std::uint64_t biased1 = DoubleBits(r1) >> 52, biased2 = DoubleBits(r2) >> 52,
                      biased_d = DoubleBits(d) >> 52;
  const auto normal = [](std::uint64_t biased) { return biased >= 1 && biased <= 2046; };
  if (!(normal(biased1) && normal(biased2) && normal(biased_d))) return false;
  if (!InReach(DoubleExponent(r1), DoubleExponent(r2), DoubleExponent(d), parts.exponent))
    return false;
  const double down = DoublePower(-parts.exponent);
  parts.r1 = {r1 * down, 0};
  parts.r2 = {r2 * down, 0};
  parts.d = {d * down, 0};
  return true;
}

// The fast path's lens, or false outside its domain.
template <class Real>
bool FastLensOf(Real r1, Real r2, Real d, FastLensParts& parts) noexcept {
  if (!ScaledLensOf(r1, r2, d, parts)) return false;
  FastSegments(parts);
  return GapsClear(parts);
}

// The double answer from a worked-out lens. The fast sum lies within 2^-78
// of itself of the exact sum, twice the scaled area (see above), as
// DecidedDouble asks; the area is half of it times 2^(2 exponent).
std::optional<double> DoubleAnswer(const FastLensParts& parts) noexcept {
  static_assert(kFastBoundExponent <= -78);
  return DecidedDouble(parts.segments.hi, parts.segments.lo, 2 * parts.exponent - 1);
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
  const std::uint64_t hi_bits = DoubleBits(sum.hi);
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
  return ExtendedFromBits(significand,
                          static_cast<std::uint16_t>(e - 1 + 2 * parts.exponent + kExtendedBias));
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
  const Extended up = DoublePower(parts.exponent);
  // The full sum lies within 2^-78 of ours, which is within 2^-64 of `rest`
  // of rounded + rest: 2^-77 of the rounding covers both.
  const Extended rounded = static_cast<Extended>(parts.segments.hi) + parts.segments.lo;
  const Extended rest = (static_cast<Extended>(parts.segments.hi) - rounded) + parts.segments.lo;
  const Extended half_up = up / 2;
  return AreaEnclosure{rounded * half_up * up, rest * half_up * up,
                       std::fabs(rounded) * 0x1p-77L * half_up * up, std::sqrt(heron) / sd * up};
}

}  // namespace

std::optional<Extended> FastIntersectArea(Extended r1, Extended r2, Extended d) noexcept {
  FastLensParts parts;
  if (!FastLensOf(r1, r2, d, parts)) return std::nullopt;
  // The bound, 2^-78 of the sum, is below 2^(e + 1 - 78), a 2^-13 of half a unit.
  static_assert(kFastBoundExponent + 1 <= -64 - 13);
  return RoundedArea(parts);
}

std::optional<AreaEnclosure> EnclosedLensWithChord(Extended r1, Extended r2, Extended d) noexcept {
  FastLensParts parts;
  if (!FastLensOf(r1, r2, d, parts)) return std::nullopt;
  return Enclose(parts);
}

std::optional<double> FastRoundedArea(double r1, double r2, double d) noexcept {
  FastLensParts parts;
  if (!FastLensOf(r1, r2, d, parts)) return std::nullopt;
  return DoubleAnswer(parts);
}

std::array<std::optional<double>, 2> FastRoundedAreas(const DoubleLens& first,
                                                      const DoubleLens& second) noexcept {
  FastLensParts p, q;
  if (!(ScaledLensOf(first.r1, first.r2, first.d, p) &&
        ScaledLensOf(second.r1, second.r2, second.d, q))) {
    return {FastRoundedArea(first.r1, first.r2, first.d),
            FastRoundedArea(second.r1, second.r2, second.d)};
  }
  FastSegmentsOfTwo(p, q);
  const auto answer = [](const FastLensParts& parts) {
    return GapsClear(parts) ? DoubleAnswer(parts) : std::nullopt;
  };
  return {answer(p), answer(q)};
}
