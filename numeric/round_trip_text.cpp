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
#include <cstring>
#include <optional>
#include <string_view>

#include "numeric/exact_number.h"
#include "numeric/significant_text.h"
#include "numeric/special_text.h"

namespace {

constexpr char kPoint = '.';  // exact mode always writes the period

// Room for "-d." and 20 more digits, "e", the exponent's sign and 4 digits.
constexpr std::size_t kScientificRoom = 40;

// A number as the standard library and the C library write it: the
// significant digits, without leading and trailing zeros ("0" for zero), the
// power of ten of the first, and the sign.
struct DecimalParts {
  bool negative = false;
  char digits[kScientificRoom] = {};
  std::size_t count = 0;
  int exponent = 0;

  std::string_view Digits() const { return std::string_view(digits, count); }
};

// The parts of "-d.ddde+X", "ddd.ddd", "0.000ddd" or "ddd" (the point
// possibly the locale's, or any other character that is not a digit).
DecimalParts ReadParts(std::string_view text) {
  DecimalParts parts;
  std::size_t i = 0;
  if (!text.empty() && text[0] == '-') {
    parts.negative = true;
    ++i;
  }
  int whole_digits = 0;   // digits before the point, from the first nonzero one
  int leading_zeros = 0;  // zeros after the point before the first nonzero digit
  bool after_point = false;
  for (; i < text.size() && (text[i] | 0x20) != 'e'; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') {
      after_point = true;
      continue;
    }
    if (parts.count == 0 && c == '0') {
      if (after_point) ++leading_zeros;
      continue;
    }
    if (!after_point) ++whole_digits;
    if (parts.count < sizeof parts.digits) parts.digits[parts.count++] = c;
  }
  while (parts.count > 0 && parts.digits[parts.count - 1] == '0') --parts.count;
  if (parts.count == 0) {  // zero: "0", whatever the exponent says
    parts.digits[parts.count++] = '0';
    return parts;
  }
  parts.exponent = whole_digits > 0 ? whole_digits - 1 : -leading_zeros - 1;
  if (i < text.size()) {
    std::size_t start = i + 1;
    if (start < text.size() && text[start] == '+') ++start;
    int written = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), written);
    parts.exponent += written;
  }
  return parts;
}

// The text in general notation, written at `out`; returns its end.
char* WriteParts(const DecimalParts& parts, char* out) {
  return WriteGeneralNotation(out, parts.negative, parts.Digits(), parts.exponent, kPoint);
}

// Room for any text WriteParts writes.
constexpr std::size_t kTextRoom = kScientificRoom + kGeneralNotationRoom;

std::string PartsText(const DecimalParts& parts) {
  char text[kTextRoom];
  return std::string(text, WriteParts(parts, text));
}

// The value rounded to `digits` significant digits by the C library, whose
// printf rounds the exact binary value correctly.
std::string PrintfText(Extended value, int digits) {
  char text[kScientificRoom];
  std::snprintf(text, sizeof text, "%.*Le", digits - 1, value);
  return PartsText(ReadParts(text));
}

// Whether the text reads back to the very value, its sign included.
bool ReadsBack(std::string_view text, Extended value) {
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

// Whole numbers of at most this many digits lie below 2^64.
constexpr std::size_t kWholeBelowTwoTo64 = 19;

// The standard library's text copied as it is where it is in general
// notation already, or is but for the form of its exponent ("1.5e-05" for
// "1.5E-5"); nullptr, with nothing written, where general notation lays the
// number out otherwise.
char* CopyGeneral(std::string_view text, char* out) {
  const std::size_t mark = text.find('e');
  if (mark == std::string_view::npos) {  // fixed notation: general from 0.0001 below 10^15
    const std::size_t sign = text.front() == '-' ? 1 : 0;
    const std::size_t point = text.find('.');
    const std::size_t whole = (point == std::string_view::npos ? text.size() : point) - sign;
    if (whole > static_cast<std::size_t>(kFixedBelowExponent) || text.substr(sign, 6) == "0.0000") {
      return nullptr;
    }
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
  }
  int exponent = 0;
  const std::size_t start = mark + 1 + (text[mark + 1] == '+' ? 1 : 0);
  std::from_chars(text.data() + start, text.data() + text.size(), exponent);
  if (exponent >= kFixedFromExponent && exponent < kFixedBelowExponent) return nullptr;
  std::memcpy(out, text.data(), mark);
  out += mark;
  *out++ = 'E';
  return std::to_chars(out, out + kGeneralNotationRoom, exponent).ptr;
}

// The standard library's shortest digits in general notation at `out`, or
// nullptr where it has none. Its conversion without a format writes them in
// fixed or scientific notation, whichever is shorter, and costs half as much
// as asking for scientific notation, with one exception: a whole number in
// fixed notation is written exactly, and beyond 2^64 fewer digits may read
// back to it (the scientific form has those). Below 2^64 every whole number
// is an extended real and its neighbours lie at most one apart, so any
// decimal reading back to it with no more digits is the number itself: a
// whole text of at most 19 digits is the shortest too.
char* WriteLibraryShortest(Extended value, char* out) {
  char text[kScientificRoom];
  std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  if (written.ec != std::errc()) return nullptr;
  std::string_view shortest(text, written.ptr);
  const std::size_t digits = shortest.size() - (shortest.front() == '-' ? 1 : 0);
  if (shortest.find_first_of(".e") == std::string_view::npos && digits > kWholeBelowTwoTo64) {
    written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    if (written.ec != std::errc()) return nullptr;
    shortest = std::string_view(text, written.ptr);
  }
  if (char* const end = CopyGeneral(shortest, out)) return end;
  return WriteParts(ReadParts(shortest), out);
}

// The standard library's shortest text, where it round-trips; otherwise the
// fewest digits (1 to 21) whose correct rounding reads back, which some
// libraries' long double conversion needs (it may not be exact there).
char* WriteShortest(Extended value, char* out) {
  if (char* const end = WriteLibraryShortest(value, out)) {
    if (kTrustedShortest || ReadsBack(std::string_view(out, end), value)) return end;
  }
  std::string fallback;
  for (int digits = 1; digits <= kMaxRoundTripDigits; ++digits) {
    fallback = PrintfText(value, digits);
    if (ReadsBack(fallback, value)) break;
  }
  std::memcpy(out, fallback.data(), fallback.size());
  return out + fallback.size();
}

}  // namespace

std::string RoundTripText(Extended value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  char text[kTextRoom];
  return std::string(text, WriteShortest(value, text));
}

void AppendRoundTripText(Extended value, std::string& text) {
  if (!std::isfinite(value)) {
    text += NonFiniteText(value);
    return;
  }
  char buffer[kTextRoom];
  text.append(buffer, WriteShortest(value, buffer));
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
