// Reading number text: how the text of an edit box (or a command-line
// argument) becomes an extended real.
//
// A text is number text when it is, in this order: any number of spaces;
// an optional "+" or "-"; digits, optionally the separator and more digits,
// at least one character in all ("2", ".5", "2.", "." are all numbers);
// optionally "E" or "e", an optional sign and digits (none means 0, so "2E"
// is 2; reading stops once the exponent reaches 500, and a digit left over
// refuses the text, so "1E4000" reads and "1E5000" does not); any number of
// spaces. Only the space character counts as a space.
//
// The digits form one whole number accumulated in extended precision, then
// scaled by the power of ten of the exponent less the count of digits after
// the separator. Up to 19 digits with a power of ten within +-27 this is the
// nearest extended real. A whole number or value past the largest extended
// real refuses the text ("1E4932" reads, "1E4933" does not; "0E4999" is 0);
// a value too small reads as 0 or a subnormal, without a fault.
//
//   ReadNumberText(" +.5 ", '.') -> 0.5     ReadNumberText("2,5", '.') -> nullopt
//   ReadNumberText("2,5", ',')   -> 2.5     ReadNumberText("- 5", '.') -> nullopt
#pragma once

#include <optional>
#include <string_view>

#include "numeric/extended.h"

std::optional<Extended> ReadNumberText(std::string_view text, char separator) noexcept;

// The value that stands for "not a number": 2^63 - 1, held exactly.
inline constexpr Extended kNotANumber = 9223372036854775807.0L;

// The value of number text whose value is not kNotANumber, so the text
// "9223372036854775807" is refused like "abc": the one rule for the known
// values of a command, in the window and on the command line alike.
//   ReadValidNumber("2.5", '.') -> 2.5;  ReadValidNumber("9223372036854775807", '.') -> nullopt
std::optional<Extended> ReadValidNumber(std::string_view text, char separator) noexcept;

// Whether ReadValidNumber reads the text.
inline bool IsValidNumber(std::string_view text, char separator) noexcept {
  return ReadValidNumber(text, separator).has_value();
}

// Number text by its grammar alone, whatever its value: true for every text
// ReadNumberText reads, and for those it refuses only for their size (an
// exponent of 500 or more digits' worth, a value past the largest extended
// real), so that a refusal can say "out of range" rather than "not a
// number".
//   LooksLikeNumberText("1E5000", '.') -> true;  LooksLikeNumberText("1E5x", '.') -> false
bool LooksLikeNumberText(std::string_view text, char separator) noexcept;
