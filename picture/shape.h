// The plain shapes a drawing of the two circles is made of, as a value type
// that a window, a test or a file writer can replay without any toolkit.
#pragma once

#include <cstdint>
#include <optional>

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};

enum class ShapeKind {
  kRectangle,  // filled with `fill` (if any) and framed with `pen`
  kEllipse,    // inscribed in the box, outline one pixel wide
  kLine,       // from (left, top) to (right, bottom), the end point excluded
};

// Boxes are left, top, right, bottom in pixels; right and bottom lie just
// outside the shape, so the rectangle 0, 0, 292, 144 covers 292 x 144 pixels.
struct Shape {
  ShapeKind kind = ShapeKind::kRectangle;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  Rgb pen;
  std::optional<Rgb> fill;  // the solid brush, or none for a clear brush
  bool operator==(const Shape&) const = default;
};
