// Reading number text against a grammar written here from scratch and
// against the C library's correctly rounded strtold.
//
// Input: the first byte picks the separator, the rest is the text. Checked:
// - the text is refused exactly when the grammar refuses it, or when its
//   whole number or value passes the largest extended real;
// - with at most 19 significant digits and a power of ten within +-27 the
//   value is bit for bit strtold's (sign of zero included);
// - longer texts read within the accumulated rounding of one operation per
//   digit and a few scalings;
// - IsValidNumber agrees with the reading and refuses 2^63 - 1;
// - LooksLikeNumberText (the grammar alone) takes every text that reads and
//   every one this grammar takes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "numeric/number_text.h"

namespace {

constexpr char kSeparators[] = {'.', ',', '\'', '/'};
constexpr int kExponentReadLimit = 500;
constexpr int kMaxExactDigits = 19;  // a 19-digit whole number is below 2^64
constexpr int kMaxExactPower = 27;
constexpr int kLargestDecade = 4932;  // the largest extended real is 1.1897...e4932
constexpr long double kLargestLeading = 1.18973149535723176502L;
constexpr long double kBorderMargin =
    1e-15L;  // leading digits this close to the largest are not judged

// What the grammar makes of a text, independent of the reader under test.
struct Reading {
  bool grammatical = false;
  bool negative = false;
  std::string integer_digits, fraction_digits;  // as written
  int exponent = 0;                             // as read, the read limit applied
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Reading Parse(std::string_view t, char separator) {
  Reading r;
  std::size_t i = 0;
  auto at = [&](std::size_t k) { return k < t.size() ? t[k] : '\0'; };
  while (i < t.size() && t[i] == ' ') ++i;
  if (at(i) == '+' || at(i) == '-') r.negative = t[i++] == '-';
  const std::size_t mantissa_start = i;
  while (i < t.size() && IsDigit(t[i])) r.integer_digits += t[i++];
  if (i < t.size() && t[i] == separator) {
    ++i;
    while (i < t.size() && IsDigit(t[i])) r.fraction_digits += t[i++];
  }
  if (i == mantissa_start) return r;
  if (at(i) == 'E' || at(i) == 'e') {
    ++i;
    bool exponent_negative = false;
    if (at(i) == '+' || at(i) == '-') exponent_negative = t[i++] == '-';
    int e = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i) {
      if (e >= kExponentReadLimit) return r;  // a digit left over
      e = e * 10 + (t[i] - '0');
    }
    r.exponent = exponent_negative ? -e : e;
  }
  while (i < t.size() && t[i] == ' ') ++i;
  r.grammatical = i == t.size();
  return r;
}

[[noreturn]] void Fail(const char* what, std::string_view text, long double got, long double want) {
  std::fprintf(stderr, "%s for \"%.*s\": got %La (%.21Lg), want %La (%.21Lg)\n", what,
               static_cast<int>(text.size()), text.data(), got, got, want, want);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const char separator = kSeparators[in.TakeByte() % sizeof kSeparators];
  const std::string_view text = in.Rest();

  const std::optional<long double> value = ReadNumberText(text, separator);
  const Reading r = Parse(text, separator);
  const std::string all_digits = r.integer_digits + r.fraction_digits;
  const std::size_t first_nonzero = all_digits.find_first_not_of('0');

  // Decades of the whole number and of the value, and their leading digits.
  bool overflow = false;
  bool undecided = false;
  if (r.grammatical && first_nonzero != std::string::npos) {
    const long significant = static_cast<long>(all_digits.size() - first_nonzero);
    const long whole_decade = significant - 1;
    const long value_decade =
        whole_decade + r.exponent - static_cast<long>(r.fraction_digits.size());
    const long top = whole_decade > value_decade ? whole_decade : value_decade;
    const std::string leading = all_digits.substr(first_nonzero, kMaxExactDigits);
    const long double lead = std::strtold(leading.c_str(), nullptr) /
                             std::pow(10.0L, static_cast<long double>(leading.size() - 1));
    if (top > kLargestDecade) overflow = true;
    if (top == kLargestDecade) {
      if (lead > kLargestLeading + kBorderMargin)
        overflow = true;
      else if (lead > kLargestLeading - kBorderMargin)
        undecided = true;
    }
  }
  if (undecided) return 0;

  const bool want_number = r.grammatical && !overflow;
  if (value.has_value() != want_number) {
    std::fprintf(stderr, "\"%.*s\" (separator '%c'): read %s, the grammar says %s\n",
                 static_cast<int>(text.size()), text.data(), separator,
                 value ? "a number" : "no number", want_number ? "number" : "no number");
    std::abort();
  }
  if (IsValidNumber(text, separator) != (want_number && *value != kNotANumber)) {
    std::fprintf(stderr, "IsValidNumber disagrees with the reading\n");
    std::abort();
  }
  if ((value || r.grammatical) && !LooksLikeNumberText(text, separator)) {
    std::fprintf(stderr, "LooksLikeNumberText refuses a number\n");
    std::abort();
  }
  if (!value) return 0;

  if (first_nonzero == std::string::npos) {  // only zeros, or no digits at all
    if (*value != 0 || std::signbit(*value) != r.negative) Fail("zero", text, *value, 0);
    return 0;
  }
  const std::string c_text = std::string(r.negative ? "-" : "") + "0" + r.integer_digits + "." +
                             r.fraction_digits + "e" + std::to_string(r.exponent);
  const long double reference = std::strtold(c_text.c_str(), nullptr);
  const long significant = static_cast<long>(all_digits.size() - first_nonzero);
  const long power = r.exponent - static_cast<long>(r.fraction_digits.size());
  if (significant <= kMaxExactDigits && power >= -kMaxExactPower && power <= kMaxExactPower) {
    if (std::memcmp(&*value, &reference, 10) != 0) Fail("inexact reading", text, *value, reference);
    return 0;
  }
  // One rounding per digit accumulated, and up to three scalings.
  const long double eps = std::numeric_limits<long double>::epsilon();
  const long double tolerance =
      static_cast<long double>(all_digits.size() + 8) * eps * std::fabs(reference) +
      8 * std::numeric_limits<long double>::denorm_min();
  if (!(std::fabs(*value - reference) <= tolerance))
    Fail("reading too far off", text, *value, reference);
  return 0;
}
