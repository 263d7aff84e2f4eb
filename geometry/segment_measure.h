// The measure of a circular segment from its depth alone, in any kind of
// number of the pair arithmetic: the heart of the exact lens, in pairs of
// doubles or of extended reals and in plain extended reals
// (geometry/exact_area.cpp), and in wide pairs (geometry/wide_lens.cpp); its
// fast path carries the same series on lazy pairs (geometry/fast_segment.h).
// The double-precision lens of the solvers' first phase has fitted polynomials of its
// own (geometry/rough_lens.cpp).
//
//   SegmentMeasure(0.5, 0.5)   -> pi (a half circle: 4a - sin 4a at a = pi/4)
//   SegmentMeasure(v, 1 - v)   -> about (32/3) v^(3/2) for a thin segment
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "numeric/extended.h"
#include "numeric/pair_arithmetic.h"

namespace segment {

using namespace pairs;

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
// last bits (the tail times v reaches 1/50 of the leading term, and its fourth
// and fifth terms 2^-22 and 2^-27 of it at v = 1/16), so a pair of doubles
// takes them as pairs, exact to about 2^-106: -16/5, -4/7, -2/9, -5/44 and
// -7/104. The doubles' part from the sixth on then errs by below 2^-82 of
// the measure.
struct Rational {
  int numerator, denominator;
};
constexpr std::array<Rational, 5> kPreciseTail = {
    {{-16, 5}, {-4, 7}, {-2, 9}, {-5, 44}, {-7, 104}}};

template <class Number>
constexpr Number PairOf(Rational q) noexcept {
  const Extended value = static_cast<Extended>(q.numerator) / q.denominator;
  const double hi = static_cast<double>(value);
  // hi * denominator has at most 60 bits, so the remainder is exact.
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
  // The tail's polynomial by Estrin's scheme: pairs of terms, then pairs of
  // pairs with the square of the power, and so on, so that its steps run
  // side by side instead of one after another.
  constexpr std::size_t n = terms.size() - precise;
  std::array<Real, n> a{};
  for (std::size_t i = 0; i < n; ++i) a[i] = terms[precise + i];
  Real power = Lead(v);
  for (std::size_t count = n; count > 1; count = (count + 1) / 2) {
    for (std::size_t i = 0; 2 * i < count; ++i) {
      a[i] = 2 * i + 1 < count ? a[2 * i] + a[2 * i + 1] * power : a[2 * i];
    }
    power *= power;
  }
  const Real tail = a[0];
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

}  // namespace segment
