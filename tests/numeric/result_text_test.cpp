/*
 * Checks the two ways a value is written as text and that both can be read again. ResultText
 * writes a fixed number of decimals, padded on the left to six characters, and GeneralFormat
 * writes up to 15 significant digits without trailing zeros. Each changes to an exponent form
 * outside its fixed range. The last test feeds random values through both writers and then through
 * ReadNumberText, and bounds the error that comes back.
 */
#include "numeric/result_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "numeric/general_format.h"
#include "numeric/number_text.h"

namespace {

// Shared by both tables below. GeneralFormat takes no number of decimals, so its rows put 0 there.
struct TextCase {
  const char* name;
  long double value;
  int decimals;
  const char* text;
};

TEST(result_text, writes_fixed_point_in_six_characters) {
  // Rounding works on an 18-digit decimal expansion, with halves going away from zero. 0.5225L
  // lies slightly below the tie in binary, but its 18 digits are exactly 0.5225, so it becomes
  // 0.523. The form is chosen after rounding, which is why 999999999999999999.7 appears as 1E018.
  // In the exponent form the exponent is filled with zeros to as many digits as there are
  // decimals: 18 becomes 018 with three and 0018 with four.
  const TextCase cases[] = {
      {"window example", 2.5L, 3, " 2.500"},
      {"half up", 0.0625L, 3, " 0.063"},
      {"half up negative", -0.0625L, 3, "-0.063"},
      {"negative rounding to zero has no sign", -0.0004L, 3, " 0.000"},
      {"negative zero", -0.0L, 3, " 0.000"},
      {"longer than six is not cut", 1234.5678L, 3, "1234.568"},
      {"tie on the expansion goes up", 0.125L, 2, "  0.13"},
      {"just below a tie in binary, a tie in 18 digits", 0.5225L, 3, " 0.523"},
      {"one decimal", 2.5L, 1, "   2.5"},
      {"four decimals fill the field", 2.5003L, 4, "2.5003"},
      {"carry into a new digit", 9.9996L, 3, "10.000"},
      {"carry in a negative value", -99.9999L, 2, "-100.00"},
      {"below one", 0.999L, 3, " 0.999"},
      {"tiny", 1e-30L, 3, " 0.000"},
      {"digits past the 18th are zero", 123456789012345678.0L, 2, "123456789012345678.00"},
      {"exponent form from 10^18", 1e18L, 3, " 1E018"},
      {"exponent form with digits", 2.5e20L, 3, "2.5E020"},
      {"exponent form negative", -1.25e30L, 1, "-1.25E30"},
      {"exponent padded to four", 1e18L, 4, "1E0018"},
      {"rounding up into 10^18", 999999999999999999.7L, 3, " 1E018"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResultText(c.value, c.decimals, '.'), c.text);
  }
}

TEST(result_text, uses_the_separator_it_is_given) {
  EXPECT_EQ(ResultText(0.52241930206L, 3, ','), " 0,522");
  EXPECT_EQ(ResultText(2.5e20L, 3, ','), "2,5E020");
}

TEST(general_format, writes_at_most_15_significant_digits) {
  // Fixed notation runs from 0.0001 to below 10^15, judged on the rounded digits:
  // 999999999999999.9 rounds to 10^15 and so takes the exponent form.
  const TextCase cases[] = {
      {"whole number", 1.0L, 0, "1"},
      {"trailing zeros dropped", 2.50L, 0, "2.5"},
      {"zero", 0.0L, 0, "0"},
      {"negative", -2.5L, 0, "-2.5"},
      {"smallest fixed", 0.0001L, 0, "0.0001"},
      {"below fixed range", 0.00001L, 0, "1E-5"},
      {"large fixed", 123456789012345.0L, 0, "123456789012345"},
      {"first exponent", 1e15L, 0, "1E15"},
      {"exponent with digits", 2.5e20L, 0, "2.5E20"},
      {"rounded to 15 digits", 0.1L + 0.2L, 0, "0.3"},
      {"third", 1.0L / 3, 0, "0.333333333333333"},
      {"half away from zero on the 16th digit", 1.000000000000005L, 0, "1.00000000000001"},
      {"rounding into the exponent form", 999999999999999.9L, 0, "1E15"},
      {"negative exponent form", -1.5e-7L, 0, "-1.5E-7"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GeneralFormat(c.value, '.'), c.text);
  }
  EXPECT_EQ(GeneralFormat(2.5L, ','), "2,5");
}

// Whatever is written can be typed back: both formats are number text again.
TEST(result_text, every_written_text_reads_back_as_number_text) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  for (int i = 0; i < 5000; ++i) {
    // Scaling by 2^-80 up to 2^79 reaches magnitudes of about 6E24, so the exponent form of both
    // writers is exercised as well as the fixed one.
    const long double value = std::ldexp(static_cast<long double>(mantissa(random)),
                                         static_cast<int>(random() % 160) - 80);
    const int decimals = 1 + static_cast<int>(random() % 4);
    const std::string result = ResultText(value, decimals, '.');
    const std::string general = GeneralFormat(value, '.');
    const auto read_result = ReadNumberText(result, '.');
    const auto read_general = ReadNumberText(general, '.');
    ASSERT_TRUE(read_result.has_value()) << result;
    ASSERT_TRUE(read_general.has_value()) << general;
    // From 1e17 up, the result text is only required to be readable; the general text is still
    // measured below.
    if (std::fabs(value) < 1e17L) {
      // Half a unit of the last place written, plus what the 18-digit expansion dropped.
      const long double allowed = 0.5L * std::pow(10.0L, -decimals) + std::fabs(value) * 1e-17L;
      EXPECT_LE(std::fabs(*read_result - value), allowed * 1.000001L) << result;
    }
    // Half a unit of the 15th digit is at most 5e-15 of the value, reached near a leading digit of
    // 1, so this bound leaves a factor of two.
    EXPECT_LE(std::fabs(*read_general - value), std::fabs(value) * 1e-14L) << general;
  }
}

}  // namespace
