// Checked operations on extended reals. The FPU runs with every exception
// masked, so faults are detected here, where they can occur, and raised as
// ArithFault. Underflow and inexact results pass silently.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "numeric/arith_fault.h"
#include "numeric/extended.h"

namespace checked_detail {
[[noreturn]] void RaiseNonFinite(Extended v);
[[noreturn]] void RaiseDivision(Extended dividend);
[[noreturn]] void RaiseInvalid();
}  // namespace checked_detail

// Checked(x * y) -> x * y, or ArithFault(kOverflow) when the product left the
// extended range (kInvalidOperation for a NaN).
inline Extended Checked(Extended v) {
  if (std::isfinite(v)) [[likely]] {
    return v;
  }
  checked_detail::RaiseNonFinite(v);
}

// CheckedDiv(1, 0) -> kDivisionByZero; CheckedDiv(0, 0) -> kInvalidOperation;
// a quotient past the extended range -> kOverflow.
inline Extended CheckedDiv(Extended dividend, Extended divisor) {
  if (divisor == 0) [[unlikely]] {
    checked_detail::RaiseDivision(dividend);
  }
  return Checked(dividend / divisor);
}

inline constexpr Extended kInt64Limit = 0x1p63L;  // 2^63, the first value out of range

// Truncation toward zero to a signed 64-bit integer; out of range (or NaN)
// is kInvalidOperation. TruncToInt64(-2.9) -> -2.
inline std::int64_t TruncToInt64(Extended v) {
  if (!(v > -kInt64Limit - 1 && v < kInt64Limit)) [[unlikely]] {
    checked_detail::RaiseInvalid();
  }
  return static_cast<std::int64_t>(v);
}

// Rounding to the nearest signed 64-bit integer, ties to even; out of range
// is kInvalidOperation. RoundEvenToInt64(2.5) -> 2, RoundEvenToInt64(3.5) -> 4.
inline std::int64_t RoundEvenToInt64(Extended v) {
  // 2^63 - 0.5 is the first value that rounds (to even) out of range; below
  // -2^63 nothing representable rounds back in. NaN fails both tests.
  if (!(v >= -kInt64Limit && v < kInt64Limit - 0.5L)) [[unlikely]] {
    checked_detail::RaiseInvalid();
  }
  // The default mode rounds to nearest even; with errno out of the way this
  // is one store-integer instruction in the current mode.
  return std::llrint(v);
}

// A pixel value: truncation to 64 bits, of which the low 32 are kept.
// PixelFromReal(129.6) -> 129; PixelFromReal(2^32 + 5) -> 5.
inline std::int32_t PixelFromReal(Extended v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(TruncToInt64(v)));
}

// The smallest magnitude that rounds to an infinite double: halfway between
// the largest double, 2^1024 - 2^971, and 2^1024, where ties go to the even
// neighbour, 2^1024.
inline constexpr Extended kDoubleOverflowFrom = 0x1.fffffffffffff8p1023L;

// Storing as a 64-bit double, rounded to nearest; a finite value that rounds
// past the double range is kOverflow (infinities and NaN pass as they are).
// ToDouble(0.1L) -> 0.1 (the double nearest to it); ToDouble(0x1p1100L) -> kOverflow.
inline double ToDouble(Extended v) {
  // Tested on the extended value itself, so the check stays on the x87 stack
  // instead of reloading the stored double into a vector register.
  const Extended magnitude = std::fabs(v);
  if (magnitude >= kDoubleOverflowFrom && magnitude <= std::numeric_limits<Extended>::max())
      [[unlikely]] {
    checked_detail::RaiseNonFinite(std::numeric_limits<Extended>::infinity());
  }
  return static_cast<double>(v);
}
