#include "cli/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "numeric/checked.h"
#include "picture/lens_picture.h"

namespace {

constexpr const char* kEllipseIds[] = {"circle1", "circle2", "mark1", "mark2"};
constexpr const char* kLensClipId = "lens-clip";

// A pixel coordinate given as twice its value, written whole or with ".5":
// Half(171) -> "85.5", Half(-1) -> "-0.5".
std::string Half(std::int64_t twice) {
  if (twice % 2 == 0) return std::to_string(twice / 2);
  std::string text = twice < 0 ? "-" : "";
  text += std::to_string(std::llabs(twice) / 2);
  text += ".5";
  return text;
}

std::string Colour(Rgb rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

std::string Attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + value + "\"";
}

// cx, cy, rx and ry of the ellipse inscribed in a shape's box.
std::string EllipseGeometry(const Shape& s) {
  const std::int64_t left = s.left, top = s.top, right = s.right, bottom = s.bottom;
  return Attribute("cx", Half(left + right)) + Attribute("cy", Half(top + bottom)) +
         Attribute("rx", Half(std::llabs(right - left))) +
         Attribute("ry", Half(std::llabs(bottom - top)));
}

// The frame lies on the rectangle's outermost pixels, so the one-pixel
// stroke runs through their centres, half a pixel inside the box.
std::string Rectangle(const Shape& s) {
  const std::int64_t width = std::llabs(std::int64_t{s.right} - s.left);
  const std::int64_t height = std::llabs(std::int64_t{s.bottom} - s.top);
  const std::int64_t left = s.left < s.right ? s.left : s.right;
  const std::int64_t top = s.top < s.bottom ? s.top : s.bottom;
  return "  <rect id=\"background\"" + Attribute("x", Half(2 * left + 1)) +
         Attribute("y", Half(2 * top + 1)) +
         Attribute("width", Half(width > 0 ? 2 * width - 2 : 0)) +
         Attribute("height", Half(height > 0 ? 2 * height - 2 : 0)) +
         Attribute("fill", s.fill ? Colour(*s.fill) : "none") + Attribute("stroke", Colour(s.pen)) +
         "/>\n";
}

std::string Lens(const Shape& circle1, const Shape& circle2) {
  return std::string("  <clipPath") + Attribute("id", kLensClipId) + ">\n    <ellipse" +
         EllipseGeometry(circle2) + "/>\n  </clipPath>\n  <ellipse id=\"lens\"" +
         EllipseGeometry(circle1) + Attribute("fill", Colour(kLensShade)) +
         Attribute("stroke", "none") +
         Attribute("clip-path", std::string("url(#") + kLensClipId + ")") + "/>\n";
}

}  // namespace

std::string SvgFromShapes(std::span<const Shape> shapes) {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\"" +
      Attribute("width", std::to_string(LensPicture::kWidth)) +
      Attribute("height", std::to_string(LensPicture::kHeight)) +
      Attribute("viewBox", "0 0 " + std::to_string(LensPicture::kWidth) + " " +
                               std::to_string(LensPicture::kHeight)) +
      " fill=\"none\" stroke-width=\"1\">\n";

  const Shape* circles[2] = {nullptr, nullptr};
  std::size_t found = 0;
  for (const Shape& s : shapes) {
    if (s.kind == ShapeKind::kEllipse && found < 2) circles[found++] = &s;
  }

  std::size_t ellipses = 0;
  for (const Shape& s : shapes) {
    switch (s.kind) {
      case ShapeKind::kRectangle:
        svg += Rectangle(s);
        break;
      case ShapeKind::kEllipse: {
        if (ellipses == 0 && found == 2) svg += Lens(*circles[0], *circles[1]);
        svg += "  <ellipse";
        if (ellipses < std::size(kEllipseIds)) svg += Attribute("id", kEllipseIds[ellipses]);
        svg += EllipseGeometry(s) + Attribute("stroke", Colour(s.pen)) + "/>\n";
        ++ellipses;
        break;
      }
      case ShapeKind::kLine:
        svg += "  <line id=\"centre-line\"" + Attribute("x1", std::to_string(s.left)) +
               Attribute("y1", std::to_string(s.top)) + Attribute("x2", std::to_string(s.right)) +
               Attribute("y2", std::to_string(s.bottom)) + Attribute("stroke", Colour(s.pen)) +
               "/>\n";
        break;
    }
  }
  svg += "</svg>\n";
  return svg;
}

PictureOutOfRange::PictureOutOfRange()
    : std::runtime_error("the circles lie too far apart for the picture's 32-bit pixels") {}

namespace {

// The picture's pixel values before they are cut to 32 bits, from the scale
// the drawing used, as LensPicture computes them: the radii p1 and p2 and
// the centres x1 and x2 (whole numbers, so exact in an extended real). Every
// shape's edge lies within a radius or a centre mark of a centre.
bool PixelsFit(const LensPicture& picture, const PictureCall& call) {
  const Extended scale = picture.Scale();
  const Extended margin = picture.LeftMargin();
  const Extended cy = picture.CenterY();
  const Extended p1 = static_cast<Extended>(TruncToInt64(Checked(scale * call.r1)));
  const Extended p2 = static_cast<Extended>(TruncToInt64(Checked(scale * call.r2)));
  const Extended x1 = margin + p1;
  const Extended x2 =
      margin + static_cast<Extended>(TruncToInt64(Checked(Checked(call.r1 + call.d) * scale)));
  constexpr Extended kMark = 3;
  const Extended reach = std::max({std::fabs(p1), std::fabs(p2), kMark});
  constexpr Extended kLimit = 2147483647.0L;  // INT32_MAX; the low end is one further
  const Extended edges[] = {x1, x2, cy, margin};
  for (const Extended edge : edges) {
    if (std::fabs(edge) + reach > kLimit) return false;
  }
  return true;
}

}  // namespace

std::string PictureSvg(const PictureCall& call) {
  LensPicture picture;
  picture.SetScale(call.scale_r1, call.scale_r2);
  picture.DrawCircles(call.r1, call.r2, call.d);
  if (!PixelsFit(picture, call)) throw PictureOutOfRange();
  return SvgFromShapes(picture.Shapes());
}
