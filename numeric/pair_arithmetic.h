// Pairs of numbers: a value carried as the unevaluated sum of two reals of
// one type, for about twice that type's precision, with the operations the
// lens needs. Each operation is exact or errs by a few units of the pair's
// last place; the plain-real overloads round once, so one template serves
// both the careful and the quick evaluation.
//
//   TwoSum(1.0, 0x1p-60)       -> {1, 0x1p-60}   (the exact sum, unrounded)
//   TwoProduct(kPi, kPi)       -> hi + lo the exact square of kPi
//   Sqrt(DoublePair{2, 0})     -> sqrt(2) to about 2^-104
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "numeric/extended.h"
#include "numeric/extended_bits.h"

namespace pairs {

// A value carried as an unevaluated sum hi + lo with |lo| <= ulp(hi) / 2:
// in extended reals about 128 bits; in doubles about 106 bits, which run in
// the vector unit, several times faster than the x87 operations of extended
// reals. Every operation below is exact or errs by about 2^-100 (doubles) or
// 2^-120 (extended).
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

// A pair of extended reals with an exponent of its own, m * 2^e: the same
// precision as a Pair over any range, for lenses whose lengths or area lie
// too far apart for one scaling of the extended range. The operations keep
// m near 1 (its lead in [1, 2), or 0); a constant may come unnormalised
// with e = 0. Several times slower than a Pair.
struct WidePair {
  Pair m;
  int e = 0;
};

// m * 2^e with m's lead brought into [1, 2).
inline WidePair Normalised(Pair m, int e) noexcept {
  if (m.hi == 0) return {};
  const int k = BinaryExponent(m.hi);
  const Extended f = PowerOfTwo(-k);
  return {{m.hi * f, m.lo * f}, e + k};
}

// Any finite extended real, subnormals included, exactly.
inline WidePair WideOf(Extended x) noexcept {
  constexpr int kLift = 64;  // lifts every subnormal into the normal range
  if (std::fabs(x) < std::numeric_limits<Extended>::min()) {
    return Normalised({x * PowerOfTwo(kLift), 0}, -kLift);
  }
  return Normalised({x, 0}, 0);
}

// A pair whose parts are finite, subnormals included.
inline WidePair WideOf(Pair p) noexcept;

// The gap in exponents past which the smaller addend lies below the pair's
// precision (about 2^-128) and is dropped.
inline constexpr int kWideAddReach = 160;

inline WidePair Add(WidePair a, WidePair b) noexcept {
  if (b.m.hi == 0) return a;
  if (a.m.hi == 0) return b;
  if (a.e < b.e) std::swap(a, b);
  const int gap = a.e - b.e;
  if (gap > kWideAddReach) return a;
  const Extended f = PowerOfTwo(-gap);
  return Normalised(Add(a.m, Pair{b.m.hi * f, b.m.lo * f}), a.e);
}

inline WidePair WideOf(Pair p) noexcept { return Add(WideOf(p.hi), WideOf(p.lo)); }

inline WidePair Mul(WidePair a, WidePair b) noexcept {
  return Normalised(Mul(a.m, b.m), a.e + b.e);
}

inline WidePair Div(WidePair a, WidePair b) noexcept {
  return Normalised(Div(a.m, b.m), a.e - b.e);
}

inline WidePair Sqrt(WidePair a) noexcept {
  if (a.m.hi == 0) return {};
  Pair m = a.m;
  int e = a.e;
  if ((e & 1) != 0) {  // an even exponent halves exactly
    m = {m.hi * 2, m.lo * 2};
    e -= 1;
  }
  return Normalised(Sqrt(m), e / 2);
}

inline WidePair Scaled(WidePair a, Extended power_of_two) noexcept {
  return Normalised({a.m.hi * power_of_two, a.m.lo * power_of_two}, a.e);
}

// The value rounded to extended precision: 0 or a subnormal below the
// normal range (rounded once, to nearest), infinity past the largest finite.
inline Extended WideValue(WidePair a) noexcept {
  const Extended sum = a.m.hi + a.m.lo;  // in [1, 2], rounded once
  if (a.e >= std::numeric_limits<Extended>::min_exponent - 1) return std::ldexp(sum, a.e);
  // Below the normal range the subnormal grid is coarser than the pair's
  // precision: round hi on it, then let the rest decide between the two
  // neighbours, so that only one rounding shows.
  const Extended hi = std::ldexp(a.m.hi, a.e);
  const Extended back = std::ldexp(hi, -a.e);  // exact: hi is on the grid
  const Extended rest = (a.m.hi - back) + a.m.lo;
  const Extended unit = std::ldexp(std::numeric_limits<Extended>::denorm_min(), -a.e);
  if (rest > unit / 2) return hi + std::numeric_limits<Extended>::denorm_min();
  if (rest < -unit / 2) return hi - std::numeric_limits<Extended>::denorm_min();
  return hi;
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
template <>
struct BaseOf<WidePair> {
  using type = Extended;
};
template <class Number>
using Base = typename BaseOf<Number>::type;

// Conversions between the kinds of number. An extended pair becomes a pair
// of doubles within about 2^-106 of it.
template <class Number>
constexpr Number FromPair(Pair a) noexcept {
  if constexpr (std::is_same_v<Number, Pair>) {
    return a;
  } else if constexpr (std::is_same_v<Number, WidePair>) {
    return {a, 0};  // constants near 1: unnormalised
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
inline Extended Lead(WidePair a) noexcept { return std::ldexp(a.m.hi, a.e); }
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
  } else if constexpr (std::is_same_v<Number, WidePair>) {
    return Mul(WideOf(a), b);
  } else {
    return TwoProduct<kFusedOf<Number>>(a, Lead(b));
  }
}

}  // namespace pairs
