// Reading a command's known values by the one rule of numeric/number_text.h
// (ReadValidNumber): number text with the separator in force whose value is
// not kNotANumber (so "9223372036854775807" is refused like "abc").
//   ReadCommandValue("2.5", '.') -> 2.5;  ReadCommandValue("2,5", '.') -> nullopt
//   ReadValues({"2", "1", "2.5"}, v) -> 3;  ReadValues({"2", "x", "2.5"}, v) -> 1
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "numeric/extended.h"
#include "numeric/number_text.h"

// ReadValidNumber under the name the form reads its boxes with.
inline std::optional<Extended> ReadCommandValue(std::string_view text, char separator) noexcept {
  return ReadValidNumber(text, separator);
}

// The command line's reading, always with the period: 1 when `text` was read
// into `value`, 0 when it is not a number (`value` is then untouched).
std::size_t ReadValue(std::string_view text, Extended& value) noexcept;

// The three values, each read once with the period. Returns 3 when all three
// were read, else the index of the first that is not a number. `texts` holds
// at least three strings or string views.
template <class Texts>
std::size_t ReadValues(const Texts& texts, std::array<Extended, 3>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (ReadValue(texts[i], values[i]) == 0) return i;
  }
  return values.size();
}
