#include "geometry/exact_area.h"

#include <array>
#include <cmath>
#include <type_traits>

#include "numeric/arith_fault.h"
#include "numeric/checked.h"

namespace {

// A value carried as an unevaluated sum hi + lo with |lo| <= ulp(hi) / 2:
// about 128 bits, enough that the one rounding at the very end is the only
// one that shows. Every operation below is exact or errs by about 2^-120.
struct Pair {
  Extended hi = 0;
  Extended lo = 0;
};

Pair TwoSum(Extended a, Extended b) noexcept {
  const Extended sum = a + b;
  const Extended b_part = sum - a;
  return {sum, (a - (sum - b_part)) + (b - b_part)};
}

Pair Renormalised(Extended hi, Extended lo) noexcept {  // |hi| >= |lo|
  const Extended sum = hi + lo;
  return {sum, lo - (sum - hi)};
}

// Splits a 64-bit significand into two halves of 32 bits whose products are exact.
constexpr Extended kSplitter = 4294967297.0L;  // 2^32 + 1

Pair TwoProduct(Extended a, Extended b) noexcept {
  const Extended ta = kSplitter * a, tb = kSplitter * b;
  const Extended a_hi = ta - (ta - a), b_hi = tb - (tb - b);
  const Extended a_lo = a - a_hi, b_lo = b - b_hi;
  const Extended product = a * b;
  const Extended error = ((a_hi * b_hi - product) + a_hi * b_lo + a_lo * b_hi) + a_lo * b_lo;
  return {product, error};
}

Pair Add(Pair a, Pair b) noexcept {
  const Pair sum = TwoSum(a.hi, b.hi);
  return Renormalised(sum.hi, sum.lo + (a.lo + b.lo));
}

Pair Mul(Pair a, Pair b) noexcept {
  const Pair product = TwoProduct(a.hi, b.hi);
  return Renormalised(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

Pair Div(Pair a, Pair b) noexcept {
  const Extended q = a.hi / b.hi;
  const Pair back = Mul(b, Pair{q, 0});
  const Extended rest = (((a.hi - back.hi) - back.lo) + a.lo) / b.hi;
  return Renormalised(q, rest);
}

Pair Sqrt(Pair a) noexcept {
  const Extended root = std::sqrt(a.hi);
  if (root == 0) return {};
  const Pair square = TwoProduct(root, root);
  return Renormalised(root, (((a.hi - square.hi) - square.lo) + a.lo) / (2 * root));
}

Pair Scaled(Pair a, Extended power_of_two) noexcept {
  return {a.hi * power_of_two, a.lo * power_of_two};
}

// The same operations on plain extended reals, for the fast evaluation: one
// rounding each, so the result errs by a few units in the last place.
Extended Add(Extended a, Extended b) noexcept { return a + b; }
Extended Mul(Extended a, Extended b) noexcept { return a * b; }
Extended Div(Extended a, Extended b) noexcept { return a / b; }
Extended Sqrt(Extended a) noexcept { return std::sqrt(a); }
Extended Scaled(Extended a, Extended power_of_two) noexcept { return a * power_of_two; }

// Conversions between the two kinds of number.
template <class Number>
Number FromPair(Pair a) noexcept {
  if constexpr (std::is_same_v<Number, Pair>) {
    return a;
  } else {
    return a.hi + a.lo;
  }
}
Extended Lead(Pair a) noexcept { return a.hi; }
Extended Lead(Extended a) noexcept { return a; }
template <class Number>
Number Product(Extended a, Extended b) noexcept {
  if constexpr (std::is_same_v<Number, Pair>) {
    return TwoProduct(a, b);
  } else {
    return a * b;
  }
}

// Past this depth (in units of the circle's diameter) the segment measure
// halves its angle before the series takes over; below it the series
// converges to about 2^-80 of its value within kSeriesTail's terms.
constexpr Extended kSeriesLimit = 1.0L / 16;

// 4a - sin 4a = v^(3/2) * (32/3 + c1 v + c2 v^2 + ...) for sin^2 a = v, the
// Taylor series of the segment measure in the depth. The leading coefficient
// is carried as a pair, the small rest in plain extended precision.
constexpr Pair kLeadingTerm = {10.66666666666666666695579L, -2.891205793294678490686541e-19L};
constexpr std::array<Extended, 18> kSeriesTail = {
    -16.0L / 5,
    -4.0L / 7,
    -2.0L / 9,
    -5.0L / 44,
    -7.0L / 104,
    -7.0L / 160,
    -33.0L / 1088,
    -429.0L / 19456,
    -715.0L / 43008,
    -2431.0L / 188416,
    -4199.0L / 409600,
    -29393.0L / 3538944,
    -52003.0L / 7602176,
    -185725.0L / 32505856,
    -111435.0L / 23068672,
    -1938969.0L / 469762048,
    -17678835.0L / 4966055936,
    -21607465.0L / 6979321856,
};

// From v <= 1/2 the depth drops below kSeriesLimit after at most 2 halvings;
// the bound only guards against a v far above 1, which no caller passes.
constexpr int kMaxHalvings = 8;

// 2 pi, the measure of the whole circle.
constexpr Pair kFullMeasure = {2 * kPi, 2 * kPiLow};

template <class Number>
Number SeriesMeasure(Number v) noexcept {
  Extended tail = kSeriesTail.back();
  for (std::size_t i = kSeriesTail.size() - 1; i-- > 0;) tail = tail * Lead(v) + kSeriesTail[i];
  const Number poly = Add(FromPair<Number>(kLeadingTerm), Product<Number>(tail, Lead(v)));
  return Mul(Mul(v, Sqrt(v)), poly);
}

// The segment measure K = 4a - sin 4a of a circular segment whose half-angle
// at the centre is 2a, given v = sin^2 a (the segment's depth over the
// diameter) and vbar = cos^2 a (the rest of the diameter), each computed on
// its own so that neither loses digits to 1 - x. The segment's area is
// r^2 K / 2. Halving the angle gives K(a) = 2 K(a/2) + 8 v sqrt(v vbar), a
// sum of positive terms, with sin^2(a/2) = v / (2 (1 + sqrt vbar)) and
// cos^2(a/2) = (1 + sqrt vbar) / 2: no subtraction anywhere, so a segment as
// thin or as full as can be keeps its relative accuracy. A segment of more
// than half the circle is 2 pi less the rest, which leaves at least pi.
template <class Number>
Number SegmentMeasure(Number v, Number vbar) noexcept {
  if (Lead(v) > 0.5L) {  // more than half the circle: the whole less the rest
    return Add(FromPair<Number>(kFullMeasure), Scaled(SegmentMeasure(vbar, v), -1));
  }
  std::array<Number, kMaxHalvings> terms{};
  int count = 0;
  Extended weight = 1;
  while (Lead(v) > kSeriesLimit && count < kMaxHalvings) {
    terms[static_cast<std::size_t>(count++)] = Scaled(Mul(v, Sqrt(Mul(v, vbar))), 8 * weight);
    const Number one_plus_root = Add(FromPair<Number>(Pair{1, 0}), Sqrt(vbar));
    v = Div(v, Scaled(one_plus_root, 2));
    vbar = Scaled(one_plus_root, 0.5L);
    weight *= 2;
  }
  Number measure = Scaled(SeriesMeasure(v), weight);
  while (count > 0) measure = Add(measure, terms[static_cast<std::size_t>(--count)]);
  return measure;  // smallest terms first
}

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

// The lens area in scaled units, and the two depths.
template <class Number>
struct ScaledArea {
  Pair area;
  Depth<Number> depth1, depth2;
};
template <class Number>
ScaledArea<Number> AreaOf(const ScaledLens& s) noexcept {
  ScaledArea<Number> result;
  result.depth1 = DepthOf<Number>(s.r1, s.r2, s);
  result.depth2 = DepthOf<Number>(s.r2, s.r1, s);
  const Number sum =
      Add(Mul(Product<Number>(s.r1, s.r1), SegmentMeasure(result.depth1.v, result.depth1.vbar)),
          Mul(Product<Number>(s.r2, s.r2), SegmentMeasure(result.depth2.v, result.depth2.vbar)));
  if constexpr (std::is_same_v<Number, Pair>) {
    result.area = sum;
  } else {
    result.area = Pair{sum, 0};
  }
  return result;
}

void RequireValid(Extended r1, Extended r2, Extended d) {
  const bool valid =
      std::isfinite(r1) && std::isfinite(r2) && std::isfinite(d) && r1 >= 0 && r2 >= 0 && d >= 0;
  if (!valid) throw ArithFault(FaultKind::kInvalidOperation);
}

// The exponent that brings the largest input near 1.
int ScaleExponent(Extended r1, Extended r2, Extended d) noexcept {
  const Extended larger = r1 < r2 ? r2 : r1;
  return std::ilogb(larger < d ? d : larger);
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
    Checked(smaller *
            smaller);  // an overflow is a fault before the exact product turns it into NaN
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
  const Extended down = std::ldexp(1.0L, -exponent), up = std::ldexp(1.0L, exponent);
  const ScaledLens s = MakeScaledLens(r1 * down, r2 * down, d * down);
  const ScaledArea<Number> scaled = AreaOf<Number>(s);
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
  const Extended quarter1 =
      std::atan2(std::sqrt(Lead(scaled.depth1.v)), std::sqrt(Lead(scaled.depth1.vbar)));
  const Extended quarter2 =
      std::atan2(std::sqrt(Lead(scaled.depth2.v)), std::sqrt(Lead(scaled.depth2.vbar)));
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
