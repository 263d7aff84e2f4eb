// The picture of the two circles: its scale and the shapes of the last
// drawing, computed in extended precision and 32-bit pixels.
//
// SetScale(r1, r2) fits both circles side by side into the 292 x 144 picture:
//   Scale      = min((292 * 0.4) / (r1 + r2), (144 * 0.4) / max(r1, r2))
//   LeftMargin = trunc(292 * 0.1) = 29,  CenterY = 144 / 2 = 72
// where min(a, b) is a when a < b (else b) and max(a, b) is a when a > b
// (else b). SetScale(2, 1) -> Scale 28.8.
//
// DrawCircles(r1, r2, d) replaces the shapes with, in order:
//   1. the rectangle 0, 0, 292, 144 filled white and framed with the pen the
//      previous drawing left (black at the first drawing, red after);
//   2. circle 1 of radius r1 touching the left margin, circle 2 of radius r2
//      whose centre lies d further right, both black outlines;
//   3. a black line between the centres and two red centre marks of 3 pixels.
// Real values become pixels by truncation toward zero to 64 bits, of which
// the low 32 bits are kept. When circle 1 is taller than the picture's upper
// half (trunc(Scale * r1) > CenterY), SetScale(r1, r2) runs first.
//   SetScale(2, 1); DrawCircles(2, 1, 2.5) -> circle 1 29, 15, 143, 129;
//   circle 2 130, 44, 186, 100; line 86, 72 to 158, 72; marks 83, 69, 89, 75
//   and 155, 69, 161, 75.
//
// Failures (ArithFault):
//   - SetScale with r1 + r2 = 0 or max(r1, r2) = 0: kDivisionByZero, and the
//     three fields keep their values (a quotient past the range: kOverflow);
//   - DrawCircles with a pixel value outside the signed 64-bit range (a
//     distance vastly larger than the radii): kInvalidOperation, after the
//     white rectangle was recorded, so the picture shows cleared;
//   - a product or sum past the extended range: kOverflow.
#pragma once

#include <cstdint>
#include <vector>

#include "numeric/extended.h"
#include "picture/shape.h"

class LensPicture {
 public:
  static constexpr std::int32_t kWidth = 292;
  static constexpr std::int32_t kHeight = 144;

  void SetScale(Extended r1, Extended r2);
  void DrawCircles(Extended r1, Extended r2, Extended d);

  Extended Scale() const noexcept { return scale_; }
  std::int32_t LeftMargin() const noexcept { return left_margin_; }
  std::int32_t CenterY() const noexcept { return center_y_; }

  // False until the first drawing created the drawing surface.
  bool HasSurface() const noexcept { return has_surface_; }
  // The shapes of the last drawing, in drawing order.
  const std::vector<Shape>& Shapes() const noexcept { return shapes_; }

 private:
  void Add(ShapeKind kind, std::int64_t left, std::int64_t top, std::int64_t right,
           std::int64_t bottom);

  Extended scale_ = 0;
  std::int32_t left_margin_ = 0;
  std::int32_t center_y_ = 0;

  bool has_surface_ = false;
  Rgb pen_ = kBlack;  // the surface's pen, kept from one drawing to the next
  Rgb brush_ = kWhite;
  bool brush_solid_ = true;
  std::vector<Shape> shapes_;
};
