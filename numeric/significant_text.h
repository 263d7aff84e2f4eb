// The general number format with a chosen number of significant digits, up
// to all 18 that an extended real's decimal expansion carries: the text of
// the window's general format (general_format.h) and of a diagram's sizes
// and notes. Exact answers are written by round_trip_text.h, which shares
// its notation.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "numeric/extended.h"

inline constexpr int kMaxSignificantDigits = 18;

// The powers of ten the general notation writes in fixed notation.
inline constexpr int kFixedFromExponent = -4;   // 0.0001 is still written in fixed notation
inline constexpr int kFixedBelowExponent = 15;  // 10^15 is the first value with an exponent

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

// GeneralNotation(negative, digits, exponent, separator): the layout above for
// the value 0.d1d2... * 10^(exponent + 1), that is d1.d2... * 10^exponent,
// from its significant digits (at least one, the first nonzero, no trailing
// zeros) and a sign: SignificantText and the round-trip writing share it.
//
//   GeneralNotation(false, "25", 0, '.')  -> "2.5"
//   GeneralNotation(true, "15", 300, ',') -> "-1,5E300"
//   GeneralNotation(false, "1", -5, '.')  -> "1E-5"
std::string GeneralNotation(bool negative, std::string_view digits, int exponent, char separator);

// Room WriteGeneralNotation needs beside the digits: the sign, the point, the
// zeros of 0.000d and the exponent.
inline constexpr std::size_t kGeneralNotationRoom = 32;

// WriteGeneralNotation(out, negative, digits, exponent, separator): the same
// text written at `out`, which has room for digits.size() +
// kGeneralNotationRoom characters; returns the end of what it wrote. It
// builds no string, for writers that append many numbers to one buffer.
char* WriteGeneralNotation(char* out, bool negative, std::string_view digits, int exponent,
                           char separator) noexcept;
