// The cube root of a double to about a unit in the last place, inline: the
// exact solvers' double phase takes one on every evaluation, where the C
// library's call (with its own calls to split and rebuild the exponent)
// costs as much as a step of the iteration.
//
//   QuickCubeRoot(27.0)  -> 3 (within a unit in the last place)
//   QuickCubeRoot(0.0)   -> 0; negative, tiny, huge and non-finite values
//                           take std::cbrt
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numeric/extended_bits.h"

namespace cube_root_detail {

// m^(1/3) on [1, 2] within 1.8e-6: the polynomial of degree 5 that
// interpolates it at the 6 Chebyshev points of [1, 2]
// (scripts/rough-lens-polynomials.py).
constexpr std::array<double, 6> kSeed = {0.47514693623890253,   0.83174314424793094,
                                         -0.46029772676962089,  0.19665479701360078,
                                         -0.048318320681661142, 0.0050729533252774914};
// 2^(r/3) for r = 0, 1, 2.
constexpr std::array<double, 3> kThirdPowersOfTwo = {1.0, 1.2599210498948732, 1.5874010519681994};
// The values taken inline: 2^-1000 to below 2^1001, whose cube root's cube
// stays far inside the double range.
constexpr int kLowestBiased = 1023 - 1000, kHighestBiased = 1023 + 1000;

}  // namespace cube_root_detail

// x = m 2^(3q + r) with m in [1, 2) and r in {0, 1, 2}: the seed
// m^(1/3) 2^(r/3) 2^q within 2e-6, then one step of Halley's method,
// y - y (y^3 - x) / (2 y^3 + x), which leaves about 1e-17 of the root plus
// the rounding of the step (1.6 units in the last place at worst).
inline double QuickCubeRoot(double x) noexcept {
  using namespace cube_root_detail;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);  // a sign bit makes it larger
  if (biased < kLowestBiased || biased > kHighestBiased) return std::cbrt(x);
  const int exponent = biased - 1023;
  const int q = (exponent + 3 * 1023) / 3 - 1023;  // exponent / 3, rounded down
  const int r = exponent - 3 * q;
  const std::uint64_t m_bits =
      (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52);
  double m = 0;
  std::memcpy(&m, &m_bits, sizeof m);
  const double scale = DoublePower(q);
  const double m2 = m * m;
  const double seed = (kSeed[0] + kSeed[1] * m) + (kSeed[2] + kSeed[3] * m) * m2 +
                      (kSeed[4] + kSeed[5] * m) * (m2 * m2);
  const double y = seed * kThirdPowersOfTwo[static_cast<unsigned>(r)] * scale;
  const double cube = y * y * y;
  return y - y * ((cube - x) / (2 * cube + x));
}
