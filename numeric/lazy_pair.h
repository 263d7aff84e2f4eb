// Pairs of doubles that are never renormalised on the way: hi + lo carries
// about 100 bits like a pair of pair_arithmetic.h, but each operation
// rounds hi at once, as a plain double evaluation would, and gathers what
// that rounding and the operands' low parts leave into lo. The next step
// needs only hi to start, so a chain of them runs nearly as fast as the same
// chain in plain doubles; lo follows a step or two behind (each low part
// enters its result's through one fused operation, the second operand's
// last, so a chain of low parts lags little). Every operation
// works on one double or on two lanes of them at once (Lanes), so that two
// independent computations, such as a lens's two segments, share each
// instruction.
//
// For processors with the fused multiply-add, which every exact product
// below uses: the operations are inlined into their callers, which must be
// compiled for it ([[gnu::target("fma")]]).
//
// Accuracy: with |lo| <= k u |hi| for each operand (u = 2^-53), each
// operation errs by at most about (3 + 2k) u^2 of its result (SqrtBy and
// DivBy, whose low parts are multiplied by a rounded reciprocal: (10 + 4k) u^2),
// and its result's lo obeys the same kind of bound with k grown by at most
// 1.5 (a product), 2.5 (a quotient) or 1 (a sum of positive terms). Over the
// few dozen steps of a lens k stays below 64, so every step is within 2^-98
// of its exact value.
//
//   Mul(Lazy{3, 0}, Lazy{1.0 / 3, 0})         -> {1, -0x1p-54}   (3 * 0.333... exactly)
//   SqrtBy(Lazy{2, 0}, sqrt(2.0), 0.5 / sqrt(2.0)) -> sqrt(2) to about 2^-104
#pragma once

#include <cmath>

#define LAZY_INLINE [[gnu::always_inline, gnu::target("fma")]] inline

