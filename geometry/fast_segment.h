// The segment measure of segment_measure.h on lazy pairs of doubles, for
// the two segments of a lens at once (one in each lane), with one fixed
// schedule for every depth: no branch depends on the lens, and the whole
// costs little more than the same steps in plain doubles. For the exact
// area's fast path, which proves its rounding from the error bound below.
//
// The schedule: a segment of more than half the circle is 2 pi less the
// rest; then the angle is halved once (a depth v <= 1/2 drops below 0.1465);
// then the series of segment_measure.h carried on to 27 terms, its first
// seven tail coefficients as pairs, the rest in doubles.
//
// Error against the exact measure of the given depths, relative: the steps
// on pairs (about 40, each within 2^-98, all but the last on positive
// terms) 2^-92; the tail in doubles from its eighth coefficient on, whose
// terms stay below 2^-31 of the measure, 2^-83.5; the series cut after its
// 28th term, below 2^-90. In all below 2^-83. The measure's condition in
// its depth is below 2, so depths within 2^-84.5 of exact add at most
// 2^-83.5: within 2^-82.2 of the measure of the exact depths.
//
// Each lane is worked out alone, by the same operations in any width of
// lanes (V: lazy::Lanes or lazy::Lanes4), so its result is the same bits.
//
//   FastSegmentMeasure(Splat({0.5, 0}), Splat({0.5, 0})) -> pi in both lanes, to about 2^-100
#pragma once

#include <array>
#include <cstddef>

#include "geometry/segment_measure.h"
#include "numeric/lazy_pair.h"

