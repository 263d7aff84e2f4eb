// The layout table's pixels at another scale. The table is drawn at 96 dots
// per inch; at `dpi` a length of n pixels becomes n * dpi / 96, rounded to
// the nearest pixel with halves away from zero, as the Windows API's MulDiv
// rounds, so that a front end that also scales through MulDiv (fonts, frame
// sizes) agrees with these to the pixel.
//   Scaled(22, 120) -> 28 (27.5 rounded up); Scaled(13, 144) -> 20 (19.5);
//   Scaled(292, 96) -> 292; Unscaled(700, 120) -> 560.
#pragma once

#include <cstdint>

namespace layout {

inline constexpr int kTableDpi = 96;

// value * numerator / denominator, rounded to the nearest with halves away
// from zero; `denominator` is positive.
constexpr int MulDivRounded(int value, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{value} * numerator;
  const std::int64_t half = denominator / 2;
  return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

// A length of the table in pixels at `dpi`, and back.
constexpr int Scaled(int pixels, int dpi) { return MulDivRounded(pixels, dpi, kTableDpi); }
constexpr int Unscaled(int pixels, int dpi) { return MulDivRounded(pixels, kTableDpi, dpi); }

}  // namespace layout
