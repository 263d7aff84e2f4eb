/*
 * Checks that names Windows reserves for devices are recognised and repaired, and that names
 * differing in case alone get one comparison key. IsWindowsDeviceName and PortableStem run over
 * the same table, so a name and its repaired form are judged together. FileNameKey is judged by
 * whether two names get equal keys, first on hand-picked pairs and then, on Windows, against the
 * system's own upper-case table.
 */
#include "cli/portable_file_name.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>

#include "cli/utf16_text.h"
#endif

namespace {

struct DeviceCase {
  const char* name;
  std::string file;
  bool device;
  std::string portable;  // PortableStem of the file name
};

TEST(portable_file_name, device_names_of_windows_get_a_file_name) {
  const DeviceCase cases[] = {
      {"each of the short names", "CON", true, "CON_"},
      {"the printer", "PRN", true, "PRN_"},
      {"in lower case", "aux", true, "aux_"},
      {"in mixed case", "nUl", true, "nUl_"},
      {"a serial port", "COM1", true, "COM1_"},
      {"the last serial port", "com9", true, "com9_"},
      {"a parallel port", "LPT5", true, "LPT5_"},
      {"a superscript digit", "COM\u00B9", true, "COM\u00B9_"},
      {"with an extension", "nul.old", true, "nul_.old"},
      {"with two extensions", "CON.a.b", true, "CON_.a.b"},
      {"ending in a dot", "CON.", true, "CON_."},
      {"spaces before the dot", "PRN  .x", true, "PRN_  .x"},
      {"the console's input", "CONIN$", true, "CONIN$_"},
      {"COM0 is a file", "COM0", false, "COM0"},
      {"COM10 is a file", "COM10", false, "COM10"},
      {"a longer word is a file", "CONSOLE", false, "CONSOLE"},
      {"a shorter word is a file", "CO", false, "CO"},
      {"a device's name inside a name is a file", "Cats-CON", false, "Cats-CON"},
      {"a device's name after the dot is a file", "a.CON", false, "a.CON"},
      {"a space before the name is a file", " CON", false, " CON"},
      {"an ordinary name", "Cats-Dogs", false, "Cats-Dogs"},
      {"empty", "", false, ""},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsWindowsDeviceName(c.file), c.device);
    // The underscore goes straight after the device's name, ahead of spaces and extensions: "PRN
    // .x" becomes "PRN_  .x" and "CON.a.b" becomes "CON_.a.b". A name that is no device must come
    // back unchanged.
    EXPECT_EQ(PortableStem(c.file), c.portable);
    // The repaired name must not be a device again. An underscore at the very end would not do:
    // "nul.old_" still has "nul" before its dot.
    EXPECT_FALSE(IsWindowsDeviceName(PortableStem(c.file)));
  }
}

struct KeyCase {
  const char* name;
  std::string a, b;
  bool same;
};

TEST(portable_file_name, names_that_differ_only_in_case_have_one_key) {
  const KeyCase cases[] = {
      {"ASCII", "Cats", "cATS", true},
      {"all upper and all lower", "CATS", "cats", true},
      {"digits and signs stay", "a-1_b.svg", "A-1_B.SVG", true},
      {"Latin-1 letters", "Gr\u00F6\u00DFe", "GR\u00D6\u00DFE", true},
      {"Latin Extended-A, every other one", "\u0101\u0133", "\u0100\u0132", true},
      {"Greek", "\u03C9mega", "\u03A9MEGA", true},
      {"Cyrillic", "\u0434\u043E\u043C", "\u0414\u041E\u041C", true},
      {"outside the BMP (Deseret)", "\U00010428", "\U00010400", true},
      {"sharp s is not SS", "\u00DF", "SS", false},
      {"different letters", "Cats", "Bats", false},
      {"CJK has no case", "\u65E5\u672C", "\u65E5\u672C", true},
      {"a different length", "Cat", "Cats", false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileNameKey(c.a) == FileNameKey(c.b), c.same)
        << FileNameKey(c.a) << " / " << FileNameKey(c.b);
  }
  // Comparing two keys does not show what a key looks like, so one is pinned here: upper case,
  // with the sharp s kept.
  EXPECT_EQ(FileNameKey("Gr\u00F6\u00DFe"), "GR\u00D6\u00DFE");
}

#ifdef _WIN32

// Every character the system's own upper-case table (the one its file
// systems compare names by) takes for another has the other's key: the key
// never tells apart two names Windows takes for one file.
TEST(portable_file_name, keys_join_whatever_windows_joins) {
  using Upcase = WCHAR(WINAPI*)(WCHAR);
  const auto upcase = reinterpret_cast<Upcase>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "RtlUpcaseUnicodeChar")));
  ASSERT_NE(upcase, nullptr);
  int joined = 0;
  // wchar_t has 16 bits on Windows, so a loop up to and including 0xFFFF would wrap to 0 and not
  // end.
  for (wchar_t c = 1; c < 0xFFFF; ++c) {
    // Surrogates are halves of a pair; one alone is no character and has no UTF-8 form.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const wchar_t upper = upcase(c);
    if (upper == c) continue;
    ++joined;
    // This holds in one direction: the key may join more names than the system does, but not
    // fewer.
    EXPECT_EQ(FileNameKey(Utf8FromWide(std::wstring(1, c))),
              FileNameKey(Utf8FromWide(std::wstring(1, upper))))
        << std::hex << static_cast<unsigned>(c) << " -> " << static_cast<unsigned>(upper);
  }
  EXPECT_GT(joined, 500);  // the table is there: a-z alone are 26
}

#endif

}  // namespace
