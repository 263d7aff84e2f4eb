/*
 * Checks how typed number text is turned into an extended real, once by tables of texts and once
 * by random texts compared with strtold. ReadNumberText gives an optional value that is empty both
 * for text outside the grammar and for a number too large, and LooksLikeNumberText is set beside
 * it to tell those two apart. IsValidNumber and ReadValidNumber are held to the same grammar, with
 * one value refused on top. The decimal separator is passed in with each call, so a text that
 * reads with one separator can be refused with the other.
 */
#include "numeric/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "tests/support/extended_print.h"

namespace {

struct ReadCase {
  const char* name;
  const char* text;
  char separator;
  std::optional<long double> value;  // nullopt: not number text
};

TEST(number_text, reads_and_refuses_as_the_rules_say) {
  // The exponent rows fit a reader that takes digits until the exponent has reached 500 and then
  // takes no more. In 1E4932 the digits give 4, 49, 493 and then 4932, so the last one still
  // counts. In 1E5000 the value is 500 after three digits, and the fourth is left over and spoils
  // the text. Leading zeros cost nothing, so 1E0500 reads and 1E05000 does not.
  const ReadCase cases[] = {
      {"plain", "2.5", '.', 2.5L},
      {"spaces around", "  2.5  ", '.', 2.5L},
      {"plus and leading separator", "+.5", '.', 0.5L},
      {"window default area", ".522", '.', 0.522L},
      {"digit and separator", "2.", '.', 2},
      {"separator alone", ".", '.', 0},
      {"exponent without digits", "2E", '.', 2},
      {"lower case exponent", "25e-1", '.', 2.5L},
      {"signed exponent", "-1.5E+2", '.', -150},
      {"result text with its padding", " 2.500", '.', 2.5L},
      {"comma separator", "2,5", ',', 2.5L},
      {"exponent below the read limit", "1E4000", '.', std::strtold("1e4000", nullptr)},
      {"largest power that fits", "1E4932", '.', std::strtold("1e4932", nullptr)},
      {"zero with a huge exponent", "0E4999", '.', 0},
      {"exponent leading zeros", "1E0004", '.', 10000},
      {"tiny value reads as zero", "1E-4999", '.', 0},
      {"subnormal", "1E-4940", '.', std::strtold("1e-4940", nullptr)},
      {"many fraction digits scaled down", "0.000000000000000000000000000000001", '.', 1e-33L},
      {"comma in a period locale", "2,5", '.', std::nullopt},
      {"period in a comma locale", "2.5", ',', std::nullopt},
      {"sign then space", "- 5", '.', std::nullopt},
      {"second separator", "2.5.", '.', std::nullopt},
      {"exponent without mantissa", "E5", '.', std::nullopt},
      {"empty", "", '.', std::nullopt},
      {"spaces only", "   ", '.', std::nullopt},
      {"sign alone", "-", '.', std::nullopt},
      {"tab is not a space", "\t2", '.', std::nullopt},
      {"letters after", "2x", '.', std::nullopt},
      {"exponent digits left over", "1E5000", '.', std::nullopt},
      {"exponent 500 and a digit", "1E05000", '.', std::nullopt},
      {"exponent reaching 500 exactly", "1E0500", '.', std::strtold("1e500", nullptr)},
      {"value past the range", "1E4933", '.', std::nullopt},
      {"whole number past the range", "10E4932", '.', std::nullopt},
      {"exponent then space then digit", "1E 5", '.', std::nullopt},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<long double> value = ReadNumberText(c.text, c.separator);
    // The presence of a value must agree before either optional is dereferenced, so this has to be
    // an ASSERT: with an EXPECT, a row expecting nullopt would go on to read an empty optional
    // below.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << "'" << c.text << "'";
    if (value) {
      // The comparison is exact, with no tolerance, so the expected literals need their L suffix
      // wherever a double would round differently.
      EXPECT_EQ(*value, *c.value) << Show(*value) << " vs " << Show(*c.value);
    }
  }
}

TEST(number_text, not_a_number_marker_is_refused_but_its_neighbours_are_numbers) {
  // The refused value is 2^63 - 1. It fits the 64-bit significand exactly, as do both whole
  // numbers next to it, so one step up or down is a different value and is accepted.
  EXPECT_FALSE(IsValidNumber("9223372036854775807", '.'));
  // Spelled with a point and an exponent, the text still gives 2^63 - 1, which shows that the
  // value is judged and not the characters.
  EXPECT_FALSE(IsValidNumber("9.223372036854775807E18", '.')) << "same value, other spelling";
  EXPECT_TRUE(IsValidNumber("9223372036854775806", '.'));
  EXPECT_TRUE(IsValidNumber("9223372036854775808", '.'));
  EXPECT_FALSE(IsValidNumber("abc", '.'));
  EXPECT_TRUE(IsValidNumber(".", '.'));
}

// The one rule for a command's known values gives the value it reads.
TEST(number_text, valid_numbers_read_as_number_text_does) {
  EXPECT_EQ(ReadValidNumber(" 2.5 ", '.'), 2.5L);
  EXPECT_EQ(ReadValidNumber("2,5", ','), 2.5L);
  EXPECT_EQ(ReadValidNumber("9223372036854775808", '.'), 9223372036854775808.0L);
  // Both refusals come back as an empty optional: the first text is within the grammar but has the
  // refused value, the second has the wrong separator.
  EXPECT_FALSE(ReadValidNumber("9223372036854775807", '.').has_value());
  EXPECT_FALSE(ReadValidNumber("2,5", '.').has_value());
}

// The grammar alone: every text the reading takes, and those it refuses
// only for their size, which a message then calls out of range; nothing
// else.
TEST(number_text, the_grammar_alone_tells_a_number_too_large_from_text_that_is_none) {
  // This is 10^5000 written without an exponent, so its refusal has to come from the size of the
  // whole part and not from the exponent limit.
  const std::string huge_whole = "1" + std::string(5000, '0');
  const struct {
    const char* name;
    std::string text;
    char separator;
    // A text that reads must also pass the grammar, so read without grammar never occurs in a row.
    // Grammar without read is the case of a number that is too large. 0E99999 belongs there
    // although its value would be zero, because its exponent has more digits than the reader
    // takes.
    bool grammar, read;
  } rows[] = {
      {"plain", "2.5", '.', true, true},
      {"spaces, sign, bare separator", "  -. ", '.', true, true},
      {"comma separator", "2,5", ',', true, true},
      {"empty exponent", "2E", '.', true, true},
      {"largest exponent that reads", "1E4932", '.', true, true},
      {"value past the largest", "1E4933", '.', true, false},
      {"exponent past the reading's limit", "1E5000", '.', true, false},
      {"zero to a large power", "0E4999", '.', true, true},
      {"zero to a power of many digits", "0E99999", '.', true, false},
      {"whole number past the largest", huge_whole, '.', true, false},
      {"other separator", "2,5", '.', false, false},
      {"empty", "", '.', false, false},
      {"spaces only", "   ", '.', false, false},
      {"sign only", "+", '.', false, false},
      {"space after the sign", "- 5", '.', false, false},
      {"exponent alone", "E5", '.', false, false},
      {"letter after the exponent", "1E5x", '.', false, false},
      {"two separators", "1.2.3", '.', false, false},
      {"tab", "\t1", '.', false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LooksLikeNumberText(row.text, row.separator), row.grammar);
    EXPECT_EQ(ReadNumberText(row.text, row.separator).has_value(), row.read);
  }
}

// Up to 19 digits and a power of ten within +-27 the reading is the nearest
// extended real, which the C library's strtold gives too.
TEST(number_text, short_texts_read_as_the_nearest_extended_real) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 19);
    std::string mantissa;
    for (int k = 0; k < digits; ++k) mantissa += static_cast<char>('0' + random() % 10);
    // The point may fall before the first digit or after the last, which also yields texts such as
    // .123E4 and 123.E4.
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    const int fraction = digits - point;
    // Adding the number of fraction digits cancels the shift caused by the point, so the draw
    // itself is the power applied to the digits taken as a whole number. With digits 12345, the
    // point after the second and a draw of 2, the text is 12.345E5, which is 12345 times 10^2.
    // Nineteen digits stay below 2^64 and 5^27 below 2^63, so both factors are exact in an
    // extended real and a single multiplication or division rounds once.
    const int exponent = static_cast<int>(random() % 55) - 27 + fraction;  // power within +-27
    const std::string text = mantissa.substr(0, static_cast<std::size_t>(point)) + "." +
                             mantissa.substr(static_cast<std::size_t>(point)) + "E" +
                             std::to_string(exponent);
    const std::optional<long double> value = ReadNumberText(text, '.');
    ASSERT_TRUE(value.has_value()) << text;
    const long double expected = std::strtold(text.c_str(), nullptr);
    ASSERT_EQ(*value, expected) << text << ": " << Show(*value) << " vs " << Show(expected);
  }
}

}  // namespace
