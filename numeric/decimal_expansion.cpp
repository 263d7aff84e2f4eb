/*
 * Has the C library round to 18 digits, then reads its text by position.
 */
#include "numeric/decimal_expansion.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

DecimalExpansion ExpandDecimal(Extended value) noexcept {
  DecimalExpansion e;
  e.negative = std::signbit(value);
  if (value == 0) {
    e.digits.fill('0');
    return e;
  }
  e.zero = false;
  // "%.17Le" gives d.ddddddddddddddddde+X: one digit, the point, 17 digits.
  char text[48];
  // Without fabs a minus sign would shift every position by one.
  std::snprintf(text, sizeof text, "%.17Le", std::fabs(value));
  e.digits[0] = text[0];
  for (int i = 1; i < DecimalExpansion::kDigits; ++i) {
    e.digits[static_cast<unsigned>(i)] = text[i + 1];
  }
  // Index 20, just past the 'e' at 19: "e+03" gives 3.
  e.exponent = std::atoi(text + DecimalExpansion::kDigits + 2);
  return e;
}
