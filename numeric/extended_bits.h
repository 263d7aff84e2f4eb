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
//   BitsOf(6.0L)         -> {significand 0xc000000000000000, exponent 2, usable}
//   SplitScaled(BitsOf(x), 3) -> {hi, lo} with hi + lo = x / 8 exactly
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "numeric/extended.h"

inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedMaxBiased = 0x7fff;  // infinities and NaNs

// The extended real of the given significand (its leading bit explicit) and
// sign with biased exponent (the sign is bit 15).
inline Extended ExtendedFromBits(std::uint64_t significand,
                                 std::uint16_t sign_and_exponent) noexcept {
  Extended value = 0;
  std::memcpy(&value, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof significand, &sign_and_exponent,
              sizeof sign_and_exponent);
  return value;
}

// 2^exponent, built from its bits where it is a normal extended real (a
// library call otherwise).
inline Extended PowerOfTwo(int exponent) noexcept {
  if (exponent <= -kExtendedBias || exponent > kExtendedBias) return std::ldexp(1.0L, exponent);
  return ExtendedFromBits(std::uint64_t{1} << 63,
                          static_cast<std::uint16_t>(kExtendedBias + exponent));
}

// 2^exponent for a constant, by doubling or halving at compile time (every
// step exact while the power stays normal):
//   constexpr Extended kTiny = ConstantPowerOfTwo(-8000);
constexpr Extended ConstantPowerOfTwo(int exponent) noexcept {
  Extended power = 1;
  for (; exponent > 0; --exponent) power *= 2;
  for (; exponent < 0; ++exponent) power /= 2;
  return power;
}

// The reach of lengths the exact evaluations take as they come: a length
// whose binary exponent lies within +-kLengthReach (from kLengthFloor to
// below kLengthCeiling) has its square, and the product of any two such
// lengths, within 2^+-16002, far inside the normal extended range
// (2^+-16382), with room for a factor such as pi or a sum of a few.
inline constexpr int kLengthReach = 8000;
inline constexpr Extended kLengthFloor = ConstantPowerOfTwo(-kLengthReach);
inline constexpr Extended kLengthCeiling = ConstantPowerOfTwo(kLengthReach + 1);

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

// An extended real's 64-bit significand and its unbiased exponent, read
// from its bits (no x87 step); `usable` only for a positive normal value.
struct ExtendedBits {
  std::uint64_t significand = 0;
  int exponent = 0;
  bool usable = false;
};
inline ExtendedBits BitsOf(Extended x) noexcept {
  ExtendedBits bits;
  std::memcpy(&bits.significand, &x, sizeof bits.significand);
  const int sign_and_exponent = SignAndBiasedExponent(x);  // the sign is bit 15
  bits.exponent = sign_and_exponent - kExtendedBias;
  bits.usable = sign_and_exponent > 0 && sign_and_exponent < kExtendedMaxBiased &&
                (bits.significand >> 63) != 0;
  return bits;
}

// A double's bits, and the double of given bits.
inline std::uint64_t DoubleBits(double x) noexcept {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}
inline double DoubleFromBits(std::uint64_t bits) noexcept {
  double x = 0;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// The binary exponent of a positive normal double, and the double 2^e for
// e from -1022 to 1023, from their bits (in the vector unit, with no x87
// step and no library call).
inline int DoubleExponent(double x) noexcept {
  return static_cast<int>((DoubleBits(x) >> 52) & 0x7ff) - 1023;
}
inline double DoublePower(int e) noexcept {
  return DoubleFromBits(static_cast<std::uint64_t>(e + 1023) << 52);
}

// A usable value (BitsOf) times 2^-shift as the exact sum of two doubles
// built from its bits: its leading 53 bits and its last 11. The scaled
// exponent must lie within about +-900.
struct DoubleSplit {
  double hi = 0, lo = 0;
};
inline DoubleSplit SplitScaled(const ExtendedBits& bits, int shift) noexcept {
  const int exponent = bits.exponent - shift;
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
  const double hi = DoubleFromBits((static_cast<std::uint64_t>(exponent + 1023) << 52) |
                                   ((bits.significand >> 11) & kFraction));
  const double lo = static_cast<double>(bits.significand & 0x7ff) * DoublePower(exponent - 63);
  return {hi, lo};
}
