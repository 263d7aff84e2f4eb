// What the window holds when it opens, beyond its texts and what the form
// itself sets (the edit boxes' defaults and the resolution item): AnimateBox
// ticked, so that a search shows its steps, and the keyboard focus in R1Edt,
// the first box a user types into.
#pragma once

#include <string_view>

namespace start_up {

inline constexpr bool kAnimate = true;
inline constexpr std::string_view kFirstFocus = "R1Edt";

}  // namespace start_up
