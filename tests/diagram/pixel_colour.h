// Pixels of a PNG read back: a colour, a fill laid over another at the
// pictures' opacity, and a match to within the rounding of the blend.
#pragma once

#include <cmath>
#include <cstdlib>

#include "diagram/diagram_pictures.h"

namespace pixels {

struct Rgb {
  int r, g, b;
};

// Colour c at the fill's opacity over `under`.
inline Rgb Over(unsigned c, Rgb under) {
  const auto mix = [](int top, int below) {
    return static_cast<int>(std::lround(top * kFillOpacity + below * (1 - kFillOpacity)));
  };
  return {mix((c >> 16) & 0xFF, under.r), mix((c >> 8) & 0xFF, under.g), mix(c & 0xFF, under.b)};
}

inline bool Near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

}  // namespace pixels
