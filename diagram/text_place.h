// Placing the texts of a picture of circles at any positions: a region's
// size inside its region, a set's name beside its circle, a size too big
// for its region outside the circles with a leader line. Each text is
// added to the layout it places into and is kept clear of the texts
// placed before it; the order of the calls is the order of precedence.
#pragma once

#include <string>

#include "diagram/diagram_layout.h"

// A text's box about its baseline, in ems: what the glyphs of a line of
// the sans-serif face cover.
inline constexpr double kTextAscent = 0.8;
inline constexpr double kTextDescent = 0.25;

struct TextBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The box a text covers in the layout's pixels (TextWidth wide).
TextBox BoxOf(const DiagramText& text, double font_size);

// The distance from (x, y) to the nearest point of the box (0 inside it).
double DistanceToBox(double x, double y, const TextBox& box) noexcept;

class TextPlacer {
 public:
  // Texts go into `layout`, whose circles, width and font size are set,
  // and stay within `margin` of its left and right edges.
  TextPlacer(DiagramLayout& layout, double margin);

  // The size of region `sets` centred at (x, y) when it fits there with
  // room (its box, half a line more above and below and a little at the
  // ends, inside the region); false, and nothing placed, when not.
  bool PlaceInside(const std::string& text, unsigned sets, double x, double y);

  // The name of circle `circle` (0 for the first) just outside it, in
  // the best of 24 directions: clear of the other circles and the texts
  // placed, then near its circle, away from the other circles, upwards.
  void PlaceName(const std::string& text, int circle);

  // The size of region `sets` outside every circle, clear of the texts
  // placed, as near the region's point (x, y) as it goes (away from the
  // circles' middle where that costs little), with a leader line from the
  // point to the text.
  void PlaceOutside(const std::string& text, unsigned sets, double x, double y);

 private:
  TextBox Centred(double cx, double cy, double w) const;
  void KeepWithin(TextBox& box) const;
  bool ClearOfTexts(const TextBox& box) const;
  bool ClearOfCircles(const TextBox& box) const;
  // Adds the text whose box is `box`, centred on it.
  void Add(const TextBox& box, const std::string& text, int circle, unsigned sets);

  DiagramLayout& layout_;
  double f_;    // the font size in pixels
  double pad_;  // the room kept between a text and a circle
  double lo_, hi_;
};
