/*
 * Turns a fitted diagram into a picture layout in pixels, along with its scale, title and region
 * texts. The layout runs in a fixed order: circles are scaled and flipped, the width is settled
 * and the circles centred, texts are placed, and finally everything is shifted down and the height
 * set. Placement needs the final x positions, while the height can only be known once the texts
 * are placed. Region sizes are found by mask, [m - 1] for mask m, so the regions must stand in
 * mask order.
 */
#include "diagram/set_layout.h"

#include <algorithm>
#include <cmath>

#include "diagram/label_text.h"
#include "diagram/region_point.h"
#include "diagram/text_place.h"
#include "numeric/significant_text.h"

namespace {

constexpr double kPointsPerInch = 72;
constexpr int kTitleDigits = 6;  // significant digits of the sizes in the title

std::string RegionName(const SetDiagram& g, unsigned sets) {
  std::string name;
  for (std::size_t i = 0; i < g.names.size(); ++i) {
    if ((sets & (1u << i)) == 0) continue;
    if (!name.empty()) name += '&';
    name += g.names[i].empty() ? "set " + std::to_string(i + 1) : SetNameText(g.names[i]);
  }
  return name;
}

// The size of everything in all the sets of `sets`, whatever else it is in.
Extended Inclusive(const SetDiagram& g, unsigned sets) {
  // Adds the disjoint regions whose mask contains `sets`: for A (0b001) of two sets these are
  // masks 1 and 3, so 90 alone and 30 shared give 120.
  Extended sum = 0;
  for (const RegionFigure& r : g.regions) {
    if ((r.sets & sets) == sets) sum += r.asked;
  }
  return sum;
}

// The circles in pixels: x to the right and y downwards, as pictures go.
std::vector<LayoutCircle> PixelCircles(const SetDiagram& g, Extended k) {
  std::vector<LayoutCircle> circles;
  for (const SetCircle& c : g.circles) {
    // Scaled in Extended and only then rounded to double; y changes sign because pixels count
    // downwards.
    circles.push_back({static_cast<double>(c.x * k), -static_cast<double>(c.y * k),
                       static_cast<double>(c.r * k)});
  }
  return circles;
}

struct Span {
  double lo = 0, hi = 0;
};

// Where the drawn circles reach across; [0, 0] when none has a radius.
Span Across(const std::vector<LayoutCircle>& circles) {
  // Starts inside out, so the first drawn circle sets both ends; if none does, lo stays above hi
  // and the result falls back to [0, 0].
  Span s{INFINITY, -INFINITY};
  for (const LayoutCircle& c : circles) {
    // Written as a negation so that a NaN radius is skipped as well.
    if (!(c.r > 0)) continue;
    s.lo = std::min(s.lo, c.x - c.r);
    s.hi = std::max(s.hi, c.x + c.r);
  }
  return s.lo <= s.hi ? s : Span{};
}

}  // namespace

std::string SetNameText(std::string_view name) { return PictureLabel(ValidUtf8(name)); }

std::vector<std::string> SetRegionTexts(const SetDiagram& g, bool percent) {
  // The regions are disjoint, so their plain sum is the size of the union, the whole that
  // percentages refer to.
  Extended whole = 0;
  for (const RegionFigure& r : g.regions) whole += r.asked;
  std::vector<std::string> texts;
  for (const RegionFigure& r : g.regions) texts.push_back(RegionSizeText(r.asked, whole, percent));
  return texts;
}

std::string SetDiagramTitle(const SetDiagram& g) {
  const auto size = [](Extended v) { return SignificantText(v, kTitleDigits, '.'); };
  std::string title;
  for (std::size_t i = 0; i < g.names.size(); ++i) {
    if (!title.empty()) title += ", ";
    title += RegionName(g, 1u << i) + " " + size(Inclusive(g, 1u << i));
  }
  // The mask with a bit for each set: 3 for two sets, 7 for three.
  const unsigned all = (1u << g.names.size()) - 1;
  if (g.names.size() == 2) return title + ", " + size(Inclusive(g, all)) + " shared";
  title += ", shared";
  bool first = true;
  for (unsigned sets = 1; sets <= all; ++sets) {
    // Clearing the lowest bit leaves 0 just for a single set, so of 1 to 7 the masks 3, 5, 6 and 7
    // remain: A&B, A&C, B&C, A&B&C.
    if ((sets & (sets - 1)) == 0) continue;  // one set alone
    title += first ? " " : ", ";
    first = false;
    title += RegionName(g, sets) + " " + size(Inclusive(g, sets));
  }
  return title;
}

