// The decimal symbol both front ends take from the regional settings.
#include "form/decimal_symbol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Accepts exactly one UTF-16 unit from the space (U+0020) to the tilde (U+007E) and falls back to
// the period for the rest. The setting is judged whole: ",," gives '.', not its first comma, and
// U+066B fails by its range, though it is a single unit.
TEST(decimal_symbol, one_printable_ascii_character_or_the_period) {
  struct Row {
    const char* name;
    std::u16string setting;
    char expected;
  };
  const Row rows[] = {
      {"German", u",", ','},
      {"English", u".", '.'},
      {"an apostrophe", u"'", '\''},
      {"the last printable character", u"~", '~'},
      {"the space, the first printable one", u" ", ' '},
      {"the Arabic decimal separator", u"\u066b", '.'},
      {"a Latin-1 middle dot", u"\u00b7", '.'},
      {"a control character", u"\t", '.'},
      {"the delete character", u"\u007f", '.'},
      {"two characters", u",,", '.'},
      {"none, or unreadable", u"", '.'},
  };
  for (const Row& row : rows) EXPECT_EQ(DecimalSymbolFrom(row.setting), row.expected) << row.name;
}

}  // namespace
