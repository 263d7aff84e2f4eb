// Reading and building extended reals (and doubles) from their bits: the
// exponent and the powers of two that scale a problem, without a library
// call on every evaluation. The 80-bit format keeps the 64-bit significand (its leading bit
// explicit) in the first eight bytes and the sign with the 15-bit biased
// exponent in the next two, whatever padding follows (6 bytes where long
// double takes 16, 2 where it takes 12, as on 32-bit Windows); only those ten
// bytes are read or written.
//
//   PowerOfTwo(-3)       -> 0.125
//   PowerOfTwo(-16445)   -> the smallest subnormal (from the library)
//   BinaryExponent(6.0L) -> 2        BinaryExponent(0x1p-16445L) -> -16445
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "numeric/extended.h"

inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedMaxBiased = 0x7fff;  // infinities and NaNs

// 2^exponent, built from its bits where it is a normal extended real (a
// library call otherwise).
inline Extended PowerOfTwo(int exponent) noexcept {
  if (exponent <= -kExtendedBias || exponent > kExtendedBias) return std::ldexp(1.0L, exponent);
  const std::uint64_t significand = std::uint64_t{1} << 63;
  const auto sign_and_exponent = static_cast<std::uint16_t>(kExtendedBias + exponent);
  Extended value = 0;
  std::memcpy(&value, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof significand, &sign_and_exponent,
              sizeof sign_and_exponent);
  return value;
}

// The biased exponent and sign of an extended real, from its bits.
inline int SignAndBiasedExponent(Extended x) noexcept {
  std::uint16_t sign_and_exponent = 0;
  std::memcpy(&sign_and_exponent, reinterpret_cast<const unsigned char*>(&x) + 8,
              sizeof sign_and_exponent);
  return sign_and_exponent;
}

// ilogb(x) for a nonzero x, read from the bits where x is normal (the
// library's answer for subnormals, zero and values that are not finite).
inline int BinaryExponent(Extended x) noexcept {
  const int biased = SignAndBiasedExponent(x) & kExtendedMaxBiased;
  if (biased == 0 || biased == kExtendedMaxBiased) return std::ilogb(x);
  return biased - kExtendedBias;
}

// The binary exponent of a positive normal double, and the double 2^e for
// e from -1022 to 1023, from their bits (in the vector unit, with no x87
// step and no library call).
inline int DoubleExponent(double x) noexcept {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return static_cast<int>((bits >> 52) & 0x7ff) - 1023;
}
inline double DoublePower(int e) noexcept {
  const std::uint64_t bits = static_cast<std::uint64_t>(e + 1023) << 52;
  double x = 0;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}
