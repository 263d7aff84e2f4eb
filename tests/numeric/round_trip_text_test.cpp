/*
 * Checks the exact text forms of an extended real: the shortest decimal that reads back, a decimal
 * with a chosen number of digits, and the hexadecimal form, together with ReadExactNumber, which
 * must round correctly. Tables fix the notation, and random bit patterns, edge values and halfway
 * decimals test the rounding. The expected results come from independent sources: strtold,
 * snprintf, to_chars and big integer arithmetic. The helpers that build values and reference texts
 * come before the tests that use them, and fixed seeds make each run repeat the same values.
 */
#include "numeric/round_trip_text.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/exact_number.h"
#include "numeric/significant_text.h"
#include "tests/support/extended_print.h"

namespace {

// An extended real from its 64-bit significand and its biased exponent, as
// the 80-bit format stores them (the explicit leading bit included).
long double FromBits(std::uint64_t significand, unsigned biased_exponent, bool negative) {
  // The array is as large as the type and starts at zero, so the padding bytes behind the ten that
  // carry the value are defined when it is copied back.
  unsigned char bytes[sizeof(long double)] = {};
  // Copying the integer as it lies in memory relies on a little-endian machine, where the low byte
  // comes first as the format wants it.
  std::memcpy(bytes, &significand, 8);
  // The sign is the bit above the 15 exponent bits. For -1.0 the exponent 0x3fff becomes 0xbfff,
  // stored as the bytes ff and bf.
  const unsigned top = biased_exponent | (negative ? 0x8000u : 0u);
  bytes[8] = static_cast<unsigned char>(top & 0xff);
  bytes[9] = static_cast<unsigned char>(top >> 8);
  long double value = 0;
  std::memcpy(&value, bytes, sizeof bytes);
  return value;
}

// Random finite extended reals over the whole format: every exponent
// (subnormals at biased exponent 0) with random significands, and a share of
// the extremes.
std::vector<long double> RandomValues(unsigned seed, int count) {
  std::mt19937_64 random(seed);
  // The upper bound leaves out 0x7fff, the exponent of infinities and NaNs, so the results stay
  // finite.
  std::uniform_int_distribution<unsigned> exponent(0, 0x7ffe);
  std::vector<long double> values;
  for (int i = 0; i < count; ++i) {
    std::uint64_t significand = random();
    unsigned biased = exponent(random);
    // Three of every eight values get a special shape; the other five keep the random significand
    // and exponent.
    switch (i % 8) {
      case 0:  // subnormal
        biased = 0;
        // With biased exponent 0 the leading bit has to be clear for a subnormal. The shift that
        // follows then spreads the values over all lengths down to a single bit.
        significand &= ~(std::uint64_t{1} << 63);
        significand >>= random() % 64;
        break;
      case 1:  // near the top of the range
        biased = 0x7ffe - static_cast<unsigned>(random() % 4);
        break;
      case 2:  // short significands, which have short decimals
        // Clears between 0 and 63 low bits, so at least the top bit of the mask remains.
        significand &= ~std::uint64_t{0} << (random() % 64);
        break;
      default:
        break;
    }
    if (biased != 0) significand |= std::uint64_t{1} << 63;  // normal numbers carry the bit
    // A subnormal shifted right by 63 has no bits left. Using 1 instead gives the smallest
    // subnormal and keeps zero out of the random values.
    if (significand == 0) significand = 1;
    values.push_back(FromBits(significand, biased, (random() & 1) != 0));
  }
  return values;
}

// Counts from the first nonzero digit to the last, so zeros that only place the point do not
// count: 0.00120 gives the digits 000120 and the result 2. Reading stops at E because the
// exponent's digits are no part of the precision. Text without a nonzero digit counts as one
// digit.
int SignificantDigits(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c == 'E') break;
    if (c >= '0' && c <= '9') digits += c;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 1;
  const std::size_t last = digits.find_last_not_of('0');
  return static_cast<int>(last - first + 1);
}

