// MinGW's own printf and strtold family handle the 80-bit long double only in
// its ANSI mode; it must be chosen before any C library header.
#if defined(__MINGW32__) && !defined(__USE_MINGW_ANSI_STDIO)
#define __USE_MINGW_ANSI_STDIO 1
#endif

#include "numeric/exact_number.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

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

}  // namespace

std::optional<Extended> ReadExactNumber(std::string_view text) {
  std::size_t point = 0;
  if (!IsNumber(text, point)) return std::nullopt;
  // strtold reads the point of the current locale: the text's "." becomes
  // that point, so a program that set a locale with a decimal comma still
  // reads "2.5" as 2.5.
  std::string copy(text);
  if (point != std::string_view::npos) {
    const char* locale_point = std::localeconv()->decimal_point;
    if (std::strcmp(locale_point, ".") != 0) copy.replace(point, 1, locale_point);
  }
  return std::strtold(copy.c_str(), nullptr);
}
