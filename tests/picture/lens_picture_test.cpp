#include "picture/lens_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/arith_fault.h"
#include "tests/support/extended_print.h"
#include "tests/support/fault_matchers.h"

namespace {

Shape Frame(Rgb pen) { return {ShapeKind::kRectangle, 0, 0, 292, 144, pen, kWhite}; }
Shape Ellipse(int left, int top, int right, int bottom, Rgb pen) {
  return {ShapeKind::kEllipse, left, top, right, bottom, pen, std::nullopt};
}

// SetScale(2, 1) and DrawCircles(2, 1, 2.5): the picture of the default inputs.
std::vector<Shape> DefaultsPicture(Rgb frame) {
  return {
      Frame(frame),
      Ellipse(29, 15, 143, 129, kBlack),
      Ellipse(130, 44, 186, 100, kBlack),
      {ShapeKind::kLine, 86, 72, 158, 72, kBlack, std::nullopt},
      Ellipse(83, 69, 89, 75, kRed),
      Ellipse(155, 69, 161, 75, kRed),
  };
}

// The scale of the default radii, 28.8 pixels a unit: the decimal figure,
// not the picture's own formula; the extended value lies within a couple of
// roundings of it (0.4 and the products are not exact in binary).
constexpr Extended kDefaultsScale = 28.8L;

// a and b at most `ulps` units in the last place apart.
bool WithinUlps(Extended a, Extended b, int ulps) {
  for (int i = 0; i < ulps && a != b; ++i) a = std::nextafter(a, b);
  return a == b;
}
#define EXPECT_SCALE(actual, expected) \
  EXPECT_TRUE(WithinUlps(actual, expected, 2)) << Show(actual) << " vs " << Show(expected)

TEST(lens_picture, starts_empty_with_zero_fields) {
  const LensPicture picture;
  EXPECT_FALSE(picture.HasSurface());
  EXPECT_TRUE(picture.Shapes().empty());
  EXPECT_EQ(picture.Scale(), 0.0L);
  EXPECT_EQ(picture.LeftMargin(), 0);
  EXPECT_EQ(picture.CenterY(), 0);
}

TEST(lens_picture, scale_fits_the_larger_circle_into_the_height) {
  struct Row {
    const char* name;
    Extended r1, r2, scale;
  };
  const Row rows[] = {
      {"defaults", 2, 1, kDefaultsScale},
      {"equal radii", 1, 1, 57.6L},
      {"radius 2 larger", 1, 4, 14.4L},
      {"a tiny radius 2", 1, 1e-30L, 57.6L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LensPicture picture;
    picture.SetScale(row.r1, row.r2);
    EXPECT_SCALE(picture.Scale(), row.scale);
    EXPECT_EQ(picture.LeftMargin(), 29);
    EXPECT_EQ(picture.CenterY(), 72);
  }
}

TEST(lens_picture, scale_of_a_negative_pair_takes_the_negative_height_term) {
  // max(-1, -3) = -1 makes the height term negative and so the smaller one.
  LensPicture picture;
  picture.SetScale(-1, -3);
  EXPECT_SCALE(picture.Scale(), -57.6L);
}

TEST(lens_picture, defaults_draw_the_documented_pixels_framed_black_then_red) {
  LensPicture picture;
  picture.SetScale(2, 1);
  picture.DrawCircles(2, 1, 2.5L);
  EXPECT_TRUE(picture.HasSurface());
  EXPECT_EQ(picture.Shapes(), DefaultsPicture(kBlack));
  picture.DrawCircles(2, 1, 2.5L);
  EXPECT_EQ(picture.Shapes(), DefaultsPicture(kRed));
}

TEST(lens_picture, circle_one_too_tall_refits_the_scale_inside_the_drawing) {
  LensPicture picture;
  picture.SetScale(1, 1);  // 57.6: trunc(57.6 * 2) = 115 > 72
  picture.DrawCircles(2, 1, 2.5L);
  EXPECT_SCALE(picture.Scale(), kDefaultsScale);
  EXPECT_EQ(picture.Shapes(), DefaultsPicture(kBlack));
}

TEST(lens_picture, circle_two_may_leave_the_picture) {
  LensPicture picture;
  picture.SetScale(1, 1);
  // Scale 57.6: circle 1 (57 pixels) fits, circle 2 (172 pixels) is not refitted.
  picture.DrawCircles(1, 3, 3.5L);
  EXPECT_SCALE(picture.Scale(), 57.6L);
  // x2 = 29 + trunc(4.5 * 57.6) = 288.
  EXPECT_EQ(picture.Shapes()[2], Ellipse(116, -100, 460, 244, kBlack));
}

TEST(lens_picture, far_centre_keeps_the_low_32_bits_of_its_pixel) {
  LensPicture picture;
  picture.SetScale(2, 1);
  picture.DrawCircles(2, 1, 100000000);
  // trunc((2 + 1e8) * 28.8) = 2880000057, which is -1414967239 in 32 bits; plus 29.
  const int x2 = -1414967239 + 29;
  EXPECT_EQ(picture.Shapes()[3], (Shape{ShapeKind::kLine, 86, 72, x2, 72, kBlack, std::nullopt}));
}

TEST(lens_picture, zero_sums_divide_by_zero_and_keep_the_fields) {
  struct Row {
    const char* name;
    Extended r1, r2;
  };
  const Row rows[] = {
      {"both radii zero", 0, 0}, {"opposite radii", 1, -1}, {"larger radius zero", 0, -2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LensPicture picture;
    picture.SetScale(2, 1);
    EXPECT_FAULT(picture.SetScale(row.r1, row.r2), FaultKind::kDivisionByZero,
                 "Floating point division by zero");
    EXPECT_SCALE(picture.Scale(), kDefaultsScale);
    EXPECT_EQ(picture.LeftMargin(), 29);
    EXPECT_EQ(picture.CenterY(), 72);
  }
}

TEST(lens_picture, centre_beyond_64_bits_faults_after_clearing_the_picture) {
  LensPicture picture;
  picture.SetScale(2, 1);
  picture.DrawCircles(2, 1, 2.5L);
  EXPECT_FAULT(picture.DrawCircles(2, 1, 1e18L), FaultKind::kInvalidOperation,
               "Invalid floating point operation");
  EXPECT_EQ(picture.Shapes(), std::vector<Shape>{Frame(kRed)});
  // The cut-short drawing had already taken the black pen for its outlines.
  picture.DrawCircles(2, 1, 2.5L);
  EXPECT_EQ(picture.Shapes(), DefaultsPicture(kBlack));
}

}  // namespace
