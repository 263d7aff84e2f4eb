/*
 * Checks SignificantText, which writes a value with a chosen number of significant digits in the
 * notation of GeneralFormat. A table fixes rounding, clamping and the change to exponent form.
 * Random values then show that 15 digits give the same text as GeneralFormat and that 18 digits
 * read back closely.
 */
#include "numeric/significant_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "numeric/general_format.h"
#include "tests/support/extended_print.h"

namespace {

TEST(significant_text, writes_the_general_format_with_the_digits_asked_for) {
  struct Row {
    const char* name;
    long double value;
    int digits;
    char separator;
    const char* expected;
  };
  // The digit count is held between 1 and 18. Halves go away from zero, trailing zeros are dropped
  // and a negative zero loses its sign. The form follows the rounded digits, so 999999999999999.7
  // with 15 digits turns into 1E15. The subnormal shows 17 digits because its 18th is a zero.
  const Row rows[] = {
      {"all 18 digits", 0.807945506599034421L, 18, '.', "0.807945506599034421"},
      {"trailing zeros dropped", 2.5L, 18, '.', "2.5"},
      {"whole number", 3, 18, '.', "3"},
      {"zero", 0, 18, '.', "0"},
      {"negative zero", -0.0L, 18, '.', "0"},
      {"rounded half away from zero", 2.0L / 3, 4, '.', "0.6667"},
      {"carry into a new digit", 9.9996L, 4, '.', "10"},
      {"carry into the exponent form", 999999999999999.7L, 15, '.', "1E15"},
      {"largest fixed value", 999999999999999.0L, 18, '.', "999999999999999"},
      {"first exponent value", 1e15L, 18, '.', "1E15"},
      {"smallest fixed value", 0.0001L, 18, '.', "0.0001"},
      {"below the fixed range", 1e-5L, 18, '.', "1E-5"},
      {"negative with comma", -1.5e300L, 3, ',', "-1,5E300"},
      {"one digit", 0.125L, 1, '.', "0.1"},
      {"digits clamped up to 1", 0.125L, 0, '.', "0.1"},
      {"digits clamped down to 18", 1.0L / 3, 40, '.', "0.333333333333333333"},
      {"tiny subnormal", 0x1p-16445L, 18, '.', "3.6451995318824746E-4951"},
      {"infinity", INFINITY, 18, '.', "INF"},
      {"nan", NAN, 18, '.', "NAN"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SignificantText(row.value, row.digits, row.separator), row.expected);
  }
}

TEST(significant_text, fifteen_digits_is_the_general_format) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<long double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 2000; ++i) {
    // Powers from -30 to 30 lead to both the fixed and the exponent form, so the two writers must
    // also agree on where they change over.
    const long double value = mantissa(random) * std::pow(10.0L, exponent(random));
    ASSERT_EQ(SignificantText(value, 15, '.'), GeneralFormat(value, '.')) << Show(value);
  }
}

TEST(significant_text, eighteen_digits_read_back_within_half_a_unit_of_the_18th) {
  std::mt19937_64 random(4);
  std::uniform_real_distribution<long double> unit(1, 2);
  std::uniform_int_distribution<int> exponent(-200, 200);
  for (int i = 0; i < 2000; ++i) {
    const long double value = std::ldexp(unit(random), exponent(random));
    const std::string text = SignificantText(value, 18, '.');
    const long double back = std::strtold(text.c_str(), nullptr);
    // For a leading digit of 1 the 18th digit is worth 1e-17 of the power of ten, and half of that
    // is 5e-18. Larger leading digits make the relative error smaller, so this is the widest case.
    ASSERT_LE(std::fabs(back - value), 5e-18L * std::fabs(value)) << Show(value) << " -> " << text;
  }
}

}  // namespace
