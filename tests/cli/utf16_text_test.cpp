/*
 * Checks the conversions between UTF-16 and UTF-8, where a surrogate without its partner is kept
 * as three bytes instead of being replaced. That lets any UTF-16 text come back unchanged, while
 * other malformed bytes turn into U+FFFD and cannot be recovered.
 */
#include "cli/utf16_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RoundTrip {
  const char* name;
  std::u16string utf16;
  std::string utf8;
};

// Each row converts both ways: UTF-16 to these bytes and back to itself.
TEST(utf16_text, converts_both_ways_losing_nothing) {
  // A pair joins into one code point: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four
  // bytes. In the wrong order the halves do not join, and each takes three bytes.
  const RoundTrip cases[] = {
      {"ASCII", u"lens.svg", "lens.svg"},
      {"empty", u"", ""},
      {"two-byte characters", u"Gr\u00F6\u00DFe",
       "Gr\xC3\xB6\xC3\x9F"
       "e"},
      {"Greek", u"\u03A9mega.svg", "\xCE\xA9mega.svg"},
      {"CJK, three bytes each", u"\u65E5\u672C.svg", "\xE6\x97\xA5\xE6\x9C\xAC.svg"},
      {"the last two-byte and first three-byte", u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
      {"the last BMP character", u"\uFFFF", "\xEF\xBF\xBF"},
      {"a pair of surrogates, four bytes", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {"the last code point", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
      {"a lone high surrogate keeps its value", u"a\xD800z", "a\xED\xA0\x80z"},
      {"a lone low surrogate keeps its value", u"\xDFFF", "\xED\xBF\xBF"},
      {"a high surrogate at the end", u"x\xDBFF", "x\xED\xAF\xBF"},
      {"two surrogates the wrong way round", u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
    EXPECT_TRUE(Utf16FromUtf8(c.utf8) == c.utf16);
  }
}

struct Replaced {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

// Each rejected byte gives its own U+FFFD and reading goes on at the next byte, so four bytes past
// U+10FFFF give four marks, and the z after a lone E6 survives.
TEST(utf16_text, bytes_that_are_not_utf8_become_replacement_characters) {
  const Replaced cases[] = {
      {"a stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"a byte never in UTF-8", "a\xFFz", u"a\uFFFDz"},
      {"Latin-1 as it is",
       "Gr\xF6\xDF"
       "e",
       u"Gr\uFFFD\uFFFDe"},
      {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"an overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a sequence cut short at the end", "ab\xE6\x97", u"ab\uFFFD\uFFFD"},
      {"a sequence cut short by ASCII", "\xE6z", u"\uFFFDz"},
  };
  for (const Replaced& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Utf16FromUtf8(c.utf8) == c.utf16);
  }
}

// Every code point, each surrogate alone included, comes back from UTF-8.
TEST(utf16_text, every_code_point_survives_the_trip) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    std::u16string one;
    if (c < 0x10000) {
      one += static_cast<char16_t>(c);
    } else {
      // Splits the 20 bits left after subtracting 0x10000 into two halves of ten: 0x10FFFF leaves
      // 0xFFFFF, which gives DBFF and DFFF.
      one += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      one += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    const std::string utf8 = Utf8FromUtf16(one);
    // Stops at the first failure, as the loop runs over a million times.
    ASSERT_TRUE(Utf16FromUtf8(utf8) == one) << std::hex << static_cast<unsigned long>(c);
  }
}

}  // namespace
