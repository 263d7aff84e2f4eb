/*
 * Checks that a temporary name is a dot, as much of the original name as fits, another dot and six
 * letters or digits taken from the random bits. The size limit counts bytes, and the original
 * gives way while the dots and suffix stay whole.
 */
#include "cli/temporary_name.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct NameCase {
  const char* name;
  std::string original;
  std::size_t max_size;
  std::string kept;  // what stands between the two dots, or "-" for no name at all
};

TEST(temporary_name, is_hidden_unique_and_fits_the_folder) {
  const std::string e_acute = "\xC3\xA9";
  // Two dots and six characters take 8 bytes, so 255 leaves 247 and 20 leaves 12. Eleven letters
  // and the two-byte e_acute need 13, so the accent goes whole; ten letters and the accent fit
  // exactly.
  const NameCase cases[] = {
      {"a short name whole", "lens.svg", 255, "lens.svg"},
      {"a 247-byte name whole", std::string(247, 'n'), 255, std::string(247, 'n')},
      {"a 250-byte name cut to 247", std::string(250, 'n'), 255, std::string(247, 'n')},
      {"a 255-byte name cut to 247", std::string(255, 'n'), 255, std::string(247, 'n')},
      {"a cut never splits a character", "abcdefghijk" + e_acute + "z", 20, "abcdefghijk"},
      {"a cut right after a character keeps it", "abcdefghij" + e_acute + "z", 20,
       "abcdefghij" + e_acute},
      {"room for the dots and suffix alone", "lens.svg", 8, ""},
      {"no room at all", "lens.svg", 7, "-"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string made = TemporaryName(c.original, c.max_size, 0x123456789ABCDEFu);
    if (c.kept == "-") {
      EXPECT_EQ(made, "");
      continue;
    }
    // Must stop here on a wrong size, since substr throws when it starts past the end.
    ASSERT_EQ(made.size(), c.kept.size() + kTemporaryNameExtra);
    EXPECT_LE(made.size(), c.max_size);
    EXPECT_EQ(made.substr(0, c.kept.size() + 2), "." + c.kept + ".");
    for (const char letter : made.substr(c.kept.size() + 2)) {
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(letter))) << made;
    }
  }
}

TEST(temporary_name, different_random_bits_give_different_names) {
  // Each of the six characters takes its own part of the bits.
  const std::string first = TemporaryName("a", 255, 0);
  EXPECT_EQ(first, ".a.AAAAAA");
  // As base-62 digits, 1 changes the lowest, 62 the second and 62^5 = 916132832 the sixth.
  for (std::uint64_t random : {1u, 62u, 62u * 62u * 62u * 62u * 62u}) {
    EXPECT_NE(TemporaryName("a", 255, random), first) << random;
  }
}

}  // namespace