// The fewest digits N for which the C library's "%.{N}Lg" reads back.
int FewestPrintfDigits(long double value) {
  // A 64-bit significand needs at most 21 significant digits to read back, so a finite value
  // returns from within the loop. The 99 below is left for a value that equals nothing, such as a
  // NaN.
  for (int n = 1; n <= 21; ++n) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lg", n, value);
    if (std::strtold(text, nullptr) == value) return n;
  }
  return 99;
}

TEST(round_trip_text, writes_the_shortest_text_in_general_notation) {
  struct Row {
    const char* name;
    long double value;
    const char* expected;
  };
  // The smallest subnormal is about 3.645E-4951 and its neighbours are zero and twice that, so a
  // single digit, 4, is enough to read back to it. At the other end, 2^64 + 2^12 is written with
  // all 20 digits of 18446744073709555712. The sign of a negative zero is kept here, since the
  // text must restore the value bit for bit.
  const Row rows[] = {
      {"short decimal", 2.5L, "2.5"},
      {"nearest to a tenth", 0.1L, "0.1"},
      {"pi needs 20 digits", kPi, "3.1415926535897932385"},
      {"whole number", 3, "3"},
      {"zero", 0, "0"},
      {"negative zero keeps its sign", -0.0L, "-0"},
      {"negative", -0.75L, "-0.75"},
      {"smallest fixed value", 0.0001L, "0.0001"},
      {"below the fixed range", 1e-5L, "1E-5"},
      {"largest fixed value", 999999999999999.0L, "999999999999999"},
      {"first exponent value", 1e15L, "1E15"},
      {"smallest subnormal", 0x1p-16445L, "4E-4951"},
      {"largest finite", LDBL_MAX, "1.189731495357231765E4932"},
      {"2^64 + 2^12 needs 20 digits", 0x1.0000000000001p64L, "1.8446744073709555712E19"},
      {"infinity", INFINITY, "INF"},
      {"nan", NAN, "NAN"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RoundTripText(row.value), row.expected);
  }
}

TEST(round_trip_text, random_bit_patterns_read_back_exactly_with_the_fewest_digits) {
  for (const long double value : RandomValues(15, 4000)) {
    const std::string text = RoundTripText(value);
    const long double back = std::strtold(text.c_str(), nullptr);
    // The sign is compared apart from the value because -0 and 0 compare equal.
    ASSERT_TRUE(back == value && std::signbit(back) == std::signbit(value))
        << Show(value) << " -> " << text << " -> " << Show(back);
    // The bound is not an equality. Printf gives the nearest decimal of each length, and at a
    // power of two, where the spacing below is half of that above, a decimal a little farther away
    // on the wide side may read back when the nearest does not.
    ASSERT_LE(SignificantDigits(text), FewestPrintfDigits(value)) << Show(value) << " -> " << text;
  }
}

// The round-trip text as first written: the standard library's scientific
// conversion (the slow one), its digits laid out in general notation, or
// where that does not read back the fewest "%.*Le" digits that do.
std::string ScientificWayText(long double value) {
  // Splits scientific text into what GeneralNotation takes: -1.500e+03 becomes negative, the
  // digits 15 and the exponent 3. The exponent belongs to the first digit, so dropping trailing
  // zeros does not change it.
  const auto layout = [](std::string_view scientific) {
    const bool negative = scientific.front() == '-';
    const std::size_t mark = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, mark)) {
      if (c >= '0' && c <= '9') digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    const std::string_view power = scientific.substr(mark + 1);
    // from_chars accepts a minus sign but not a plus, so a plus has to be stepped over or the
    // exponent would stay 0.
    std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(),
                    exponent);
    if (digits == "0") exponent = 0;
    return GeneralNotation(negative, digits, exponent, '.');
  };
  const auto reads_back = [value](const std::string& text) {
    const long double back = std::strtold(text.c_str(), nullptr);
    return back == value && std::signbit(back) == std::signbit(value);
  };
  char text[64];
  const auto written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  std::string shortest = layout(std::string_view(text, written.ptr));
  // The precision of this conversion counts the digits after the point, hence one less than the
  // digits wanted. Trying the lengths upwards makes the first text that reads back the shortest of
  // them.
  for (int digits = 1; !reads_back(shortest) && digits <= 21; ++digits) {
    std::snprintf(text, sizeof text, "%.*Le", digits - 1, value);
    shortest = layout(text);
  }
  return shortest;
}

