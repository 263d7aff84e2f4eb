// MinGW's own printf and strtold family handle the 80-bit long double only in
// its ANSI mode; it must be chosen before any C library header.
#if defined(__MINGW32__) && !defined(__USE_MINGW_ANSI_STDIO)
#define __USE_MINGW_ANSI_STDIO 1
#endif

#include "numeric/round_trip_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "numeric/exact_number.h"
#include "numeric/significant_text.h"
#include "numeric/special_text.h"

namespace {

constexpr char kPoint = '.';  // exact mode always writes the period

// Room for "-d." and 20 more digits, "e", the exponent's sign and 4 digits.
constexpr std::size_t kScientificRoom = 40;

// The digits of d.ddd...e+X text (as the C library and std::to_chars write
// it, the point possibly the locale's), in general notation: the first digit
// and the rest without trailing zeros, and the exponent.
std::string FromScientific(std::string_view scientific) {
  const bool negative = !scientific.empty() && scientific[0] == '-';
  const std::size_t mark = scientific.find_first_of("eE");
  char buffer[kScientificRoom];
  std::size_t count = 0;
  for (std::size_t i = negative ? 1 : 0; i < mark && i < scientific.size(); ++i) {
    if (scientific[i] >= '0' && scientific[i] <= '9' && count < sizeof buffer) {
      buffer[count++] = scientific[i];
    }
  }
  while (count > 1 && buffer[count - 1] == '0') --count;
  const std::string_view digits(buffer, count);
  int exponent = 0;
  if (mark != std::string_view::npos) {
    std::size_t start = mark + 1;
    if (start < scientific.size() && scientific[start] == '+') ++start;
    std::from_chars(scientific.data() + start, scientific.data() + scientific.size(), exponent);
  }
  if (digits == "0") exponent = 0;
  return GeneralNotation(negative, digits, exponent, kPoint);
}

// The value rounded to `digits` significant digits by the C library, whose
// printf rounds the exact binary value correctly.
std::string PrintfText(Extended value, int digits) {
  char text[kScientificRoom];
  std::snprintf(text, sizeof text, "%.*Le", digits - 1, value);
  return FromScientific(text);
}

// Whether the text reads back to the very value, its sign included.
bool ReadsBack(const std::string& text, Extended value) {
  const std::optional<Extended> read = ReadExactNumber(text);
  return read && *read == value && std::signbit(*read) == std::signbit(value);
}

// Whether the standard library's shortest long double text is known to read
// back: libstdc++ on x86-64 GNU/Linux (its own shortest-digit algorithm,
// checked against strtold in the tests). Elsewhere (MinGW's long double
// conversion, for one) every text is read back before it is written.
#if defined(__GLIBCXX__) && defined(__GLIBC__) && defined(__x86_64__)
constexpr bool kTrustedShortest = true;
#else
constexpr bool kTrustedShortest = false;
#endif

// The standard library's shortest text, where it round-trips; otherwise the
// fewest digits (1 to 21) whose correct rounding reads back, which some
// libraries' long double conversion needs (it may not be exact there).
std::string ShortestText(Extended value) {
  char text[kScientificRoom];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  if (written.ec == std::errc()) {
    std::string shortest = FromScientific(std::string_view(text, written.ptr));
    if (kTrustedShortest || ReadsBack(shortest, value)) return shortest;
  }
  std::string fallback;
  for (int digits = 1; digits <= kMaxRoundTripDigits; ++digits) {
    fallback = PrintfText(value, digits);
    if (ReadsBack(fallback, value)) break;
  }
  return fallback;
}

}  // namespace

std::string RoundTripText(Extended value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  return ShortestText(value);
}

std::string DigitsText(Extended value, int digits) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  return PrintfText(value, std::clamp(digits, 1, kMaxRoundTripDigits));
}

std::string HexText(Extended value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  std::string text = std::signbit(value) ? "-0x" : "0x";
  if (value == 0) return text + "0p+0";
  int exponent = 0;
  // frexp is exact: the significand in [1/2, 1) times 2^64 is the 64-bit
  // integer significand, its top bit set (subnormals come out normalised).
  const Extended fraction = std::frexp(std::fabs(value), &exponent);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  std::uint64_t rest = significand << 1;  // the 63 bits after the leading one, left-aligned
  text += '1';
  if (rest != 0) {
    text += '.';
    constexpr char kHexDigits[] = "0123456789abcdef";
    while (rest != 0) {
      text += kHexDigits[rest >> 60];
      rest <<= 4;
    }
  }
  const int binary_exponent = exponent - 1;
  text += binary_exponent < 0 ? "p-" : "p+";
  return text + std::to_string(binary_exponent < 0 ? -binary_exponent : binary_exponent);
}
