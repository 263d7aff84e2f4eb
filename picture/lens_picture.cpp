/*
 * Turns two radii and a centre distance into a list of pixel shapes. SetScale chooses the scale
 * and margin, DrawCircles derives centres and pixel radii from them, and Add records each shape
 * with the current pen and brush. The pen and brush are shared state, so the order of their
 * assignments and the Add calls decides each shape's colours.
 */
#include "picture/lens_picture.h"

#include "numeric/checked.h"
#include "numeric/min_max.h"

namespace {

constexpr Extended kWidthReal = LensPicture::kWidth;
constexpr Extended kHeightReal = LensPicture::kHeight;
constexpr Extended kFillShare = 0.4L;    // the circles take at most this share of each side
constexpr Extended kMarginShare = 0.1L;  // the share of the width left of circle 1
constexpr std::int64_t kMarkRadius = 3;  // half the size of a centre mark

// 32-bit pixel arithmetic wraps around, as the low 32 bits of the result.
std::int32_t Wrap(std::int64_t value) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

void LensPicture::SetScale(Extended r1, Extended r2) {
  const Extended by_width = CheckedDiv(kWidthReal * kFillShare, Checked(r1 + r2));
  const Extended by_height = CheckedDiv(kHeightReal * kFillShare, MaxOf(r1, r2));
  const std::int32_t left_margin = PixelFromReal(kWidthReal * kMarginShare);
  // The fields change only after both quotients and the margin are computed, so a fault above
  // leaves the old values.
  scale_ = MinOf(by_width, by_height);
  left_margin_ = left_margin;
  center_y_ = kHeight / 2;
}

void LensPicture::Add(ShapeKind kind, std::int64_t left, std::int64_t top, std::int64_t right,
                      std::int64_t bottom) {
  Shape shape{kind, Wrap(left), Wrap(top), Wrap(right), Wrap(bottom), pen_, std::nullopt};
  if (brush_solid_) shape.fill = brush_;
  shapes_.push_back(shape);
}

void LensPicture::DrawCircles(Extended r1, Extended r2, Extended d) {
  has_surface_ = true;
  shapes_.clear();

  brush_ = kWhite;
  brush_solid_ = true;
  Add(ShapeKind::kRectangle, 0, 0, kWidth, kHeight);

  brush_solid_ = false;
  pen_ = kBlack;

  std::int32_t p1 = PixelFromReal(Checked(scale_ * r1));
  // Only circle 1's height triggers a new fit; p2 and both centres are computed afterwards, so
  // they use the new scale.
  if (p1 > center_y_) {
    SetScale(r1, r2);
    p1 = PixelFromReal(Checked(scale_ * r1));
  }
  const std::int32_t p2 = PixelFromReal(Checked(scale_ * r2));
  // With scale 28.8, r1 2 and d 2.5, 57.6 truncates to 57, so x1 is 86, and 129.6 to 129, so x2 is
  // 158.
  const std::int32_t x1 = Wrap(std::int64_t{left_margin_} + PixelFromReal(Checked(scale_ * r1)));
  const std::int32_t x2 =
      Wrap(std::int64_t{left_margin_} + PixelFromReal(Checked(Checked(r1 + d) * scale_)));
  const std::int64_t cy = center_y_;

  // Edges are added in 64 bits because a signed 32-bit sum could overflow; Add then wraps them.
  Add(ShapeKind::kEllipse, left_margin_, cy - p1, std::int64_t{x1} + p1, cy + p1);
  Add(ShapeKind::kEllipse, std::int64_t{x2} - p2, cy - p2, std::int64_t{x2} + p2, cy + p2);
  Add(ShapeKind::kLine, x1, cy, x2, cy);

  pen_ = kRed;
  Add(ShapeKind::kEllipse, x1 - kMarkRadius, cy - kMarkRadius, x1 + kMarkRadius, cy + kMarkRadius);
  Add(ShapeKind::kEllipse, x2 - kMarkRadius, cy - kMarkRadius, x2 + kMarkRadius, cy + kMarkRadius);
}
