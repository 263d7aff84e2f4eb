/*
 * Writes a number as decimal text in general notation, fixed or with an exponent depending on its
 * size. SignificantText takes the digits from ExpandDecimal, shortens them with RoundDigits, drops
 * trailing zeros and passes the rest to GeneralNotation. That function only sizes a string for
 * WriteGeneralNotation, which does the layout and also serves callers with a buffer of their own.
 */
#include "numeric/significant_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "numeric/decimal_expansion.h"
#include "numeric/special_text.h"

namespace {

// Rounds the digit string half away from zero at `keep` digits, carrying into
// the exponent when every kept digit was a 9.
void RoundDigits(std::string& digits, int keep, int& exponent) {
  // keep must be below digits.size(), since the digit at that index alone decides the rounding.
  const std::size_t cut = static_cast<std::size_t>(keep);
  const bool up = digits[cut] >= '5';
  digits.resize(cut);
  if (!up) return;
  std::size_t i = cut;
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i > 0) {
    ++digits[i - 1];
  } else {
    // "99996" kept to 4 digits is "0000" here, becomes "10000", and dropping the last zero leaves
    // "1000" with the exponent one higher.
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++exponent;
  }
}

}  // namespace

std::string SignificantText(Extended value, int digits, char separator) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return "0";
  const int keep = std::clamp(digits, 1, kMaxSignificantDigits);

  const DecimalExpansion e = ExpandDecimal(value);
  std::string text_digits(e.digits.begin(), e.digits.end());
  int exponent = e.exponent;
  // Rounding has to precede the layout: a carry raises the exponent, which can move the number
  // from fixed to exponent notation.
  if (keep < kMaxSignificantDigits) RoundDigits(text_digits, keep, exponent);
  while (text_digits.size() > 1 && text_digits.back() == '0') text_digits.pop_back();

  return GeneralNotation(e.negative, text_digits, exponent, separator);
}

std::string GeneralNotation(bool negative, std::string_view digits, int exponent, char separator) {
  std::string text(digits.size() + kGeneralNotationRoom, '\0');
  char* const end = WriteGeneralNotation(text.data(), negative, digits, exponent, separator);
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

char* WriteGeneralNotation(char* out, bool negative, std::string_view digits, int exponent,
                           char separator) noexcept {
  const auto put_digits = [&out](std::string_view some) {
    std::memcpy(out, some.data(), some.size());
    out += some.size();
  };
  const auto put_zeros = [&out](std::size_t count) {
    std::memset(out, '0', count);
    out += count;
  };
  if (negative) *out++ = '-';
  if (exponent >= kFixedFromExponent && exponent < kFixedBelowExponent) {
    if (exponent < 0) {
      *out++ = '0';
      *out++ = separator;
      // Exponent -3 gives two zeros after the separator, as in 0.00d.
      put_zeros(static_cast<std::size_t>(-exponent - 1));
      put_digits(digits);
      return out;
    }
    const std::size_t integer_digits = static_cast<std::size_t>(exponent) + 1;
    // Digits "25" with exponent 3 fill two of four integer places, so two zeros follow and no
    // separator: "2500".
    if (digits.size() <= integer_digits) {
      put_digits(digits);
      put_zeros(integer_digits - digits.size());
      return out;
    }
    put_digits(digits.substr(0, integer_digits));
    *out++ = separator;
    put_digits(digits.substr(integer_digits));
    return out;
  }
  *out++ = digits[0];
  if (digits.size() > 1) {
    *out++ = separator;
    put_digits(digits.substr(1));
  }
  *out++ = 'E';
  // An int has at most 11 characters, within the room.
  return std::to_chars(out, out + 12, exponent).ptr;
}
