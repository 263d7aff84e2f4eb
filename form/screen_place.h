// Where Form1 opens on the screen, for every front end. Its client area is
// the table's size at the layout's scale, no larger than the screen's free
// area leaves room for (the memos then give up the height it lacks) and no
// smaller than the least size at which every control is whole. The window
// is then centred on the free area (frame and all where the front end knows
// its frame before it is shown, as the Windows one does), the odd pixel of
// the space left over going after it; where the window is larger than the
// area it starts at the area's top-left corner, so its title bar stays on
// the screen.
//   OpeningClientSize({1366, 700}, 96) -> 820 x 673
//   OpeningClientSize({1366, 700}, 144) -> 1230 x 700 (1010 at full height)
//   CentredStart(0, 1366, 836) -> 265; CentredStart(0, 10, 4) -> 3;
//   CentredStart(40, 700, 900) -> 40
#pragma once

#include <algorithm>

#include "form/layout.h"
#include "form/scale.h"

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

namespace layout {

// The client area's size at `dpi` when the free area, less the window's
// frame, is `room` (all in device pixels).
constexpr PixelSize OpeningClientSize(PixelSize room, int dpi) {
  const auto fit = [dpi](int full, int least, int free) {
    return std::max(std::min(Scaled(full, dpi), free), Scaled(least, dpi));
  };
  return {fit(kClientWidth, MinClientWidth(), room.width),
          fit(kClientHeight, MinClientHeight(), room.height)};
}

// Where a window `length` pixels long starts when centred along the free
// area that starts at `area_start` and is `area_length` long.
constexpr int CentredStart(int area_start, int area_length, int length) {
  return area_start + std::max(0, (area_length - length) / 2);
}

}  // namespace layout
