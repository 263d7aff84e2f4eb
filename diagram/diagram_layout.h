// Where everything of a diagram's picture goes, in pixels, shared by every
// picture format: the circles, the names of the sets beside them and the
// sizes of the regions inside their regions, or outside the circles with a
// leader line where a region is too small for its text. No legend: every
// text sits by what it names, and the picture grows to hold its texts.
//
// Two sets from the two-set solve (LayOutDiagram): the two circles on one
// horizontal axis, the names above them, the sizes of the three regions
// (only 1, both, only 2) on the axis or below the circles. Two or three
// sets from a fit at any positions: diagram/set_layout.h.
#pragma once

#include <string>
#include <vector>

#include "diagram/diagram_solve.h"
#include "numeric/extended.h"

inline constexpr double kDefaultWidth = 480;  // pixels: 5 inches at the default dpi
inline constexpr double kDefaultDpi = 96;     // the CSS pixel
inline constexpr double kFontPoints = 10;     // the size of every text, in points
inline constexpr double kMarginPoints = 6;    // the white border around everything

struct DiagramStyle {
  double width = kDefaultWidth;  // --size W: the picture's width in pixels
  double dpi = kDefaultDpi;      // --dpi: pixels per inch, for fonts and physical size
  std::string name1;             // --labels: the sets' names (empty: none drawn)
  std::string name2;
  bool percent = false;  // --percent: region sizes as shares of the union
};

enum class TextAnchor { kStart, kMiddle, kEnd };

struct DiagramText {
  double x = 0;  // the anchor point on the baseline
  double y = 0;
  TextAnchor anchor = TextAnchor::kMiddle;
  int circle = 0;       // 1 to 3: the text of a set, coloured as its circle; 0 a region's size
  std::string text;     // UTF-8, one line
  unsigned region = 0;  // the set mask of the region whose size this is; 0 for a set's name
};

// A leader from the region at (x1, y1) to its size's text near (x2, y2).
struct DiagramLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  unsigned region = 0;  // the set mask of the region, as in its text
};

// A circle of the picture: its centre and radius in pixels, y downwards.
struct LayoutCircle {
  double x = 0;
  double y = 0;
  double r = 0;
};

struct DiagramLayout {
  double width = 0;  // pixels
  double height = 0;
  double dpi = kDefaultDpi;
  double font_size = 0;  // pixels
  // One a set, in the sets' order (index 0 is circle 1): two or three.
  std::vector<LayoutCircle> circles;
  Extended pixels_per_unit = 0;  // pixels for one unit of the radii's length
  std::vector<DiagramText> texts;
  std::vector<DiagramLine> leaders;
  // What the picture shows, in words, for its title:
  //   "Cats 120, Dogs 80, 30 shared" ("set 1", "set 2" without names)
  std::string title;
};

// The scale at which the circles fill style.width pixels less the margins
// (for the widest diagram of a batch, the scale of all of them).
Extended FitScale(const Diagram& diagram, const DiagramStyle& style);

// The layout at a given scale (pixels per unit of length): the picture is
// style.width wide, or wider when the circles or its widest text need it,
// the circles centred and every text within the margins; as high as the
// contents need.
DiagramLayout LayOutDiagram(const Diagram& diagram, const DiagramStyle& style,
                            Extended pixels_per_unit);

// The texts of the three regions as a picture shows them: sizes with up to
// six significant digits, or with --percent shares of the union with up to
// three ("37.5 %"); an empty text for a region of size 0.
struct RegionTexts {
  std::string only1, both, only2;
};
RegionTexts RegionSizeTexts(const DiagramSizes& sizes, bool percent);

// One region's text by that rule: its size, or its share of `whole` with
// percent; "" for a size of 0.
std::string RegionSizeText(Extended size, Extended whole, bool percent);

// A text's width in pixels as the layout reckons it: the average advance of
// a sans-serif face, a little generous, so that texts fit in every format.
double TextWidth(const std::string& utf8, double font_size);