Extended FitSetScale(const SetDiagram& g, const DiagramStyle& style) {
  Extended lo = INFINITY, hi = -INFINITY;
  for (const SetCircle& c : g.circles) {
    if (!(c.r > 0)) continue;
    lo = std::min(lo, c.x - c.r);
    hi = std::max(hi, c.x + c.r);
  }
  // Without a drawn circle lo and hi are still infinite the wrong way round, and dividing by their
  // difference would give a meaningless scale.
  if (!(hi > lo)) return 1;
  const double margin = kMarginPoints * style.dpi / kPointsPerInch;
  // With 360 pixels between the margins and circles from -6 to 12 the scale is 360 / 18 = 20. The
  // floor of one pixel keeps it positive when the margins use up the width.
  return std::max(style.width - 2 * margin, 1.0) / (hi - lo);
}

DiagramLayout LayOutSetDiagram(const SetDiagram& g, const DiagramStyle& style, Extended k) {
  DiagramLayout layout;
  layout.dpi = style.dpi;
  layout.pixels_per_unit = k;
  const double f = layout.font_size = kFontPoints * style.dpi / kPointsPerInch;
  const double margin = kMarginPoints * style.dpi / kPointsPerInch;
  layout.title = SetDiagramTitle(g);
  layout.circles = PixelCircles(g, k);
  const std::vector<std::string> sizes = SetRegionTexts(g, style.percent);
  std::vector<std::string> names;
  for (const std::string& n : g.names) names.push_back(SetNameText(n));

  // As wide as asked, or as the circles or the widest text need; the
  // circles in the middle.
  const Span across = Across(layout.circles);
  double widest = 0;
  for (const std::string& t : sizes) widest = std::max(widest, TextWidth(t, f));
  for (const std::string& t : names) widest = std::max(widest, TextWidth(t, f));
  layout.width = std::max({style.width, across.hi - across.lo + 2 * margin, widest + 2 * margin});
  // Puts equal space on both sides: circles from -100 to 200 in a width of 400 move by 50 + 100 =
  // 150, to 50 to 350.
  const double ox = (layout.width - (across.hi - across.lo)) / 2 - across.lo;
  for (LayoutCircle& c : layout.circles) c.x += ox;
  TextPlacer placer(layout, margin);

  // A region whose text did not fit inside, kept with its point until the names are placed.
  struct Pending {
    unsigned sets;
    RegionPoint at;
  };
  std::vector<Pending> outside;
  // Inside texts come first, then names, then the texts left over, so those with the least choice
  // of position are not crowded out by the leftovers.
  for (std::size_t m = 1; m <= g.regions.size(); ++m) {
    const unsigned sets = static_cast<unsigned>(m);
    const std::string& text = sizes[m - 1];
    if (text.empty()) continue;
    const RegionPoint at = RegionCentre(layout.circles, sets);
    // The circles leave this region without a point to put a text at, so its size is not shown.
    if (!at.found) continue;
    if (!placer.PlaceInside(text, sets, at.x, at.y)) outside.push_back({sets, at});
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!names[i].empty()) placer.PlaceName(names[i], static_cast<int>(i));
  }
  for (const Pending& p : outside) placer.PlaceOutside(sizes[p.sets - 1], p.sets, p.at.x, p.at.y);

  // Everything moves down so the contents start at the top margin.
  double top = INFINITY, bottom = -INFINITY;
  for (const LayoutCircle& c : layout.circles) {
    top = std::min(top, c.y - c.r);
    bottom = std::max(bottom, c.y + c.r);
  }
  for (const DiagramText& t : layout.texts) {
    // A text's y is its baseline, so its extent reaches up by the ascent and down by the descent.
    top = std::min(top, t.y - kTextAscent * f);
    bottom = std::max(bottom, t.y + kTextDescent * f);
  }
  layout.height = bottom - top + 2 * margin;
  // With the highest content at -80 and a margin of 10 all moves down by 90; circles, texts and
  // leaders must shift alike to stay joined.
  const double dy = margin - top;
  for (LayoutCircle& c : layout.circles) c.y += dy;
  for (DiagramText& t : layout.texts) t.y += dy;
  for (DiagramLine& line : layout.leaders) {
    line.y1 += dy;
    line.y2 += dy;
  }
  return layout;
}
