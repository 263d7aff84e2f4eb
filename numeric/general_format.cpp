#include "numeric/general_format.h"

#include <cmath>
#include <string>

#include "numeric/decimal_expansion.h"
#include "numeric/special_text.h"

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kFixedFromExponent = -4;  // 0.0001 is still written in fixed notation
constexpr int kFixedBelowExponent = 15;  // 10^15 is the first value with an exponent

}  // namespace

std::string GeneralFormat(Extended value, char separator) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return "0";

  DecimalExpansion e = ExpandDecimal(value);
  std::string digits(e.digits.begin(), e.digits.begin() + kSignificantDigits);
  if (e.digits[kSignificantDigits] >= '5') {
    int i = kSignificantDigits - 1;
    while (i >= 0 && digits[static_cast<unsigned>(i)] == '9') {
      digits[static_cast<unsigned>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++digits[static_cast<unsigned>(i)];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++e.exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = e.negative ? "-" : "";
  const int exponent = e.exponent;
  if (exponent >= kFixedFromExponent && exponent < kFixedBelowExponent) {
    if (exponent < 0) {
      text += '0';
      text += separator;
      text.append(static_cast<std::size_t>(-exponent - 1), '0');
      text += digits;
      return text;
    }
    const std::size_t integer_digits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integer_digits) {
      text += digits;
      text.append(integer_digits - digits.size(), '0');
      return text;
    }
    text.append(digits, 0, integer_digits);
    text += separator;
    text.append(digits, integer_digits);
    return text;
  }
  text += digits[0];
  if (digits.size() > 1) {
    text += separator;
    text.append(digits, 1);
  }
  text += 'E';
  text += std::to_string(exponent);
  return text;
}
