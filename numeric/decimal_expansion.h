// The 18-significant-digit decimal expansion of an extended real, the
// common ground of result text and the general number format. The C library
// rounds the exact binary value to nearest, ties to even.
#pragma once

#include <array>

#include "numeric/extended.h"

struct DecimalExpansion {
  static constexpr int kDigits = 18;
  std::array<char, kDigits> digits{};  // '0'..'9'; the first is nonzero unless the value is 0
  int exponent = 0;                    // |value| ~ d0.d1...d17 * 10^exponent
  bool negative = false;               // sign bit of the value, so -0 counts as negative
  bool zero = true;

  // The digit at decimal place 10^place, 0 outside the 18 digits.
  int DigitAt(int place) const noexcept {
    const int index = exponent - place;
    if (zero || index < 0 || index >= kDigits) return 0;
    return digits[static_cast<unsigned>(index)] - '0';
  }
};

// ExpandDecimal(1234.5678L) -> digits "123456780000000000", exponent 3.
// The value must be finite.
DecimalExpansion ExpandDecimal(Extended value) noexcept;
