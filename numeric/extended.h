// The extended real: the 80-bit x87 format with a 64-bit significand.
// Every length, area and step of the program is held in it, and every
// operation rounds to nearest, ties to even, in that precision.
#pragma once

#include <limits>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "lenscalc needs long double with a 64-bit significand (x86 extended precision)");
static_assert(std::numeric_limits<Extended>::is_iec559);

// Pi rounded to the nearest extended real: 3.14159265358979323851 to 21 digits.
inline constexpr Extended kPi = 3.14159265358979323846264338327950288L;
// pi - kPi: kPi + kPiLow carries pi to about 2^-128.
inline constexpr Extended kPiLow = -5.016557612668332023557e-20L;
