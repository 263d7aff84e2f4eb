// Where Form1 and its controls lie on Windows: the scale it is laid out at,
// its size and place when it opens, its least size, and the places of its
// controls after every resize, all by the form's rules (form/docking.h,
// form/screen_place.h) in device pixels.
//
// The program is per-monitor aware: the monitor's dots per inch size the
// frame, and the layout follows them no further than the work area holds
// the window at its smallest (a small screen at a high scale).
#pragma once

#include <windows.h>

// The monitor's dots per inch for a window, on systems that know them
// (Windows 10 1607 and later), and the screen's otherwise.
int WindowDpi(HWND window);

// The dots per inch `form` is laid out at: the monitor's, or less where
// the window at its smallest would not fit the work area at the monitor's,
// so that every control stays whole and on the screen.
int LayoutDpi(HWND form, int monitor_dpi);

// Sizes `form` as it opens, laid out at `dpi` within the frame of the
// monitor's `monitor_dpi`, and centres it on the work area.
void PlaceOnWorkArea(HWND form, int dpi, int monitor_dpi);

// The outer size at which every control of `form` is whole.
SIZE LeastOuterSize(HWND form, int dpi, int monitor_dpi);

// The places of Form1's controls at a client area's size: the footer, the
// panel and the memos after every resize, the controls of the table when
// their shift changes (and the memos' scroll bars with it).
class DockedPlacement {
 public:
  // Places everything at the next Arrange, as after a change of scale.
  void PlaceAllNext() noexcept { placed_shift_ = -1; }
  // `caption_font` is the resolution group's, below whose caption its
  // items lie.
  void Arrange(HWND form, int dpi, HFONT caption_font);

 private:
  int placed_shift_ = -1;  // the table's controls' shift as last placed; -1 for none
};
