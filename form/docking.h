// Where Form1's parts lie in a client area of any size and at any scale:
// the arithmetic both front ends lay the window out with, at its creation
// and after every resize. The Qt window passes its size with the table's
// 96 dots per inch (Qt scales the whole window itself); the Windows one its
// client area in device pixels and the dots per inch it is laid out at.
//
// The footer lies along the bottom, the full width, kFooterHeight high at
// that scale; Panel1 fills the rest. Inside the panel's bevel the memos are
// docked to the top, one below the other, as high as FitDocked makes them for
// the client area's height at 96 dots per inch; the table's controls lie
// FitDocked's shift above their places. Rectangles are left, top, right,
// bottom, the right and bottom just outside: the footer in Form1, the rest
// in Panel1.
//   Dock(820, 673, 96) -> footer 0, 651, 820, 673; panel 0, 0, 820, 651;
//     memo1 1, 1, 819, 214; memo2 1, 214, 819, 489; no shift, no scroll bars
//   Dock(1025, 700, 120) -> footer 0, 672, 1025, 700 (28 high); the client
//     area is 560 high at 96 dots per inch, 113 short: memo1 1, 1, 1024, 209,
//     memo2 1, 209, 1024, 470, the controls 113 up, and the memos scroll
//   PanelPlace(R1Btn's row, 0, 120) -> 20, 640, 161, 661
#pragma once

#include "form/layout.h"
#include "form/scale.h"

struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  constexpr int Width() const noexcept { return right - left; }
  constexpr int Height() const noexcept { return bottom - top; }
  bool operator==(const PixelRect&) const = default;
};

namespace layout {

struct DockedRects {
  PixelRect footer;
  PixelRect panel;
  PixelRect memo1;
  PixelRect memo2;
  int controls_shift = 0;     // FitDocked's, in the table's pixels
  bool memos_scroll = false;  // the memos gave up height and show scroll bars
};

constexpr DockedRects Dock(int width, int height, int dpi) {
  const int footer_top = height - Scaled(kFooterHeight, dpi);
  const int bevel = Scaled(kBevel, dpi);
  const DockedPlaces docked = FitDocked(Unscaled(height, dpi));
  const int memo1_bottom = bevel + Scaled(docked.memo1_height, dpi);
  const int memo2_bottom = memo1_bottom + Scaled(docked.memo2_height, dpi);
  return {PixelRect{0, footer_top, width, height},
          PixelRect{0, 0, width, footer_top},
          PixelRect{bevel, bevel, width - bevel, memo1_bottom},
          PixelRect{bevel, memo1_bottom, width - bevel, memo2_bottom},
          docked.controls_shift,
          docked.controls_shift > 0};
}

// The place in Panel1 of a control of the table, `shift` table pixels above
// its row's place, at `dpi`: each edge scaled on its own, so that controls
// that touch in the table touch at every scale.
constexpr PixelRect PanelPlace(const ControlPlace& place, int shift, int dpi) {
  const int top = place.top - shift;
  return {Scaled(place.left, dpi), Scaled(top, dpi), Scaled(place.left + place.width, dpi),
          Scaled(top + place.height, dpi)};
}

}  // namespace layout
