// The powers of ten an extended real holds exactly, 10^0 to 10^27: 10^27 is
// 5^27 * 2^27 and 5^27 < 2^63, so each fits the 64-bit significand. A whole
// number below 2^64 times or divided by one of them is rounded only once.
//   kExactPowersOfTen[3] -> 1000
#pragma once

#include <array>

#include "numeric/extended.h"

inline constexpr int kExactPowers = 27;

inline constexpr std::array<Extended, kExactPowers + 1> kExactPowersOfTen = [] {
  std::array<Extended, kExactPowers + 1> powers{};
  Extended power = 1;
  for (Extended& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();
