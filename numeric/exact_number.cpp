// MinGW's own printf and strtold family handle the 80-bit long double only in
// its ANSI mode; it must be chosen before any C library header.
#if defined(__MINGW32__) && !defined(__USE_MINGW_ANSI_STDIO)
#define __USE_MINGW_ANSI_STDIO 1
#endif

#include "numeric/exact_number.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__GLIBC__)
#include <locale.h>
#endif

#include "numeric/powers_of_ten.h"

namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) noexcept {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Skips a run of digits (decimal or hexadecimal) from `i`, returning how many.
template <class Predicate>
std::size_t SkipDigits(std::string_view text, std::size_t& i, Predicate is_digit) noexcept {
  const std::size_t start = i;
  while (i < text.size() && is_digit(text[i])) ++i;
  return i - start;
}

// Whether the text is a number as the header describes it, and where its
// point is (npos for none).
bool IsNumber(std::string_view text, std::size_t& point) noexcept {
  std::size_t i = 0;
  point = std::string_view::npos;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const bool hex =
      text.size() - i >= 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
  if (hex) i += 2;
  const auto digit = hex ? IsHexDigit : IsDigit;
  std::size_t digits = SkipDigits(text, i, digit);
  if (i < text.size() && text[i] == '.') {
    point = i++;
    digits += SkipDigits(text, i, digit);
  }
  if (digits == 0) return false;
  const char exponent_mark = hex ? 'p' : 'e';
  if (i < text.size() && (text[i] | 0x20) == exponent_mark) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (SkipDigits(text, i, IsDigit) == 0) return false;
  }
  return i == text.size();
}

// A decimal of at most 19 significant digits whose power of ten is within
// 10^+-27, read with one rounding: its digits form an integer an extended
// real holds exactly, the power of ten is exact, and one multiplication or
// division rounds the exact value once. It checks the syntax as it goes, so
// the common number is read in one pass; nothing for any other text, which
// the general reading takes (and refuses, if it is not a number).
constexpr int kFastDigits = 19;  // 10^19 < 2^64

std::optional<Extended> FastDecimal(std::string_view text) noexcept {
  std::size_t i = 0;
  const std::size_t size = text.size();
  const bool negative = size > 0 && text[0] == '-';
  if (size > 0 && (text[0] == '-' || text[0] == '+')) ++i;
  std::uint64_t digits = 0;
  int count = 0, exponent = 0;
  bool after_point = false, any_digit = false;
  for (; i < size; ++i) {
    const char c = text[i];
    if (c == '.') {
      if (after_point) return std::nullopt;
      after_point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    any_digit = true;
    if (digits == 0 && c == '0') {  // leading zeros carry no digit
      if (after_point) --exponent;
      continue;
    }
    if (++count > kFastDigits) return std::nullopt;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    if (after_point) --exponent;
  }
  if (!any_digit) return std::nullopt;
  if (i < size) {  // the exponent: "e", a sign, digits
    if ((text[i] | 0x20) != 'e') return std::nullopt;
    ++i;
    const bool minus = i < size && text[i] == '-';
    if (i < size && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == size) return std::nullopt;
    int written = 0;
    for (; i < size; ++i) {
      if (!IsDigit(text[i])) return std::nullopt;
      written = written * 10 + (text[i] - '0');
      if (written > 2 * kExactPowers + kFastDigits) return std::nullopt;
    }
    exponent += minus ? -written : written;
  }
  if (exponent < -kExactPowers || exponent > kExactPowers) return std::nullopt;
  const Extended whole = static_cast<Extended>(digits);
  const Extended value = exponent < 0
                             ? whole / kExactPowersOfTen[static_cast<std::size_t>(-exponent)]
                             : whole * kExactPowersOfTen[static_cast<std::size_t>(exponent)];
  return negative ? -value : value;
}

// The C library's correctly rounded reading of a number in C-locale form.
Extended LibraryReading(std::string_view text, std::size_t point) {
  std::string copy(text);
#if defined(__GLIBC__)
  // Read in the "C" locale whatever the program's locale, so the point is ".".
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
  if (c_locale != nullptr) return strtold_l(copy.c_str(), nullptr, c_locale);
#endif
  // strtold reads the point of the current locale: the text's "." becomes
  // that point, so a program that set a locale with a decimal comma still
  // reads "2.5" as 2.5.
  if (point != std::string_view::npos) {
    const char* locale_point = std::localeconv()->decimal_point;
    if (std::strcmp(locale_point, ".") != 0) copy.replace(point, 1, locale_point);
  }
  return std::strtold(copy.c_str(), nullptr);
}

}  // namespace

std::optional<Extended> ReadExactNumber(std::string_view text) {
  if (const std::optional<Extended> fast = FastDecimal(text)) return fast;
  std::size_t point = 0;
  if (!IsNumber(text, point)) return std::nullopt;
  return LibraryReading(text, point);
}