namespace lazy {

// Two doubles side by side in one vector register, and four (two lenses'
// worth, in the 256-bit registers every processor with the fused
// multiply-add has).
using Lanes = double __attribute__((vector_size(16)));
using Lanes4 = double __attribute__((vector_size(32)));

template <class Real>
struct LazyOf {
  Real hi{};
  Real lo{};
};
using Lazy = LazyOf<double>;
using Lazy2 = LazyOf<Lanes>;
using Lazy4 = LazyOf<Lanes4>;

// a * b + c with one rounding, and the square root, lane by lane.
LAZY_INLINE double FusedMulAdd(double a, double b, double c) noexcept { return std::fma(a, b, c); }
LAZY_INLINE Lanes FusedMulAdd(Lanes a, Lanes b, Lanes c) noexcept {
  return __builtin_ia32_vfmaddpd(a, b, c);
}
LAZY_INLINE Lanes4 FusedMulAdd(Lanes4 a, Lanes4 b, Lanes4 c) noexcept {
  return __builtin_ia32_vfmaddpd256(a, b, c);
}
LAZY_INLINE double SquareRoot(double a) noexcept { return std::sqrt(a); }
LAZY_INLINE Lanes SquareRoot(Lanes a) noexcept { return __builtin_ia32_sqrtpd(a); }
LAZY_INLINE Lanes4 SquareRoot(Lanes4 a) noexcept { return __builtin_ia32_sqrtpd256(a); }

// The exact product of two doubles.
template <class Real>
LAZY_INLINE LazyOf<Real> Product(Real a, Real b) noexcept {
  const Real p = a * b;
  return {p, FusedMulAdd(a, b, -p)};
}

// The exact sum of two doubles, whatever their sizes.
template <class Real>
LAZY_INLINE LazyOf<Real> Sum(Real a, Real b) noexcept {
  const Real s = a + b;
  const Real b_part = s - a;
  return {s, (a - (s - b_part)) + (b - b_part)};
}

// The sum of two values of any signs and sizes.
template <class Real>
LAZY_INLINE LazyOf<Real> Add(LazyOf<Real> a, LazyOf<Real> b) noexcept {
  const LazyOf<Real> s = Sum(a.hi, b.hi);
  return {s.hi, (s.lo + a.lo) + b.lo};
}

// The sum where |a.hi| >= |b.hi| is known, or a.hi is 0 (three operations fewer).
template <class Real>
LAZY_INLINE LazyOf<Real> AddSmaller(LazyOf<Real> a, LazyOf<Real> b) noexcept {
  const Real s = a.hi + b.hi;
  return {s, (((a.hi - s) + b.hi) + a.lo) + b.lo};
}

template <class Real>
LAZY_INLINE LazyOf<Real> Mul(LazyOf<Real> a, LazyOf<Real> b) noexcept {
  const Real p = a.hi * b.hi;
  return {p, FusedMulAdd(a.lo, b.hi, FusedMulAdd(a.hi, b.lo, FusedMulAdd(a.hi, b.hi, -p)))};
}

// A pair times a double (or two lanes of them).
template <class Real>
LAZY_INLINE LazyOf<Real> Mul(LazyOf<Real> a, Real b) noexcept {
  const Real p = a.hi * b;
  return {p, FusedMulAdd(a.lo, b, FusedMulAdd(a.hi, b, -p))};
}

// a / b given the double nearest 1 / b.hi: one division can serve several
// quotients by b, and the low part needs only a multiplication. The
// quotient's leading part may be a unit off the nearest; the remainder then
// carries it.
template <class Real>
LAZY_INLINE LazyOf<Real> DivBy(LazyOf<Real> a, LazyOf<Real> b, Real reciprocal) noexcept {
  const Real q = a.hi * reciprocal;
  const Real remainder = FusedMulAdd(-q, b.hi, a.hi);
  const Real from_a = FusedMulAdd(a.lo, reciprocal, remainder * reciprocal);
  return {q, FusedMulAdd(-q * reciprocal, b.lo, from_a)};
}

// The square root given root = sqrt(a.hi) and the double nearest
// 1 / (2 root), which the caller may have formed with other reciprocals in
// one division.
template <class Real>
LAZY_INLINE LazyOf<Real> SqrtBy(LazyOf<Real> a, Real root, Real half_reciprocal) noexcept {
  const Real remainder = FusedMulAdd(-root, root, a.hi);  // exact
  return {root, FusedMulAdd(a.lo, half_reciprocal, remainder * half_reciprocal)};
}

template <class Real>
LAZY_INLINE LazyOf<Real> Scaled(LazyOf<Real> a, Real power_of_two) noexcept {
  return {a.hi * power_of_two, a.lo * power_of_two};
}

// The same value with |lo| <= ulp(hi) / 2, as the pairs of pair_arithmetic.h keep
// it (|lo| <= |hi| is all it needs).
template <class Real>
LAZY_INLINE LazyOf<Real> Normalised(LazyOf<Real> a) noexcept {
  const Real s = a.hi + a.lo;
  return {s, a.lo - (s - a.hi)};
}

// Both lanes of a pair, one lane of it, and a double or a pair in both lanes.
LAZY_INLINE Lazy2 Join(Lazy a, Lazy b) noexcept { return {Lanes{a.hi, b.hi}, Lanes{a.lo, b.lo}}; }
LAZY_INLINE Lazy Lane(Lazy2 a, int i) noexcept { return {a.hi[i], a.lo[i]}; }
LAZY_INLINE Lanes Splat(double x) noexcept { return Lanes{x, x}; }
LAZY_INLINE Lazy2 Splat(Lazy a) noexcept { return Join(a, a); }

// A constant in every lane of V (x - 0 is x, whatever its sign), and two
// pairs of lanes as four and back.
template <class V>
LAZY_INLINE V Broadcast(double x) noexcept {
  return x - V{};
}
template <class V>
LAZY_INLINE LazyOf<V> Broadcast(Lazy a) noexcept {
  return {Broadcast<V>(a.hi), Broadcast<V>(a.lo)};
}
LAZY_INLINE Lazy4 Concat(Lazy2 a, Lazy2 b) noexcept {
  return {__builtin_shufflevector(a.hi, b.hi, 0, 1, 2, 3),
          __builtin_shufflevector(a.lo, b.lo, 0, 1, 2, 3)};
}
LAZY_INLINE Lazy2 FirstHalf(Lazy4 a) noexcept {
  return {__builtin_shufflevector(a.hi, a.hi, 0, 1), __builtin_shufflevector(a.lo, a.lo, 0, 1)};
}
LAZY_INLINE Lazy2 SecondHalf(Lazy4 a) noexcept {
  return {__builtin_shufflevector(a.hi, a.hi, 2, 3), __builtin_shufflevector(a.lo, a.lo, 2, 3)};
}

// b in the lanes where `take_b` (a lane comparison) holds, a elsewhere:
// a blend, never a branch (the lanes of a lens take either side at random,
// which a branch would guess wrong half the time).
template <class Mask, class Real>
LAZY_INLINE LazyOf<Real> Select(Mask take_b, LazyOf<Real> a, LazyOf<Real> b) noexcept {
  return {take_b ? b.hi : a.hi, take_b ? b.lo : a.lo};
}

}  // namespace lazy

#undef LAZY_INLINE