namespace fast_segment {

using lazy::Lazy;
using lazy::LazyOf;

// The series' coefficients, 4a - sin 4a = v^(3/2) (c0 + c1 v + c2 v^2 + ...):
// 4a - sin 4a = 16 integral of sqrt(u (1 - u)) du from 0 to v, so
// c_k = 32 b_k / (2k + 3) with b_0 = 1 and b_k = b_(k-1) (2k - 3) / (2k).
// Past one halving v <= 0.1465, where the term of c_k lies below
// 2^(-3.1 k + 0.5) of the measure: kTerms terms leave less than 2^-90.
constexpr std::size_t kTerms = 27;
constexpr std::array<Extended, kTerms + 1> kCoefficients = [] {
  std::array<Extended, kTerms + 1> c{};
  Extended b = 1;
  for (std::size_t k = 0; k <= kTerms; ++k) {
    if (k > 0) b = b * static_cast<Extended>(2 * static_cast<int>(k) - 3) / (2 * k);
    c[k] = 32 * b / (2 * k + 3);
  }
  return c;
}();

// A pair of extended reals as a pair of doubles, to about 2^-106.
constexpr Lazy FromPair(pairs::Pair p) noexcept {
  const double hi = static_cast<double>(p.hi);
  return {hi, static_cast<double>((p.hi - hi) + p.lo)};
}

// The first seven after c0 are carried as pairs: those the full evaluation
// carries as pairs (c1 to c5) from their exact ratios, to about 2^-106, and
// c6, c7 (whose terms stay below 2^-24 of the measure) from the extended
// values, to about 2^-63. The rest, below 2^-31 of it, in doubles.
constexpr std::size_t kPrecise = 7;
constexpr std::array<Lazy, kPrecise> kPreciseTail = [] {
  std::array<Lazy, kPrecise> tail{};
  for (std::size_t i = 0; i < kPrecise; ++i) {
    tail[i] = i < segment::kPreciseTail.size() ? segment::PairOf<Lazy>(segment::kPreciseTail[i])
                                               : FromPair({kCoefficients[i + 1], 0});
  }
  return tail;
}();
constexpr std::size_t kDoubleTerms = kTerms - kPrecise;

constexpr Lazy kLeading = FromPair(segment::kLeadingTerm);
constexpr Lazy kTwoPi = FromPair(segment::kFullMeasure);

constexpr std::array<double, kDoubleTerms> kDoubleTail = [] {
  std::array<double, kDoubleTerms> tail{};
  for (std::size_t i = 0; i < kDoubleTerms; ++i) {
    tail[i] = static_cast<double>(kCoefficients[kPrecise + 1 + i]);
  }
  return tail;
}();

// The series measure v^(3/2) (c0 + c1 v + c2 v^2 + ...) from x = sqrt(v),
// v <= 0.1465.
template <class V>
[[gnu::target("fma")]] inline LazyOf<V> SeriesMeasure(LazyOf<V> x) noexcept {
  const LazyOf<V> v = lazy::Mul(x, x);
  // The doubles' part c8 + c9 v + ... by Estrin's scheme.
  std::array<V, kDoubleTerms> a{};
#pragma GCC unroll 32
  for (std::size_t i = 0; i < kDoubleTerms; ++i) a[i] = lazy::Broadcast<V>(kDoubleTail[i]);
  V power = v.hi;
#pragma GCC unroll 8
  for (std::size_t count = kDoubleTerms; count > 1; count = (count + 1) / 2) {
#pragma GCC unroll 32
    for (std::size_t i = 0; 2 * i < count; ++i) {
      a[i] = 2 * i + 1 < count ? lazy::FusedMulAdd(a[2 * i + 1], power, a[2 * i]) : a[2 * i];
    }
    power *= power;
  }
  const V tail = a[0];
  // Then c1 + c2 v + ... + c7 v^6 on pairs, by Estrin's scheme too (every
  // term has the sign of c1 and at most a sixth of the one before it, so
  // each sum adds a smaller term), while the doubles' part is still on its
  // way: it joins last, times v^7.
  std::array<LazyOf<V>, kPrecise + 1> c{};  // c[k] is c_k; c[0] is not used
#pragma GCC unroll 8
  for (std::size_t k = 1; k <= kPrecise; ++k) c[k] = lazy::Broadcast<V>(kPreciseTail[k - 1]);
  const LazyOf<V> v2 = lazy::Mul(v, v), v4 = lazy::Mul(v2, v2);
  const LazyOf<V> v7 = lazy::Mul(lazy::Mul(v, v2), v4);
  const LazyOf<V> low = lazy::AddSmaller(lazy::AddSmaller(c[1], lazy::Mul(c[2], v)),
                                         lazy::Mul(lazy::AddSmaller(c[3], lazy::Mul(c[4], v)), v2));
  const LazyOf<V> high =
      lazy::AddSmaller(lazy::AddSmaller(c[5], lazy::Mul(c[6], v)), lazy::Mul(c[7], v2));
  const LazyOf<V> precise = lazy::AddSmaller(low, lazy::Mul(high, v4));
  const LazyOf<V> rest = lazy::AddSmaller(precise, lazy::Mul(v7, tail));
  const LazyOf<V> poly = lazy::AddSmaller(lazy::Broadcast<V>(kLeading), lazy::Mul(rest, v));
  return lazy::Mul(lazy::Mul(x, v), poly);
}

// The measure K = 4a - sin 4a from v = sin^2 a and vbar = cos^2 a, as
// segment::SegmentMeasure, on the fixed schedule above. It works on
// x = sin a and y = cos a, so each halving takes one square root and one
// division: K(a) = 2 K(a/2) + 8 x^3 y, cos(a/2) = sqrt((1 + y) / 2),
// sin(a/2) = x / (2 cos(a/2)).
template <class V>
[[gnu::target("fma")]] inline LazyOf<V> FastSegmentMeasure(LazyOf<V> v, LazyOf<V> vbar) noexcept {
  const auto more_than_half = v.hi > lazy::Broadcast<V>(0.5);
  const LazyOf<V> depth = lazy::Select(more_than_half, v, vbar);
  const LazyOf<V> rest = lazy::Select(more_than_half, vbar, v);
  // Both square roots' low parts from one division: 1 / (2 x) = 2 y / (4 x y).
  const V root_v = lazy::SquareRoot(depth.hi), root_vbar = lazy::SquareRoot(rest.hi);
  const V quarter = 1 / (4 * root_v * root_vbar);
  LazyOf<V> x = lazy::SqrtBy(depth, root_v, 2 * root_vbar * quarter);
  LazyOf<V> y = lazy::SqrtBy(rest, root_vbar, 2 * root_v * quarter);
  // One halving.
  const LazyOf<V> term =
      lazy::Scaled(lazy::Mul(lazy::Mul(x, lazy::Mul(x, x)), y), lazy::Broadcast<V>(8));
  const LazyOf<V> half =
      lazy::Scaled(lazy::AddSmaller(lazy::Broadcast<V>(Lazy{1, 0}), y), lazy::Broadcast<V>(0.5));
  const V root = lazy::SquareRoot(half.hi);
  const V half_reciprocal = 0.5 / root;  // 1 / (2 cos(a/2))
  y = lazy::SqrtBy(half, root, half_reciprocal);
  x = lazy::DivBy(x, lazy::Scaled(y, lazy::Broadcast<V>(2)), half_reciprocal);
  // K(a) = 2 K(a/2) + T, both terms positive.
  const LazyOf<V> measure = lazy::Add(lazy::Scaled(SeriesMeasure(x), lazy::Broadcast<V>(2)), term);
  // More than half: 2 pi - K, which is at least pi.
  const LazyOf<V> rest_of_circle =
      lazy::AddSmaller(lazy::Broadcast<V>(kTwoPi), LazyOf<V>{-measure.hi, -measure.lo});
  return lazy::Select(more_than_half, measure, rest_of_circle);
}

}  // namespace fast_segment
