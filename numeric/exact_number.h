// Reading a number to the nearest extended real, however many digits it has:
// the input of exact mode, which answers the problem the user typed.
#pragma once

#include <optional>
#include <string_view>

#include "numeric/extended.h"

// ReadExactNumber(text): the extended real nearest to the number the text
// writes (to nearest, ties to even), or nullopt when the text is not a
// number. A number is, with nothing before or after it:
//   - an optional "+" or "-";
//   - decimal: digits with an optional "." and more digits (at least one
//     digit in all: "2", ".5" and "2." are numbers, "." is not), then
//     optionally "e" or "E", an optional sign and at least one digit;
//   - or hexadecimal: "0x" or "0X", hexadecimal digits with an optional "."
//     (at least one digit in all), then optionally "p" or "P", an optional
//     sign and at least one decimal digit, the power of two (the C99 form,
//     as HexText writes it).
// Any number of digits is read exactly before the one rounding. Spaces,
// "inf", "nan" and the separator "," are not numbers.
//
// Out of range: a number whose magnitude rounds past the largest finite
// extended real (about 1.19E4932) reads as an infinity of its sign; one below
// the normal range reads as the nearest subnormal, or as 0 with its sign
// below half the smallest subnormal (about 1.8E-4951). The caller decides
// what an infinity means.
//
//   ReadExactNumber("2.5")      -> 2.5
//   ReadExactNumber("0x1.8p1")  -> 3
//   ReadExactNumber("3.14159265358979323851280895940618620443274267017841339111328125")
//                               -> kPi (the exact value of kPi, read exactly)
//   ReadExactNumber("1e5000")   -> +infinity
//   ReadExactNumber("1e-5000")  -> 0
//   ReadExactNumber("2,5"), ReadExactNumber(" 2"), ReadExactNumber("inf") -> nullopt
std::optional<Extended> ReadExactNumber(std::string_view text);