// Whole numbers of every size up to 2^100, where the faster conversion
// writes fixed notation and beyond 2^64 may write more digits than the
// shortest; the powers of ten, the extremes and the subnormals beside them.
std::vector<long double> WholeNumbersAndEdges(unsigned seed) {
  std::mt19937_64 random(seed);
  std::vector<long double> values;
  for (int bits = 1; bits <= 100; ++bits) {
    for (int i = 0; i < 400; ++i) {
      // Setting the top bit first makes the later shift leave a number of exactly the wanted
      // length; with bits equal to 1 the result is 1.
      std::uint64_t significand = random() | (std::uint64_t{1} << 63);
      if (bits < 64) significand >>= 64 - bits;  // a whole number of `bits` bits
      // Beyond 64 bits the significand stays full and is scaled up, so a number of 70 bits is a
      // multiple of 2^6.
      const long double whole =
          std::ldexp(static_cast<long double>(significand), bits < 64 ? 0 : bits - 64);
      values.push_back(i % 2 == 0 ? whole : -whole);
    }
    values.push_back(std::ldexp(1.0L, bits));
    // Up to 2^64 this is the exact whole number below the power. Above that the 1 is lost in
    // rounding and the power itself is added again.
    values.push_back(std::ldexp(1.0L, bits) - 1);
  }
  // The range spans the format's powers of ten and one step beyond the low end: 1e-4951 is less
  // than half the smallest subnormal and reads as 0, whose upper neighbour is that subnormal.
  // 1e4932 is still below LDBL_MAX, so its upper neighbour is finite.
  for (int power = -4951; power <= 4932; ++power) {
    const std::string text = "1e" + std::to_string(power);
    const long double ten = std::strtold(text.c_str(), nullptr);
    values.insert(values.end(), {ten, std::nextafter(ten, 0.0L), std::nextafter(ten, INFINITY)});
  }
  const long double edges[] = {0.0L,
                               -0.0L,
                               LDBL_MAX,
                               LDBL_MIN,
                               std::nextafter(LDBL_MIN, 0.0L),
                               LDBL_TRUE_MIN,
                               2 * LDBL_TRUE_MIN,
                               LDBL_EPSILON,
                               1.0L,
                               std::nextafter(1.0L, 0.0L),
                               0x1p64L,
                               0x1p64L - 1,
                               0x1p64L + 2,
                               1e19L,
                               1e19L - 1,
                               1e15L,
                               1e15L - 1,
                               0.0001L,
                               0.001L,
                               1e-5L};
  for (const long double edge : edges) values.insert(values.end(), {edge, -edge});
  return values;
}

TEST(round_trip_text, writes_what_the_scientific_conversion_gives) {
  std::vector<long double> values = RandomValues(21, 200000);
  const std::vector<long double> wholes = WholeNumbersAndEdges(22);
  values.insert(values.end(), wholes.begin(), wholes.end());
  // The leading x shows that AppendRoundTripText keeps what is already in the string. Cutting back
  // to one character after each value restores it without building a new string.
  std::string appended = "x";
  for (const long double value : values) {
    const std::string text = RoundTripText(value);
    ASSERT_EQ(text, ScientificWayText(value)) << Show(value);
    AppendRoundTripText(value, appended);
    ASSERT_EQ(appended, "x" + text);
    appended.resize(1);
  }
}

