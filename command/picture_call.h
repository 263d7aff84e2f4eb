// Which circle a solved problem draws on the left and which radii the
// picture's scale is fitted to: SetScale(scale_r1, scale_r2), then
// DrawCircles(r1, r2, d). Circle 1 is always radius 1, on the left.
//   area R1 R2 D, distance R1 R2 A -> SetScale(R1, R2), DrawCircles(R1, R2, d)
//   radius 1 unknown (R2 D A)      -> SetScale(r, R2),  DrawCircles(r, R2, D)
//   radius 2 unknown (R1 D A)      -> SetScale(r, R1),  DrawCircles(R1, r, D)
// with d and r the values found, unrounded. The radius search's picture is
// fitted to (found, known) either way.
#pragma once

#include "numeric/extended.h"

struct PictureCall {
  Extended scale_r1 = 0;
  Extended scale_r2 = 0;
  Extended r1 = 0;
  Extended r2 = 0;
  Extended d = 0;
};

// The picture of two radii and a distance: the area and distance commands.
constexpr PictureCall LensPictureCall(Extended r1, Extended r2, Extended d) noexcept {
  return PictureCall{r1, r2, r1, r2, d};
}

// The picture of a found radius beside the known one.
constexpr PictureCall RadiusPictureCall(bool radius_one_unknown, Extended found, Extended known,
                                        Extended d) noexcept {
  return radius_one_unknown ? PictureCall{found, known, found, known, d}
                            : PictureCall{found, known, known, found, d};
}
