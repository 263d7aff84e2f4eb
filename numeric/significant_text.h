// The general number format with a chosen number of significant digits, up
// to all 18 that an extended real's decimal expansion carries: the text the
// exact solvers answer with.
#pragma once

#include <string>

#include "numeric/extended.h"

inline constexpr int kMaxSignificantDigits = 18;

// SignificantText(value, digits, separator): the value's 18-digit decimal
// expansion (correctly rounded, ties to even), cut to `digits` (1..18,
// clamped into that range) and rounded half away from zero on the first digit
// cut off; trailing zeros dropped, no point when nothing follows it. Fixed
// notation for 0 and for 0.0001 <= |value| < 10^15 after rounding, otherwise
// one digit, the rest after the point, "E", "-" for a negative exponent and
// the exponent's digits. NaN and infinities are "NAN", "INF", "-INF".
//
//   SignificantText(0.807945506599034421L, 18, '.') -> "0.807945506599034421"
//   SignificantText(2.5L, 18, '.')    -> "2.5"
//   SignificantText(2.0L / 3, 4, '.') -> "0.6667"
//   SignificantText(9.9996L, 4, '.')  -> "10"
//   SignificantText(1e-5L, 18, '.')   -> "1E-5"
//   SignificantText(-1.5e300L, 3, ',') -> "-1,5E300"
std::string SignificantText(Extended value, int digits, char separator);
