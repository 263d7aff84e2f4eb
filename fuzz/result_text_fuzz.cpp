// Result text and the general number format: whatever the value, the text
// written is again number text and reads back close to the value.
//
// Input: a length (fuzz/fuzz_input.h), the number of decimals and the
// separator. Checked for ResultText: the text reads as number text with the
// same separator, is at least six characters, carries a minus sign exactly
// when the value is negative and does not round to zero, has exactly
// `decimals` places in fixed form, and reads back within half a unit of the
// last written place. The digits come from an 18-digit expansion, so half a
// unit of the 18th significant digit is allowed on top, and the reading
// itself may round once per digit. GeneralFormat: reads back within half a
// unit of the 15th significant digit, on the same terms.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "fuzz/fuzz_input.h"
#include "numeric/general_format.h"
#include "numeric/number_text.h"
#include "numeric/result_text.h"

namespace {

constexpr char kSeparators[] = {'.', ',', '\''};
constexpr int kMaxDecimals = 8;
constexpr int kExpansionDigits = 18;
constexpr int kGeneralDigits = 15;
constexpr std::size_t kFieldWidth = 6;

// The decimal exponent of a nonzero |v|, from the C library's correctly
// rounded expansion to 18 digits.
int DecimalExponent(long double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17Le", std::fabs(v));
  return std::atoi(std::strchr(text, 'e') + 1);
}

long double PowerOfTen(int n) { return std::pow(10.0L, static_cast<long double>(n)); }

// The error one reading of `digits` digits may add: a rounding per digit and
// a few scalings, relative, and some subnormal units absolute.
long double ReadingError(long double v, std::size_t digits) {
  return static_cast<long double>(digits + 8) * std::numeric_limits<long double>::epsilon() *
             std::fabs(v) +
         8 * std::numeric_limits<long double>::denorm_min();
}

[[noreturn]] void Fail(const char* what, const std::string& text, long double v, long double back) {
  std::fprintf(stderr, "%s: value %La (%.21Lg) wrote \"%s\", read back %La (%.21Lg)\n", what, v, v,
               text.c_str(), back, back);
  std::abort();
}

void CheckResultText(long double v, int decimals, char separator) {
  const std::string text = ResultText(v, decimals, separator);
  const std::optional<long double> back = ReadNumberText(text, separator);
  if (!back) Fail("result text is no number text", text, v, 0);
  if (text.size() < kFieldWidth) Fail("result text shorter than six", text, v, *back);
  const bool minus = text.find('-') != std::string::npos;
  if (minus != (std::signbit(v) && *back != 0)) Fail("minus sign", text, v, *back);

  const int exponent = v == 0 ? 0 : DecimalExponent(v);
  const bool exponent_form = text.find('E') != std::string::npos;
  if (exponent_form != (exponent >= kExpansionDigits)) Fail("notation", text, v, *back);
  long double tolerance = 0.5L * PowerOfTen(exponent - (kExpansionDigits - 1));
  if (!exponent_form) {
    const std::size_t point = text.find(separator);
    const std::size_t places = point == std::string::npos ? 0 : text.size() - point - 1;
    if (places != static_cast<std::size_t>(decimals)) Fail("places", text, v, *back);
    tolerance += 0.5L * PowerOfTen(-decimals);
  }
  tolerance += ReadingError(v, text.size());
  if (!(std::fabs(*back - v) <= tolerance))
    Fail("result text reads back too far off", text, v, *back);
}

void CheckGeneralFormat(long double v, char separator) {
  const std::string text = GeneralFormat(v, separator);
  const std::optional<long double> back = ReadNumberText(text, separator);
  if (!back) Fail("general format is no number text", text, v, 0);
  const int exponent = v == 0 ? 0 : DecimalExponent(v);
  const long double tolerance = 0.5L * PowerOfTen(exponent - (kGeneralDigits - 1)) +
                                0.5L * PowerOfTen(exponent - (kExpansionDigits - 1)) +
                                ReadingError(v, text.size());
  if (!(std::fabs(*back - v) <= tolerance))
    Fail("general format reads back too far off", text, v, *back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const long double v = in.TakeLength();
  const int decimals = in.TakeByte() % (kMaxDecimals + 1);
  const char separator = kSeparators[in.TakeByte() % sizeof kSeparators];
  // The largest extended real expands to 1.18973149535723177E4932, above
  // itself, so its text reads as an overflow; every other value is checked.
  if (std::fabs(v) == std::numeric_limits<long double>::max()) return 0;
  CheckResultText(v, decimals, separator);
  CheckGeneralFormat(v, separator);
  return 0;
}
