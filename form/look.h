// How the window's texts look, the same in every front end: one typeface in
// three sizes and weights, and the colours of the two memos and the footer.
// Sizes are character heights in pixels at 96 dots per inch; a front end
// scales them as it scales the layout table.
//   FontOf("Memo2") -> Arial, 15 pixels; FontOf("StaticText1") -> Arial,
//   15 pixels, bold and underlined; FontOf("R1Edt") -> Arial, 13 pixels.
#pragma once

#include <string_view>

#include "picture/shape.h"

struct FontLook {
  std::string_view family;
  int pixels = 0;
  bool bold = false;
  bool underline = false;
  bool operator==(const FontLook&) const = default;
};

namespace look {

// Form1's own font, which its controls take unless a row below says otherwise.
inline constexpr FontLook kWindowFont{"Arial", 13, false, false};
inline constexpr FontLook kLargeFont{"Arial", 15, false, false};
inline constexpr FontLook kLinkFont{"Arial", 15, true, true};

inline constexpr Rgb kMemo1Background{255, 255, 220};
inline constexpr Rgb kMemo2Background{189, 240, 251};
inline constexpr Rgb kLinkColour{0, 0, 255};  // the footer's text, a link's blue

}  // namespace look

// The font of the control named `name` (Form1 and its controls by the names
// of form/layout.h): Memo2 and the footer in the larger size, the footer as
// a link, every other one in the window's font.
constexpr const FontLook& FontOf(std::string_view name) {
  if (name == "Memo2") return look::kLargeFont;
  if (name == "StaticText1") return look::kLinkFont;
  return look::kWindowFont;
}
