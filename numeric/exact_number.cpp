// MinGW's own printf and strtold family handle the 80-bit long double only in
// its ANSI mode; it must be chosen before any C library header.
#if defined(__MINGW32__) && !defined(__USE_MINGW_ANSI_STDIO)
#define __USE_MINGW_ANSI_STDIO 1
#endif

#include "numeric/exact_number.h"

#include <bit>
#include <clocale>
#include <cstddef>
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

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// The powers of ten a run of up to eight digits shifts the digits before it by.
constexpr std::uint64_t kRunScale[] = {1,      10,      100,      1000,     10000,
                                       100000, 1000000, 10000000, 100000000};

// The value of eight digit values (0 to 9) packed in a word, the first in
// its lowest byte: pairs, then fours, then all eight, each step a multiply.
std::uint64_t EightDigits(std::uint64_t values) noexcept {
  values = values * 10 + (values >> 8);
  constexpr std::uint64_t kLowPairs = 0x000000FF000000FF;
  return (((values & kLowPairs) * (100 + (1000000ULL << 32))) +
          (((values >> 16) & kLowPairs) * (1 + (10000ULL << 32)))) >>
         32;
}

// How many of the eight characters in `word` (the first in its lowest byte)
// are digits before the first that is not, and their values byte for byte.
// A character below '0' borrows and one above '9' carries only into the
// bytes after it, so the first byte flagged is the first that is not a digit.
int DigitRun(std::uint64_t word, std::uint64_t& values) noexcept {
  values = word - '0' * kEveryByte;
  const std::uint64_t flagged =
      (values | (word + (0x80 - ':') * kEveryByte) | word) & (0x80 * kEveryByte);
  return flagged == 0 ? 8 : std::countr_zero(flagged) / 8;
}

// Reads the digits from `p` into `digits`, eight at a time where the text
// has them, counting them in `count`; false when there are more than
// kFastDigits in all. `p` ends at the first character that is not a digit.
// Inlined into its two calls, so that the position and the digits stay in
// registers (about 5 ns a number).
[[gnu::always_inline]] inline bool TakeDigits(const char*& p, const char* begin, const char* end,
                                              std::uint64_t& digits, int& count) noexcept {
  for (;;) {
    const std::ptrdiff_t left = end - p;
    if (left <= 0) return true;
    std::uint64_t word = 0;
    if (left >= 8) {
      std::memcpy(&word, p, 8);
    } else if (end - begin >= 8) {
      // The last eight characters, moved so that `p` comes first; the bytes
      // shifted in are 0, which is no digit.
      std::memcpy(&word, end - 8, 8);
      word >>= 8 * (8 - left);
    } else {
      break;
    }
    std::uint64_t values = 0;
    const int run = DigitRun(word, values);
    if (run == 0) return true;
    count += run;
    if (count > kFastDigits) return false;
    digits = digits * kRunScale[run] + EightDigits(values << (8 * (8 - run)));
    p += run;
    if (run < 8) return true;
  }
  for (; p < end && IsDigit(*p); ++p) {
    if (++count > kFastDigits) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  return true;
}

// The value goes to `value`, and whether there is one is the result: an
// optional of an extended real is copied as 16 bytes from the 10 the
// division stores, which the processor cannot forward.
bool FastDecimal(std::string_view text, Extended& value) noexcept {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  std::uint64_t digits = 0;
  int count = 0, exponent = 0;
  const char* const whole = p;
  while (p < end && *p == '0') ++p;  // leading zeros carry no digit
  if (!TakeDigits(p, begin, end, digits, count)) return false;
  bool any_digit = p > whole;
  if (p < end && *p == '.') {
    const char* const fraction = ++p;
    if (digits == 0) {
      while (p < end && *p == '0') ++p;
    }
    if (!TakeDigits(p, begin, end, digits, count)) return false;
    exponent = -static_cast<int>(p - fraction);
    any_digit = any_digit || p > fraction;
  }
  if (!any_digit) return false;
  if (p < end) {  // the exponent: "e", a sign, digits
    if ((*p | 0x20) != 'e') return false;
    ++p;
    const bool minus = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    if (p == end) return false;
    int written = 0;
    for (; p < end; ++p) {
      if (!IsDigit(*p)) return false;
      written = written * 10 + (*p - '0');
      if (written > 2 * kExactPowers + kFastDigits) return false;
    }
    exponent += minus ? -written : written;
  }
  if (exponent < -kExactPowers || exponent > kExactPowers) return false;
  const Extended whole_value = static_cast<Extended>(digits);
  const Extended magnitude =
      exponent < 0 ? whole_value / kExactPowersOfTen[static_cast<std::size_t>(-exponent)]
                   : whole_value * kExactPowersOfTen[static_cast<std::size_t>(exponent)];
  value = negative ? -magnitude : magnitude;
  return true;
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
  if (Extended value = 0; FastDecimal(text, value)) return value;
  std::size_t point = 0;
  if (!IsNumber(text, point)) return std::nullopt;
  return LibraryReading(text, point);
}
