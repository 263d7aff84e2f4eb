#include "geometry/exact_area.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <type_traits>
#include <utility>

#include "numeric/arith_fault.h"
#include "numeric/checked.h"

namespace {

// A value carried as an unevaluated sum hi + lo with |lo| <= ulp(hi) / 2:
// in extended reals about 128 bits, enough that the one rounding at the very
// end is the only one that shows; in doubles about 106 bits, which still
// leave the area within 2^-80 and run in the vector unit, several times
// faster than the x87 operations of extended reals. Every operation below is
// exact or errs by about 2^-100 (doubles) or 2^-120 (extended).
// kFused marks pairs of doubles whose exact products come from the fused
// multiply-add instruction, on processors that have it.
template <class Real, bool kFused = false>
struct TwoPart {
  Real hi = 0;
  Real lo = 0;
};
using Pair = TwoPart<Extended>;
using DoublePair = TwoPart<double>;
using FusedPair = TwoPart<double, true>;

template <class Number>
constexpr bool kIsPairOfDoubles =
    std::is_same_v<Number, DoublePair> || std::is_same_v<Number, FusedPair>;
template <class Number>
constexpr bool kFusedOf = std::is_same_v<Number, FusedPair>;

template <bool kFused = false, class Real>
constexpr TwoPart<Real, kFused> TwoSum(Real a, Real b) noexcept {
  const Real sum = a + b;
  const Real b_part = sum - a;
  return {sum, (a - (sum - b_part)) + (b - b_part)};
}

template <bool kFused = false, class Real>
constexpr TwoPart<Real, kFused> Renormalised(Real hi, Real lo) noexcept {  // |hi| >= |lo|
  const Real sum = hi + lo;
  return {sum, lo - (sum - hi)};
}

// Splits a significand into two halves whose products are exact: 2^32 + 1
// for the 64 bits of an extended real, 2^27 + 1 for the 53 of a double.
template <class Real>
constexpr Real kSplitter =
    static_cast<Real>((1ULL << ((std::numeric_limits<Real>::digits + 1) / 2)) + 1);

template <bool kFused = false, class Real>
TwoPart<Real, kFused> TwoProduct(Real a, Real b) noexcept {
  if constexpr (kFused) {
    const Real product = a * b;
    return {product, std::fma(a, b, -product)};
  }
  const Real ta = kSplitter<Real> * a, tb = kSplitter<Real> * b;
  const Real a_hi = ta - (ta - a), b_hi = tb - (tb - b);
  const Real a_lo = a - a_hi, b_lo = b - b_hi;
  const Real product = a * b;
  const Real error = ((a_hi * b_hi - product) + a_hi * b_lo + a_lo * b_hi) + a_lo * b_lo;
  return {product, error};
}

template <class Real, bool kFused>
TwoPart<Real, kFused> Add(TwoPart<Real, kFused> a, TwoPart<Real, kFused> b) noexcept {
  const TwoPart<Real> sum = TwoSum(a.hi, b.hi);
  return Renormalised<kFused>(sum.hi, sum.lo + (a.lo + b.lo));
}

template <class Real, bool kFused>
TwoPart<Real, kFused> Mul(TwoPart<Real, kFused> a, TwoPart<Real, kFused> b) noexcept {
  const TwoPart<Real, kFused> product = TwoProduct<kFused>(a.hi, b.hi);
  return Renormalised<kFused>(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

template <class Real, bool kFused>
TwoPart<Real, kFused> Div(TwoPart<Real, kFused> a, TwoPart<Real, kFused> b) noexcept {
  const Real q = a.hi / b.hi;
  const TwoPart<Real, kFused> back = Mul(b, TwoPart<Real, kFused>{q, 0});
  const Real rest = (((a.hi - back.hi) - back.lo) + a.lo) / b.hi;
  return Renormalised<kFused>(q, rest);
}

template <class Real, bool kFused>
TwoPart<Real, kFused> Sqrt(TwoPart<Real, kFused> a) noexcept {
  const Real root = std::sqrt(a.hi);
  if (root == 0) return {};
  const TwoPart<Real, kFused> square = TwoProduct<kFused>(root, root);
  return Renormalised<kFused>(root, (((a.hi - square.hi) - square.lo) + a.lo) / (2 * root));
}

template <class Real, bool kFused>
TwoPart<Real, kFused> Scaled(TwoPart<Real, kFused> a,
                             std::type_identity_t<Real> power_of_two) noexcept {
  return {a.hi * power_of_two, a.lo * power_of_two};
}

// The same operations on plain reals, for the fast evaluation (extended
// reals) and the rough one (doubles): one rounding each, so the result errs
// by a few units in the last place.
template <class Real>
concept PlainReal = std::is_floating_point_v<Real>;
template <PlainReal Real>
Real Add(Real a, Real b) noexcept {
  return a + b;
}
template <PlainReal Real>
Real Mul(Real a, Real b) noexcept {
  return a * b;
}
template <PlainReal Real>
Real Div(Real a, Real b) noexcept {
  return a / b;
}
template <PlainReal Real>
Real Sqrt(Real a) noexcept {
  return std::sqrt(a);
}
template <PlainReal Real>
Real Scaled(Real a, std::type_identity_t<Real> power_of_two) noexcept {
  return a * power_of_two;
}

// The real type each kind of number is made of.
template <class Number>
struct BaseOf {
  using type = Number;
};
template <class Real, bool kFused>
struct BaseOf<TwoPart<Real, kFused>> {
  using type = Real;
};
template <class Number>
using Base = typename BaseOf<Number>::type;

// Conversions between the kinds of number. An extended pair becomes a pair
// of doubles within about 2^-106 of it.
template <class Number>
constexpr Number FromPair(Pair a) noexcept {
  if constexpr (std::is_same_v<Number, Pair>) {
    return a;
  } else if constexpr (kIsPairOfDoubles<Number>) {
    const double hi = static_cast<double>(a.hi);
    return {hi, static_cast<double>((a.hi - hi) + a.lo)};
  } else {
    return static_cast<Number>(a.hi + a.lo);
  }
}
template <class Number>
Pair ToPair(Number a) noexcept {
  if constexpr (std::is_same_v<Number, Pair>) {
    return a;
  } else if constexpr (kIsPairOfDoubles<Number>) {
    return TwoSum(static_cast<Extended>(a.hi), static_cast<Extended>(a.lo));
  } else {
    return {a, 0};
  }
}
template <class Real, bool kFused>
Real Lead(TwoPart<Real, kFused> a) noexcept {
  return a.hi;
}
template <PlainReal Real>
Real Lead(Real a) noexcept {
  return a;
}
// The value to extended precision, for the arcs.
template <class Number>
Extended ExtendedValue(Number a) noexcept {
  if constexpr (kIsPairOfDoubles<Number>) {
    return static_cast<Extended>(a.hi) + a.lo;
  } else {
    return Lead(a);
  }
}
// The exact product of two extended reals, or its rounding to the number's precision.
template <class Number>
Number Product(Extended a, Extended b) noexcept {
  if constexpr (std::is_same_v<Number, Pair>) {
    return TwoProduct(a, b);
  } else if constexpr (kIsPairOfDoubles<Number>) {
    return Mul(FromPair<Number>({a, 0}), FromPair<Number>({b, 0}));
  } else {
    return a * b;
  }
}
// A base-precision value times the lead of a number.
template <class Number>
Number ProductWithLead(Base<Number> a, Number b) noexcept {
  if constexpr (PlainReal<Number>) {
    return a * b;
  } else {
    return TwoProduct<kFusedOf<Number>>(a, Lead(b));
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

// The constants in each kind of number, converted once.
template <class Number>
constexpr Number kLeadingIn = FromPair<Number>(kLeadingTerm);
template <class Number>
constexpr Number kFullMeasureIn = FromPair<Number>(kFullMeasure);
template <class Number>
constexpr Number kOneIn = FromPair<Number>(Pair{1, 0});

// The tail's coefficients in the number's own base.
template <class Real>
constexpr std::array<Real, kSeriesTail.size()> kSeriesTailIn = [] {
  std::array<Real, kSeriesTail.size()> tail{};
  for (std::size_t i = 0; i < tail.size(); ++i) tail[i] = static_cast<Real>(kSeriesTail[i]);
  return tail;
}();

// A double carries the tail's first coefficients too coarsely for the area's
// last bits (the tail times v reaches 1/50 of the leading term), so a pair of
// doubles takes them as pairs, exact to about 2^-106: -16/5, -4/7, -2/9.
struct Rational {
  int numerator, denominator;
};
constexpr std::array<Rational, 3> kPreciseTail = {{{-16, 5}, {-4, 7}, {-2, 9}}};

template <class Number>
constexpr Number PairOf(Rational q) noexcept {
  const Extended value = static_cast<Extended>(q.numerator) / q.denominator;
  const double hi = static_cast<double>(value);
  // hi * denominator has at most 57 bits, so the remainder is exact.
  const Extended rest = (q.numerator - static_cast<Extended>(hi) * q.denominator) / q.denominator;
  return {hi, static_cast<double>(rest)};
}

template <class Number>
constexpr std::size_t kPreciseTerms = kIsPairOfDoubles<Number> ? kPreciseTail.size() : 0;

template <class Number>
Number SeriesMeasure(Number v) noexcept {
  using Real = Base<Number>;
  constexpr std::size_t precise = kPreciseTerms<Number>;
  const std::array<Real, kSeriesTail.size()>& terms = kSeriesTailIn<Real>;
  Real tail = terms.back();
  for (std::size_t i = terms.size() - 1; i-- > precise;) tail = tail * Lead(v) + terms[i];
  Number rest = ProductWithLead(tail, v);  // v times the tail from `precise` on
  for (std::size_t i = precise; i-- > 0;) {
    if constexpr (precise > 0) rest = Mul(Add(PairOf<Number>(kPreciseTail[i]), rest), v);
  }
  const Number poly = Add(kLeadingIn<Number>, rest);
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
  using Real = Base<Number>;
  const bool more_than_half = Lead(v) > Real{0.5};  // then the whole less the rest
  if (more_than_half) std::swap(v, vbar);
  std::array<Number, kMaxHalvings> terms{};
  int count = 0;
  Real weight = 1;
  while (Lead(v) > static_cast<Real>(kSeriesLimit) && count < kMaxHalvings) {
    terms[static_cast<std::size_t>(count++)] = Scaled(Mul(v, Sqrt(Mul(v, vbar))), 8 * weight);
    const Number one_plus_root = Add(kOneIn<Number>, Sqrt(vbar));
    v = Div(v, Scaled(one_plus_root, 2));
    vbar = Scaled(one_plus_root, Real{0.5});
    weight *= 2;
  }
  Number measure = Scaled(SeriesMeasure(v), weight);
  while (count > 0)
    measure = Add(measure, terms[static_cast<std::size_t>(--count)]);  // smallest first
  return more_than_half ? Add(kFullMeasureIn<Number>, Scaled(measure, -1)) : measure;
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

// The layout of an extended real: the significand with its explicit leading
// bit, then the sign and the biased exponent.
struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t sign_and_exponent;
  std::uint16_t padding[3];
};
static_assert(sizeof(ExtendedBits) == sizeof(Extended));
constexpr int kExtendedBias = 16383;

// 2^exponent, built from its bits where it is a normal extended real (a
// library call otherwise): the scaling runs on every evaluation.
Extended PowerOfTwo(int exponent) noexcept {
  if (exponent <= -kExtendedBias || exponent > kExtendedBias) return std::ldexp(1.0L, exponent);
  return std::bit_cast<Extended>(ExtendedBits{
      std::uint64_t{1} << 63, static_cast<std::uint16_t>(kExtendedBias + exponent), {}});
}

// ilogb(x) for a positive x, read from the bits where x is normal.
int Exponent(Extended x) noexcept {
  const ExtendedBits bits = std::bit_cast<ExtendedBits>(x);
  const int biased = bits.sign_and_exponent & 0x7fff;
  if (biased == 0 || biased == 0x7fff) return std::ilogb(x);  // subnormal, zero or not finite
  return biased - kExtendedBias;
}

// The exponent that brings the largest input near 1.
int ScaleExponent(Extended r1, Extended r2, Extended d) noexcept {
  const Extended larger = r1 < r2 ? r2 : r1;
  return Exponent(larger < d ? d : larger);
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

LensSlopes ExactLensArea(Extended r1, Extended r2, Extended d) {
  return ComputeLens<Pair>(r1, r2, d, Parts::kArea);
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

namespace {

// The rough lens: the same depths and segment measures in plain doubles;
// the arcs' quarter angles (two arc tangents) only when asked for.
RoughLensSlopes ComputeRoughLens(double r1, double r2, double d, bool with_arcs) noexcept {
  RoughLensSlopes result;
  const double sum = r1 + r2, diff = std::fabs(r1 - r2);
  const double outer = sum - d, inner = d - diff;
  if (r1 <= 0 || r2 <= 0 || outer <= 0) return result;
  if (inner <= 0) {
    const double smaller = r2 < r1 ? r2 : r1;
    result.area = std::numbers::pi * smaller * smaller;
    (r2 < r1 ? result.arc2 : result.arc1) = 2 * std::numbers::pi * smaller;
    return result;
  }
  const double wide = d + diff, far = d + sum;
  // Circle i's depth over its diameter, v, and the rest, vbar, as in DepthOf;
  // the centre lies ri cos 2a = ri (vbar - v) from the chord.
  struct Side {
    double v, vbar, offset;
  };
  const auto side = [&](double ri, double rj) {
    const double e = ri >= rj ? inner : wide, f = ri >= rj ? wide : inner;
    const double denominator = 4 * d * ri;
    const double v = outer * e / denominator, vbar = f * far / denominator;
    return Side{v, vbar, ri * (vbar - v)};
  };
  const Side side1 = side(r1, r2), side2 = side(r2, r1);
  result.area = (r1 * r1 * SegmentMeasure(side1.v, side1.vbar) +
                 r2 * r2 * SegmentMeasure(side2.v, side2.vbar)) /
                2;
  result.chord = std::sqrt(outer * inner * wide * far) / d;
  result.chord_slope = -4 * side1.offset * side2.offset / (d * result.chord);
  if (with_arcs) {
    result.arc1 = 4 * r1 * std::atan2(std::sqrt(side1.v), std::sqrt(side1.vbar));
    result.arc2 = 4 * r2 * std::atan2(std::sqrt(side2.v), std::sqrt(side2.vbar));
  }
  return result;
}

}  // namespace

RoughLensSlopes RoughLens(double r1, double r2, double d) noexcept {
  return ComputeRoughLens(r1, r2, d, true);
}

RoughLensSlopes RoughLensWithChord(double r1, double r2, double d) noexcept {
  return ComputeRoughLens(r1, r2, d, false);
}
