// The picture of the window's default inputs, radii 2 and 1 at distance 2.5,
// on the 292 x 144 picture: the shapes SetScale(2, 1) and DrawCircles(2, 1,
// 2.5) record, framed with `frame` (black at the first drawing, red after).
#pragma once

#include <optional>
#include <vector>

#include "picture/shape.h"

inline std::vector<Shape> DefaultsPicture(Rgb frame) {
  const auto outline = [](int left, int top, int right, int bottom, Rgb pen) {
    return Shape{ShapeKind::kEllipse, left, top, right, bottom, pen, std::nullopt};
  };
  return {
      {ShapeKind::kRectangle, 0, 0, 292, 144, frame, kWhite},
      outline(29, 15, 143, 129, kBlack),
      outline(130, 44, 186, 100, kBlack),
      {ShapeKind::kLine, 86, 72, 158, 72, kBlack, std::nullopt},
      outline(83, 69, 89, 75, kRed),
      outline(155, 69, 161, 75, kRed),
  };
}
