// The rounding to a double of a value known only within a bound: the fast
// area's decision for the C API's double answers (geometry/fast_area.h).
//
// Given a normalised pair hi + lo (hi the double nearest the sum, so
// |lo| <= ulp(hi) / 2) that lies within 2^-78 of itself of a true value x,
// the double nearest x * 2^scale where every value within that bound
// rounds to the same double, nullopt where some may not.
//
//   DecidedDouble(1.5, 0, 2)            -> 6
//   DecidedDouble(1.5, 0x1p-53, 0)      -> nullopt (x may lie past the midpoint)
//   DecidedDouble(1, 0, 0)              -> nullopt (a power of two: see below)
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "numeric/extended_bits.h"

// Why the answer is right. Let hi lie in [2^E, 2^(E + 1)) and u = 2^(E - 53),
// half of hi's unit. Then |hi + lo| <= 2^(E + 1), and x lies within
// 2^-78 * 2^(E + 1) = 2^-24 u of hi + lo. Where hi is not a power of two,
// its neighbours lie 2u below and above it, the midpoints u either side,
// and where |lo| < u (1 - 2^-20), |x - hi| <= |lo| + 2^-24 u < u: x lies
// strictly between the midpoints and rounds to hi (no tie can arise). Both
// sides of that comparison are exact: u is a normal power of two (E lies far
// above -960 for the lens areas that come here, and the check below keeps
// it so), and u (1 - 2^-20) has 20 bits. Scaling by 2^scale is exact and
// keeps the rounding where the scaled hi is a normal double, which the
// biased exponent shows before the double is built from its bits: below
// the normal range a subnormal's unit is coarser, above it x overflows.
// A power of two has a neighbour below only u / 2 away; it is left to the
// caller's slower path (about 1 value in 2^52).
inline std::optional<double> DecidedDouble(double hi, double lo, int scale) noexcept {
  if (!(hi > 0) || !std::isfinite(hi)) return std::nullopt;
  const std::uint64_t bits = DoubleBits(hi);
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
  const int e = DoubleExponent(hi);
  if (e < -960 || (bits & kFraction) == 0) return std::nullopt;  // subnormal or power of two
  const double half_unit = DoublePower(e - 53);
  if (!(std::fabs(lo) < half_unit * (1 - 0x1p-20))) return std::nullopt;
  const long long biased = static_cast<long long>(e) + scale + 1023;
  if (biased < 1 || biased > 2046) return std::nullopt;
  return DoubleFromBits((bits & kFraction) | (static_cast<std::uint64_t>(biased) << 52));
}
