// Turns the fuzzer's bytes into the values the targets feed the core. Raw
// bytes alone would almost never hit the values that matter (a typed
// "2.5", a tangency to the last ulp, the largest extended real), so each
// length is drawn in one of several shapes chosen by a leading byte.
//
//   FuzzInput in(data, size);
//   Extended r1 = in.TakeLength();             // e.g. 2.5, 0x1p-16400, 1e4000
//   Extended d = in.TakeNear(r1 + r2);          // r1 + r2 moved a few ulps
//
// Every value is finite and canonical (no pseudo-denormal bit patterns); a
// used-up input reads as zero bytes, so any byte string gives values.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "numeric/extended.h"

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) noexcept : data_(data), size_(size) {}

  std::uint8_t TakeByte() noexcept { return pos_ < size_ ? data_[pos_++] : 0; }

  std::uint64_t TakeBits(int bytes) noexcept {
    std::uint64_t bits = 0;
    for (int i = 0; i < bytes; ++i) bits = (bits << 8) | TakeByte();
    return bits;
  }

  // The bytes not yet taken.
  std::string_view Rest() noexcept {
    const std::size_t start = pos_;
    pos_ = size_;
    return {reinterpret_cast<const char*>(data_ + start), size_ - start};
  }

  // A length in one of the shapes a hostile user or a rounding path produces.
  Extended TakeLength() noexcept {
    const std::uint8_t shape = TakeByte();
    const bool negative = (shape & 0x80) != 0;
    Extended v = 0;
    switch (shape % kShapes) {
      case 0:  // a short typed decimal: up to 16 bits over a power of ten up to 10^4
        v = static_cast<Extended>(TakeBits(2)) / kSmallPowers[TakeByte() % 5];
        break;
      case 1:  // any finite extended real, subnormals included
        v = FromBits(TakeBits(8), static_cast<int>(TakeBits(2) % kExponentSpan) - kExponentBias);
        break;
      case 2:  // a power of two, the easiest way to huge and tiny values
        v = std::ldexp(1.0L, static_cast<int>(TakeBits(2) % kExponentSpan) - kExponentBias);
        break;
      case 3:
        v = kSpecial[TakeByte() % (sizeof kSpecial / sizeof kSpecial[0])];
        break;
      default:  // small integers and halves, where most exact ties live
        v = static_cast<Extended>(TakeByte() % 16) / 2;
        break;
    }
    return negative ? -v : v;
  }

  // base moved by -8..+7 ulps; base itself when the move would leave the range.
  Extended TakeNear(Extended base) noexcept {
    const int ulps = static_cast<int>(TakeByte() % 16) - 8;
    if (!std::isfinite(base)) return 0;
    Extended v = base;
    const Extended toward = ulps < 0 ? -std::numeric_limits<Extended>::infinity()
                                     : std::numeric_limits<Extended>::infinity();
    for (int i = 0; i < (ulps < 0 ? -ulps : ulps); ++i) v = std::nextafter(v, toward);
    return std::isfinite(v) ? v : base;
  }

 private:
  static constexpr int kShapes = 6;
  static constexpr int kExponentBias = 16445;  // 2^-16445 is the smallest subnormal
  static constexpr int kExponentSpan = 16445 + 16384;
  static constexpr Extended kSmallPowers[5] = {1, 10, 100, 1000, 10000};
  static constexpr Extended kSpecial[] = {
      0,
      1,
      2,
      0.5L,
      kPi,
      0.001L,
      1e18L,
      0x1p63L,
      0x1p55L,
      std::numeric_limits<Extended>::max(),
      std::numeric_limits<Extended>::min(),
      std::numeric_limits<Extended>::denorm_min(),
      std::numeric_limits<Extended>::epsilon(),
      1e1233L,
      1e2466L,
  };

  // A 64-bit significand scaled by 2^exponent, rounded once into the range.
  static Extended FromBits(std::uint64_t significand, int exponent) noexcept {
    const Extended v = std::ldexp(static_cast<Extended>(significand), exponent - 63);
    return std::isfinite(v) ? v : std::numeric_limits<Extended>::max();
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};
