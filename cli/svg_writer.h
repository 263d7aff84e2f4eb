// The picture of the two circles as an SVG document, for a user without a
// display or writing a report: the shapes the window paints, in the
// window's pixel coordinates on a 292 x 144 view box, with the lens that
// the two circles share shaded.
#pragma once

#include <span>
#include <stdexcept>
#include <string>

#include "cli/solver.h"
#include "picture/shape.h"

// The shade of the lens: a light blue that black outlines and red marks
// stand out on.
inline constexpr Rgb kLensShade{176, 204, 238};

// The SVG text of a drawing's shapes, in drawing order:
//   - a rectangle is filled with its brush and framed with its pen along its
//     outermost pixels (id "background");
//   - an ellipse is the outline of the ellipse inscribed in its box, with
//     cx = (left + right) / 2 and rx = |right - left| / 2 (ry and cy alike),
//     so coordinates are whole or end in .5;
//   - a line runs from (left, top) to (right, bottom) (id "centre-line").
// The ellipses are taken in LensPicture's order: "circle1", "circle2",
// "mark1", "mark2". Before the circles' outlines, circle 1 is filled with
// kLensShade and clipped to circle 2 (id "lens"), which shades exactly the
// region the two share; without two ellipses there is no lens.
//   box 29, 15, 143, 129 -> <ellipse id="circle1" cx="86" cy="72" rx="57" ry="57" .../>
//   box 5, 0, 0, 5       -> <ellipse ... cx="2.5" cy="2.5" rx="2.5" ry="2.5" .../>
// Colours are written #rrggbb. Never fails.
std::string SvgFromShapes(std::span<const Shape> shapes);

// A picture whose pixels would reach past the 32-bit range, where the
// window's pixel arithmetic wraps around and would draw the circles in the
// wrong places.
class PictureOutOfRange : public std::runtime_error {
 public:
  PictureOutOfRange();
};

// The SVG of a solved problem's picture: SetScale(scale_r1, scale_r2), then
// DrawCircles(r1, r2, d), on a picture of its own.
//   PictureSvg({2, 1, 2, 1, 2.5}) -> circle 1 centred at 86, 72 with radius
//   57, circle 2 at 158, 72 with radius 28, the centre line between them.
// Throws ArithFault as LensPicture does: kDivisionByZero when the scale
// radii sum to 0 or the larger is 0 (two radii of 0), kInvalidOperation for
// a centre beyond the 64-bit pixel range, kOverflow past the extended range.
// Throws PictureOutOfRange when a pixel value of the picture lies outside
// the signed 32-bit range: the circles are scaled to fit the height, so this
// is a distance of more than about 37 million times the larger radius
// (PictureSvg({2, 1, 2, 1, 8e7}) throws; {2, 1, 2, 1, 7e7} draws).
std::string PictureSvg(const PictureCall& call);
