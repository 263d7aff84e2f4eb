// Writing an extended real so that it reads back to itself: the text exact
// answers are written in, and the hexadecimal form for handing a value over
// bit for bit.
#pragma once

#include <string>

#include "numeric/extended.h"

// An extended real never needs more significant digits than this to read
// back to itself (64 bits of significand: ceil(64 log10 2) + 1).
inline constexpr int kMaxRoundTripDigits = 21;

// RoundTripText(value): the shortest decimal that ReadExactNumber (and
// strtold) reads back to exactly `value`, at most 21 significant digits, in
// the general notation of SignificantText with the period: fixed for 0 and
// for 0.0001 <= |value| < 10^15, otherwise one digit, the rest after the
// point, "E", "-" for a negative exponent and the exponent's digits. Of two
// shortest texts the one nearer the value is written. -0 is "-0" (it reads
// back with its sign); NaN and infinities are "NAN", "INF", "-INF", which do
// not read back.
//
//   RoundTripText(2.5L)      -> "2.5"
//   RoundTripText(0.1L)      -> "0.1"     (0.1L is the extended real nearest 0.1)
//   RoundTripText(kPi)       -> "3.1415926535897932385"
//   RoundTripText(1e-5L)     -> "1E-5"
//   RoundTripText(0x1p-16445L) -> "4E-4951" (the smallest subnormal)
//   RoundTripText(LDBL_MAX)  -> "1.189731495357231765E4932"
std::string RoundTripText(Extended value);

// AppendRoundTripText(value, text): appends RoundTripText(value) to `text`,
// building no string of its own (a batch's answers go into one buffer).
void AppendRoundTripText(Extended value, std::string& text);

// DigitsText(value, digits): the value correctly rounded (to nearest, ties to
// even on its exact binary value) to `digits` significant digits, 1 to 21
// (clamped into that range), in the same notation, trailing zeros dropped.
// With 21 digits every value reads back to itself; with fewer it may not.
//
//   DigitsText(kPi, 6)     -> "3.14159"
//   DigitsText(9.9996L, 4) -> "10"
//   DigitsText(0.1L, 21)   -> "0.100000000000000000001"
std::string DigitsText(Extended value, int digits);

// HexText(value): the C99 hexadecimal form, exact for every finite value:
// "0x1." and the 63 bits after the leading one in hexadecimal digits (trailing
// zeros dropped, no point when none is left), "p", the sign of the binary
// exponent and its digits. Subnormals are written normalised in the same way;
// zero is "0x0p+0" (with "-" for -0); NaN and infinities as RoundTripText.
//
//   HexText(1)         -> "0x1p+0"
//   HexText(-2.5L)     -> "-0x1.4p+1"
//   HexText(kPi)       -> "0x1.921fb54442d1846ap+1"
//   HexText(0x1p-16445L) -> "0x1p-16445"
std::string HexText(Extended value);
