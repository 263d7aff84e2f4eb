/*
 * Spots Windows device names and breaks them with an underscore, and folds names to keys for
 * comparison. The device check works on UTF-8 bytes and folds ASCII alone. The key goes through
 * UTF-16 by code point, looking each up in the sorted kUpperCaseRuns.
 */
#include "cli/portable_file_name.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cli/upper_case_table.h"
#include "cli/utf16_text.h"

namespace {

// ASCII letters in upper case; other bytes (the UTF-8 of ¹ ² ³) as they are.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The device's name at the start of a file name: the text before the first
// dot, without the spaces that end it.
std::string_view DevicePart(std::string_view name) {
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

bool IsDevice(std::string_view part) {
  static constexpr std::array<std::string_view, 30> kDevices = {
      "CON",       "PRN",       "AUX",       "NUL",       "COM1",      "COM2",
      "COM3",      "COM4",      "COM5",      "COM6",      "COM7",      "COM8",
      "COM9",      "LPT1",      "LPT2",      "LPT3",      "LPT4",      "LPT5",
      "LPT6",      "LPT7",      "LPT8",      "LPT9",      "CONIN$",    "CONOUT$",
      "COM\u00B9", "COM\u00B2", "COM\u00B3", "LPT\u00B9", "LPT\u00B2", "LPT\u00B3"};
  return std::any_of(kDevices.begin(), kDevices.end(), [&](std::string_view device) {
    // The sizes are compared first because std::equal reads part.size() bytes of device. Only part
    // is folded, so the table's letters must be upper case.
    return device.size() == part.size() &&
           std::equal(part.begin(), part.end(), device.begin(),
                      [](char a, char b) { return AsciiUpper(a) == b; });
  });
}

char32_t SimpleUpper(char32_t c) {
  // The runs are in order of their first code point.
  auto run =
      std::upper_bound(kUpperCaseRuns.begin(), kUpperCaseRuns.end(), c,
                       [](char32_t value, const UpperCaseRun& r) { return value < r.first; });
  // upper_bound finds the first run starting after c, so only the run before it can hold c; at
  // begin() there is none.
  if (run == kUpperCaseRuns.begin()) return c;
  --run;
  // In a run from 0x101 with stride 2, 0x102 has offset 1 and stays as it is.
  if (c > run->last || (c - run->first) % static_cast<char32_t>(run->stride) != 0) return c;
  return static_cast<char32_t>(static_cast<std::int64_t>(c) + run->delta);
}

}  // namespace

bool IsWindowsDeviceName(std::string_view name) { return IsDevice(DevicePart(name)); }

std::string PortableStem(std::string_view stem) {
  std::string out(stem);
  // The underscore goes before any spaces or dot: "CON .x" becomes "CON_ .x".
  if (IsWindowsDeviceName(stem)) out.insert(DevicePart(stem).size(), 1, '_');
  return out;
}

std::string FileNameKey(std::string_view utf8) {
  const std::u16string utf16 = Utf16FromUtf8(utf8);
  std::u16string upper;
  upper.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() &&
                      utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
    // D801 DC28 gives 0x10000 + 0x400 + 0x28 = 0x10428; ++i consumes the low half.
    if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00u);
    c = SimpleUpper(c);
    if (c >= 0x10000) {
      upper += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      upper += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      upper += static_cast<char16_t>(c);
    }
  }
  return Utf8FromUtf16(upper);
}
