/*
 * Checks how a label is made fit for XML, LaTeX, JSON and file names, with fixed tables and with
 * random text. ValidUtf8 comes before LatexText in the random test and also serves to show that a
 * shortened file name ends on a whole character.
 */
#include "diagram/label_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The json column includes the surrounding quotes, which JsonString adds itself; the xml and latex
// columns hold bare text.
struct Escape {
  const char* name;
  const char* label;
  const char* xml;
  const char* latex;
  const char* json;
};

const Escape kHostile[] = {
    {"script_tag", "</text><script>alert(1)</script>",
     "&lt;/text&gt;&lt;script&gt;alert(1)&lt;/script&gt;",
     "\\textless{}/text\\textgreater{}\\textless{}script\\textgreater{}alert(1)\\textless{}/"
     "script\\textgreater{}",
     "\"</text><script>alert(1)</script>\""},
    {"latex_input", "\\input{x}", "\\input{x}", "\\textbackslash{}input\\{x\\}",
     "\"\\\\input{x}\""},
    {"quotes", "\"a\" 'b'", "&quot;a&quot; &#39;b&#39;", "\"a\" 'b'", "\"\\\"a\\\" 'b'\""},
    {"newline_and_tab", "a\nb\tc", "a b c", "a b c", "\"a\\nb\\tc\""},
    {"percent_hash", "50% #1", "50% #1", "50\\% \\#1", "\"50% #1\""},
    {"every_latex_special", "$&_^~{}|", "$&amp;_^~{}|",
     "\\$\\&\\_\\textasciicircum{}\\textasciitilde{}\\{\\}\\textbar{}", "\"$&_^~{}|\""},
    {"non_ascii_kept", "Größe Ωμέγα 集合", "Größe Ωμέγα 集合", "Größe Ωμέγα 集合",
     "\"Größe Ωμέγα 集合\""},
    {"control_character", "a\x01z", "a z", "a z", "\"a\\u0001z\""},
};

// The latex_input row shows that the added text is not escaped again: the backslash becomes
// \textbackslash{} with its braces intact, while the label's own braces become \{ and \}. Line
// breaks, tabs and control characters turn into spaces in XML and LaTeX, but JSON keeps them as
// escapes.
TEST(label_text, hostile_labels_are_escaped_for_each_language) {
  for (const Escape& c : kHostile) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(XmlText(c.label), c.xml);
    EXPECT_EQ(LatexText(c.label), c.latex);
    EXPECT_EQ(JsonString(c.label), c.json);
  }
}

// Whatever the bytes, the LaTeX text holds no command but the ones that
// print a character, no group brace and no comment or math sign of its own.
TEST(label_text, no_label_runs_a_latex_command) {
  static const std::string kPrinting[] = {"\\textbackslash{}",
                                          "\\textasciicircum{}",
                                          "\\textasciitilde{}",
                                          "\\textless{}",
                                          "\\textgreater{}",
                                          "\\textbar{}",
                                          "\\{",
                                          "\\}",
                                          "\\$",
                                          "\\&",
                                          "\\#",
                                          "\\%",
                                          "\\_"};
  std::mt19937 rng(5);
  for (int i = 0; i < 2000; ++i) {
    std::string label;
    // Stays within ASCII, which holds all the characters LaTeX treats specially as well as the
    // control characters.
    for (int n = 0; n < 12; ++n) label += static_cast<char>(rng() % 128);
    const std::string tex = LatexText(ValidUtf8(label));
    // The loop has no step of its own: a known command moves on by its whole length, closing "{}"
    // included, and a plain character by one. A brace that reaches the check below therefore
    // belongs to no listed command.
    for (std::size_t at = 0; at < tex.size();) {
      if (tex[at] == '\\') {
        bool known = false;
        for (const std::string& p : kPrinting) {
          if (tex.compare(at, p.size(), p) == 0) {
            at += p.size();
            known = true;
            break;
          }
        }
        ASSERT_TRUE(known) << "a command in " << tex;
        continue;
      }
      ASSERT_EQ(std::string("{}$%#&^_~").find(tex[at]), std::string::npos) << tex;
      ++at;
    }
  }
}

// As in Utf16FromUtf8, each bad byte is replaced singly, but here an encoded surrogate is bad too:
// ED A0 80 gives three marks.
TEST(label_text, invalid_utf8_becomes_the_replacement_character) {
  const struct {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"stray_byte", "a\xffz", "a\xEF\xBF\xBDz"},
      {"overlong_slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"cut_short", "\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"valid_kept", "\xE2\x82\xAC", "\xE2\x82\xAC"},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidUtf8(c.in), c.out) << c.name;
  // Counts characters, not bytes: these three take 2 + 2 + 3 = 7 bytes.
  EXPECT_EQ(CodePointCount("Ωμ集"), 3u);
}

TEST(label_text, file_names_stay_in_their_folder) {
  // Only a leading dot is replaced, so ".." becomes "_." and can no longer name the parent folder;
  // each slash becomes "_".
  EXPECT_EQ(FileNamePart("../Cats/Dogs"), "_._Cats_Dogs");
  EXPECT_EQ(FileNamePart(".hidden"), "_hidden");
  EXPECT_EQ(FileNamePart("a b:c*?"), "a_b_c__");
  EXPECT_EQ(FileNamePart("Größe"), "Größe");
  const std::string longest = FileNamePart(std::string(200, 'x') + "é");
  EXPECT_EQ(longest.size(), kMaxFileNameBytes);
  // A cut never splits a character.
  EXPECT_EQ(ValidUtf8(FileNamePart(std::string(119, 'x') + "é")), std::string(119, 'x'));
}

}  // namespace