TEST(digits_text, rounds_the_exact_value_to_the_digits_asked_for) {
  struct Row {
    const char* name;
    long double value;
    int digits;
    const char* expected;
  };
  // Ties are decided on the exact binary value and go to the even digit: 0.125 with two digits
  // gives 0.12, and 0.25 with its digits raised from 0 to 1 gives 0.2. A tenth has no exact binary
  // form, which shows in its 21st digit.
  const Row rows[] = {
      {"six digits of pi", kPi, 6, "3.14159"},
      {"carry into a new digit", 9.9996L, 4, "10"},
      {"all 21 digits of a tenth", 0.1L, 21, "0.100000000000000000001"},
      {"a tie on the exact value goes to even", 0.125L, 2, "0.12"},
      {"just above a tie rounds up", 0.1250000001L, 2, "0.13"},
      {"exponent form", 1.5e300L, 3, "1.5E300"},
      {"digits clamped up to 1", 0.25L, 0, "0.2"},
      {"digits clamped down to 21", 1.0L / 3, 40, "0.333333333333333333342"},
      {"carry into the exponent form", 999999999999999.7L, 15, "1E15"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DigitsText(row.value, row.digits), row.expected);
  }
}

TEST(hex_text, writes_the_c99_form) {
  struct Row {
    const char* name;
    long double value;
    const char* expected;
  };
  // The leading digit is 1 for nonzero values, subnormals included, and trailing zeros of the
  // fraction are dropped. The 63 bits after the leading one fill sixteen hexadecimal digits except
  // for the last bit, so a full fraction ends in an even digit, as in the final e of the largest
  // finite value.
  const Row rows[] = {
      {"one", 1, "0x1p+0"},
      {"negative with a fraction", -2.5L, "-0x1.4p+1"},
      {"pi, every bit", kPi, "0x1.921fb54442d1846ap+1"},
      {"last bit set", 0x1.0000000000000002p0L, "0x1.0000000000000002p+0"},
      {"smallest subnormal", 0x1p-16445L, "0x1p-16445"},
      {"largest finite", LDBL_MAX, "0x1.fffffffffffffffep+16383"},
      {"zero", 0, "0x0p+0"},
      {"negative zero", -0.0L, "-0x0p+0"},
      {"infinity", -INFINITY, "-INF"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(HexText(row.value), row.expected);
  }
}

TEST(hex_text, random_bit_patterns_read_back_exactly) {
  for (const long double value : RandomValues(16, 20000)) {
    const std::string text = HexText(value);
    const long double back = std::strtold(text.c_str(), nullptr);
    ASSERT_TRUE(back == value && std::signbit(back) == std::signbit(value))
        << Show(value) << " -> " << text;
    // The hexadecimal text must also come back through ReadExactNumber, so writer and reader are
    // held to each other as well as to strtold.
    ASSERT_EQ(ReadExactNumber(text), value) << text;
  }
}

TEST(read_exact_number, reads_numbers_and_refuses_everything_else) {
  struct Row {
    const char* name;
    const char* text;
    std::optional<long double> expected;
  };
  const std::optional<long double> none;
  // Size is no reason for refusal here: a number too large gives an infinity and one too small
  // gives zero, unlike in ReadNumberText. Spaces and an exponent without digits are refused. After
  // 0x an e is a digit, so 0x1e is 1 * 16 + 14 = 30. The characters / and : stand directly beside
  // the digits in ASCII and are placed inside or after runs of eight, where a reader that checks
  // eight bytes at once could mistake them.
  const Row rows[] = {
      {"decimal", "2.5", 2.5L},
      {"leading point", ".5", 0.5L},
      {"trailing point", "2.", 2.0L},
      {"signs", "-0.25", -0.25L},
      {"plus sign", "+4", 4.0L},
      {"exponent", "1.5E3", 1500.0L},
      {"negative exponent", "25e-1", 2.5L},
      {"hexadecimal", "0x1.8p1", 3.0L},
      {"hexadecimal without exponent", "0XA", 10.0L},
      {"hexadecimal fraction only", "-0x.8", -0.5L},
      {"past the largest extended", "1e5000", std::numeric_limits<long double>::infinity()},
      {"past the largest, negative", "-2e4932", -std::numeric_limits<long double>::infinity()},
      {"below half the smallest subnormal", "1e-5000", 0.0L},
      {"a subnormal", "4E-4951", 0x1p-16445L},
      {"largest finite", "1.189731495357231765E4932", LDBL_MAX},
      {"empty", "", none},
      {"point alone", ".", none},
      {"sign alone", "-", none},
      {"comma", "2,5", none},
      {"leading space", " 2", none},
      {"trailing space", "2 ", none},
      {"exponent without digits", "2E", none},
      {"exponent sign without digits", "2e+", none},
      {"hexadecimal prefix alone", "0x", none},
      {"hexadecimal exponent without digits", "0x1p", none},
      {"decimal exponent on hexadecimal", "0x1e", 30.0L},
      {"infinity", "inf", none},
      {"nan", "nan", none},
      {"two points", "1.2.3", none},
      {"trailing letter", "12a", none},
      {"just below '0' after eight digits", "12345678/", none},
      {"just above '9' among eight digits", "1234:5678", none},
      {"a letter after sixteen digits", "1234567890123456q", none},
      {"a byte past ASCII after the digits", "123456789\xC2\xB2", none},
      {"a space inside the digits", "1234567 89", none},
      {"second point after long digits", "1.234567890.5", none},
      {"twenty digits, past the fast reading", "12345678901234567890", 12345678901234567890.0L},
      {"leading zeros before the digits", "000000000000000000000001.5", 1.5L},
      {"zeros after the point before the digits", "0.00000000000000000000025", 2.5e-22L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<long double> read = ReadExactNumber(row.text);
    ASSERT_EQ(read.has_value(), row.expected.has_value());
    if (read) {
      EXPECT_EQ(*read, *row.expected) << Show(*read);
    }
  }
  // The comparison in the table cannot see the sign of a zero, so the sign left after a negative
  // value vanishes is checked on its own.
  EXPECT_TRUE(std::signbit(*ReadExactNumber("-1e-5000")));
}

// The exact decimal text of m * 2^-shift, from big integer arithmetic:
// m * 5^shift with the point `shift` digits from the right.
std::string ExactDecimal(const boost::multiprecision::cpp_int& m, int shift) {
  using boost::multiprecision::cpp_int;
  // Since 2^-shift equals 5^shift / 10^shift, the product holds all digits of the value and only
  // the point is left to place. The shift must not be negative.
  const cpp_int scaled = m * boost::multiprecision::pow(cpp_int(5), static_cast<unsigned>(shift));
  std::string digits = scaled.str();
  const std::size_t places = static_cast<std::size_t>(shift);
  // Adds zeros until one digit stands before the point. For m = 3 and shift = 2 the product is 75,
  // padded to 075 and written as 0.75.
  if (digits.size() <= places) digits = std::string(places + 1 - digits.size(), '0') + digits;
  const std::size_t whole = digits.size() - places;
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

// Halfway between two neighbouring extended reals the decimal has about 40
// to 90 digits; a 1 far past the last of them must decide the rounding, and
// the tie itself must go to the even neighbour. The window's own reading
// misses this by several units in the last place.
TEST(read_exact_number, long_decimals_round_correctly_at_the_halfway_points) {
  std::mt19937_64 random(17);
  for (int i = 0; i < 3000; ++i) {
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const int shift = 64 + static_cast<int>(random() % 16);  // the value lies in [2^-16, 1)
    const long double low = std::ldexp(static_cast<long double>(significand), -shift);
    const long double high = std::nextafter(low, 2.0L);
    const boost::multiprecision::cpp_int halfway =
        2 * boost::multiprecision::cpp_int(significand) + 1;  // at 2^-(shift + 1)
    const std::string tie = ExactDecimal(halfway, shift + 1);
    // The two significands follow each other, so exactly one is even: the lower one if its last
    // bit is 0, otherwise the upper one.
    const long double even = (significand & 1) == 0 ? low : high;
    ASSERT_EQ(ReadExactNumber(tie), even) << tie;
    // Any nonzero digit behind the tie puts the value above the midpoint, even where low is the
    // even neighbour. A reader that dropped the far digits would still see a tie and return low
    // about half the time.
    ASSERT_EQ(ReadExactNumber(tie + "00000000000000000000000000001"), high) << tie;
    // With significand s, the halfway number is 2s + 1 and this one is 4s + 1 over twice the
    // denominator, so the text stands for s + 1/4 units and must round down.
    const std::string below = ExactDecimal(2 * halfway - 1, shift + 2);  // a quarter-ulp nearer low
    ASSERT_EQ(ReadExactNumber(below), low) << below;
  }
}

// Short decimals (up to 19 digits, powers of ten within 10^+-27) are read
// without the C library, eight digits at a time: they must round exactly as
// it does, as must the longer ones it reads.
TEST(read_exact_number, short_decimals_read_as_the_c_library_reads_them) {
  std::mt19937_64 random(19);
  for (int i = 0; i < 20000; ++i) {
    // Up to 22 digits, some of them leading zeros, so that texts just past
    // the fast reading's 19 digits are read too.
    const int digits = 1 + static_cast<int>(random() % 22);
    // The count of leading zeros is smaller than the count of digits, so at least one digit is
    // still drawn at random.
    const int zeros = i % 4 == 0 ? static_cast<int>(random() % static_cast<unsigned>(digits)) : 0;
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    std::string text;
    if ((random() & 1) != 0) text += '-';
    for (int k = 0; k < digits; ++k) {
      // When the point is drawn equal to the number of digits, the loop never meets it and the
      // text has no point at all.
      if (k == point) text += '.';
      text += static_cast<char>(k < zeros ? '0' : '0' + random() % 10);
    }
    if (i % 3 != 0) {
      text += 'e';
      // Exponents from -30 to 30 go a little past the limit of 27 on both sides, so texts just
      // outside the fast reading are compared too.
      text += std::to_string(static_cast<int>(random() % 61) - 30);
    }
    ASSERT_EQ(ReadExactNumber(text), std::strtold(text.c_str(), nullptr)) << text;
  }
}

TEST(read_exact_number, the_exact_decimal_of_an_extended_real_reads_to_itself) {
  // kPi is 0xc.90fdaa22168c235p-2: its exact value has 64 digits after the point.
  EXPECT_EQ(ReadExactNumber("3.14159265358979323851280895940618620443274267017841339111328125"),
            kPi);
  for (const long double value : RandomValues(18, 2000)) {
    // The limits keep the exact decimals to a moderate length; near the ends of the format they
    // would run to thousands of digits.
    if (!(std::fabs(value) >= 0x1p-60L && std::fabs(value) < 0x1p60L)) continue;
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    // frexp gives a fraction from 0.5 up to but not including 1, so scaling by 2^64 yields a whole
    // number that fits 64 bits and the cast drops nothing. For 2.5 the fraction is 0.625 and the
    // exponent 2, so the value is the significand times 2^-62.
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int shift = 64 - exponent;
    const std::string digits = shift > 0
                                   ? ExactDecimal(significand, shift)
                                   : (boost::multiprecision::cpp_int(significand) << -shift).str();
    const std::string text = (std::signbit(value) ? "-" : "") + digits;
    ASSERT_EQ(ReadExactNumber(text), value) << text;
  }
}

}  // namespace
