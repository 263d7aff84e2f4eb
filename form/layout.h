// Where the window's controls sit, for every front end: the one table of
// positions and sizes in pixels at 96 dots per inch, within the parent's
// client area. The front ends create their controls from it and the tests
// check the windows against it.
//
// Form1's client area is 820 x 673. The footer StaticText1 is docked to the
// bottom (kFooterHeight high, the full width); Panel1 fills the rest, and
// inside its raised bevel of kBevel pixels Memo1 and then Memo2 are docked
// to the top at the panel's inner width. Every other control keeps its
// place in Panel1 when the window is resized, unless the window is lower
// than 673 pixels: then the memos give up height first (FitDocked).
#pragma once

#include <algorithm>
#include <string_view>

namespace layout {

inline constexpr int kClientWidth = 820;
inline constexpr int kClientHeight = 673;
inline constexpr int kFooterHeight = 22;
inline constexpr int kBevel = 1;  // Panel1's raised bevel; the docked memos lie inside it
inline constexpr int kMemo1Height = 213;
inline constexpr int kMemo2Height = 275;
}  // namespace layout

struct ControlPlace {
  std::string_view name;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string_view caption;          // of a button, box or group; "" for the others
  std::string_view accessible_name;  // what a screen reader reads out
};

// Panel1's fixed controls; Image1 takes no focus.
inline constexpr ControlPlace kPanelControls[] = {
    {"Image1", 465, 506, 292, 144, "", "Picture of the two circles"},
    {"R1Btn", 16, 512, 113, 17, "Radius 1", "Radius 1"},
    {"DistBtn", 144, 512, 169, 17, "Distance between centers", "Distance between centers"},
    {"AreaBtn", 152, 576, 113, 17, "Area", "Area"},
    {"R2Btn", 16, 576, 113, 17, "Radius 2", "Radius 2"},
    {"AreaEdt", 168, 592, 100, 24, "", "Area value"},
    {"DistEdt", 160, 528, 89, 24, "", "Distance between centers value"},
    {"R1Edt", 32, 528, 81, 24, "", "Radius 1 value"},
    {"R2Edt", 32, 592, 81, 24, "", "Radius 2 value"},
    {"ResolutionGrp", 344, 520, 89, 89, "Resolution", "Resolution"},
    {"AnimateBox", 344, 616, 97, 17, "Animate", "Animate"},
};

// The order Tab visits the controls in: the two memos, the panel's controls
// in the order of the table above, then the footer link.
inline constexpr std::string_view kTabOrder[] = {
    "Memo1",   "Memo2", "R1Btn", "DistBtn",       "AreaBtn",    "R2Btn",      "AreaEdt",
    "DistEdt", "R1Edt", "R2Edt", "ResolutionGrp", "AnimateBox", "StaticText1"};

namespace layout {

// A window lower than kClientHeight (a small screen at a high scale) takes
// the height it lacks from the two memos, which then scroll: each in
// proportion to what it has above kMemoMinHeight, down to that. The other
// controls of the panel move up by as much, and stay whole; the footer
// stays docked to the bottom.
inline constexpr int kMemoMinHeight = 45;  // three lines of Memo1's text

struct DockedPlaces {
  int memo1_height = kMemo1Height;
  int memo2_height = kMemo2Height;
  int controls_shift = 0;  // how far the table's controls lie above their places
};

// The memos' heights and the controls' shift in a client area
// `client_height` pixels high (at 96 dots per inch).
constexpr DockedPlaces FitDocked(int client_height) {
  constexpr int spare1 = kMemo1Height - kMemoMinHeight;
  constexpr int spare2 = kMemo2Height - kMemoMinHeight;
  const int lack = std::clamp(kClientHeight - client_height, 0, spare1 + spare2);
  const int lack1 = lack * spare1 / (spare1 + spare2);
  return {kMemo1Height - lack1, kMemo2Height - (lack - lack1), lack};
}

// The smallest client area in which no control of the panel is cut off: the
// rightmost and lowest edges of the table's controls, inside the bevel and
// above the footer, with the memos at their least (758 x 275: Image1 sets
// both).
constexpr int MinClientWidth() {
  int right = 0;
  for (const ControlPlace& place : kPanelControls)
    right = std::max(right, place.left + place.width);
  return right + kBevel;
}
constexpr int MinClientHeight() {
  int bottom = 0;
  for (const ControlPlace& place : kPanelControls) {
    bottom = std::max(bottom, place.top + place.height);
  }
  return bottom + kBevel + kFooterHeight - (kMemo1Height + kMemo2Height - 2 * kMemoMinHeight);
}

}  // namespace layout

// The row of the control named `name`; an unknown name is a programming
// error and gives the first row's place.
constexpr const ControlPlace& PlaceOf(std::string_view name) {
  for (const ControlPlace& place : kPanelControls) {
    if (place.name == name) return place;
  }
  return kPanelControls[0];
}
